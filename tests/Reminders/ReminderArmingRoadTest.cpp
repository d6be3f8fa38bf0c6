#include "NotificationStack.h"

#include "Support/RecordingSpeaker.h"
#include "Sync/ItemSyncTestSupport.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Reminders/NotificationManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A reminder and its notification setting written on one device reach the
// user's other device through the local backend, and that device's
// notifications follow them when it re-arms after its sync.
namespace {

class NoToasts : public ToastPresenter
{
public:
    void show(const Toast&) override { }
};

// Stamps a change a few seconds past the last, as a later edit on the device.
void stampLater(LocalReminder& reminder, LocalReminderNotification& setting, int seconds)
{
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(seconds));
    reminder.setUpdatedAt(Clock::now());
    reminder.setPending(true);
    setting.setUpdatedAt(Clock::now());
    Clock::reset();
}

// One account's phone and laptop against the local backend, with the
// laptop's settings and what its reminders need beside them.
class ReminderArmingRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stack.started) << "no session bus to register the fake server on";
        phone.signIn(account);
        laptop.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    NotificationStack stack;
    const TestAccount account = TestAccount::create();
    ItemSyncDevice phone;
    ItemSyncDevice laptop;
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    NoToasts toasts;
    RecordingSpeaker voice;
    AppNotices center;
};

TEST_F(ReminderArmingRoad, AReminderEditedOnOneDeviceIsArmedWithItsChangesOnTheOther)
{

    const QDateTime due = QDateTime::currentDateTimeUtc().addSecs(5 * 3600);
    const QUuid reminderId = QUuid::createUuid();
    auto* reminder = phone.context().insert(std::make_unique<LocalReminder>(
        reminderId, QStringLiteral("Dentist"), due, std::nullopt, std::nullopt));
    auto* setting = phone.context().insert(std::make_unique<LocalReminderNotification>(
        QUuid::createUuid(), reminderId, account.userId, true, NotificationTiming::oneHour, true));
    setting->setFireAt(due.addSecs(-3600));
    phone.save();
    phone.syncNow();

    laptop.syncNow();
    NotificationManager laptopReminders(stack.dispatcher, toasts, laptop.context(), defaults, center, voice);
    const QString identifier = QStringLiteral("reminder_") + uuidText(reminderId);
    const auto armed = [&]() -> std::optional<NotificationRequest> {
        laptopReminders.rearmFromStore();
        for (const NotificationRequest& request : stack.dispatcher.pendingRequests())
            if (request.identifier == identifier)
                return request;
        return std::nullopt;
    };
    std::optional<NotificationRequest> request = armed();
    ASSERT_TRUE(request) << "the other device arms the reminder it pulled";
    EXPECT_EQ(request->fireAt, due.addSecs(-3600));
    EXPECT_EQ(request->content.title, u"Reminder");
    EXPECT_EQ(request->content.body, u"\"Dentist\"");

    // On the phone: renamed, and reminded at the time itself.
    reminder->setTitle(QStringLiteral("Dentist, bring the forms"));
    setting->setTimingRawValue(QStringLiteral("at_time"));
    setting->setFireAt(due);
    stampLater(*reminder, *setting, 3);
    phone.save();
    phone.syncNow();
    laptop.syncNow();
    request = armed();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fireAt, due) << "the new timing reaches the laptop's notification";
    EXPECT_EQ(request->content.body, u"\"Dentist, bring the forms\"");

    // Switched off on the phone: the laptop withdraws it.
    setting->setIsEnabled(false);
    stampLater(*reminder, *setting, 6);
    phone.save();
    phone.syncNow();
    laptop.syncNow();
    EXPECT_FALSE(armed()) << "a reminder turned off elsewhere is withdrawn here";
}

// A reminder made on the phone as Quick Entry makes it (no setting of its
// own) is armed on the laptop by the pull that brings it, and moved by the
// pull that brings its new time: nothing asks the laptop to arm anything.
TEST_F(ReminderArmingRoad, APulledReminderIsArmedAndMovedByThePullAlone)
{
    NotificationManager laptopReminders(stack.dispatcher, toasts, laptop.context(), defaults, center, voice);

    const QDateTime due = QDateTime::currentDateTimeUtc().addSecs(5 * 3600);
    const QUuid reminderId = QUuid::createUuid();
    const QString identifier = QStringLiteral("reminder_") + uuidText(reminderId);
    const auto armed = [&]() -> std::optional<NotificationRequest> {
        for (const NotificationRequest& request : stack.dispatcher.pendingRequests())
            if (request.identifier == identifier)
                return request;
        return std::nullopt;
    };
    // The laptop syncs first, before the phone made anything: nothing to arm.
    laptop.syncNow();
    auto* reminder = phone.context().insert(std::make_unique<LocalReminder>(
        reminderId, QStringLiteral("Call the bank"), due, std::nullopt, std::nullopt));
    phone.save();
    phone.syncNow();
    laptop.syncNow();
    std::optional<NotificationRequest> request = armed();
    ASSERT_TRUE(request) << "the pull arms the reminder it brings";
    EXPECT_EQ(request->fireAt, due);
    EXPECT_EQ(request->content.body, u"\"Call the bank\"");

    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(3));
    reminder->setTargetDate(due.addSecs(1800));
    reminder->setUpdatedAt(Clock::now());
    reminder->setPending(true);
    Clock::reset();
    phone.save();
    phone.syncNow();
    laptop.syncNow();
    request = armed();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fireAt, due.addSecs(1800)) << "the pull moves it";
}

// The morning's reminder, made and rung on the phone, and the laptop of the
// same account: one that learns of it only after its time (signed in or
// synced later) never rings it late as if new; one that had armed it before
// its time and was closed at it shows it once as it starts, as a missed one,
// and never again at the starts after (what it knew lives in its settings).
struct LaptopStart
{
    const char* name;
    bool syncedBeforeItsTime;
    qsizetype shownAtStart;
};

class LateLaptop : public ReminderArmingRoad, public testing::WithParamInterface<LaptopStart>
{ };

TEST_P(LateLaptop, AReminderWhoseTimePassedBeforeTheLaptopKnewOfItIsNotShownLate)
{
    const auto [name, syncedBefore, shownAtStart] = GetParam();
    // Each start of the laptop's program: its own dispatcher and reminders, its settings kept.
    const auto startLaptop = [&](NotificationDispatcher& dispatcher) {
        auto reminders = std::make_unique<NotificationManager>(
            dispatcher, toasts, laptop.context(), defaults, center, voice);
        reminders->rearmFromStore();
        return reminders;
    };

    const QDateTime due = QDateTime::currentDateTimeUtc().addSecs(3600);
    phone.context().insert(std::make_unique<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call the bank"), due, std::nullopt, std::nullopt));
    phone.save();
    phone.syncNow();
    if (syncedBefore) {
        NotificationDispatcher before(stack.server);
        const auto reminders = startLaptop(before);
        laptop.syncNow();
        reminders->rearmFromStore();
        ASSERT_EQ(before.pendingRequests().size(), 1) << "armed for its time";
    }

    // Its time came and went on the phone; the laptop starts ten minutes on.
    Clock::setNow(due.addSecs(600));
    NotificationDispatcher after(stack.server);
    const auto reminders = startLaptop(after);
    laptop.syncNow();
    reminders->rearmFromStore();
    EXPECT_EQ(stack.shownBeforeMarker(), shownAtStart);
    EXPECT_TRUE(after.pendingRequests().isEmpty()) << "nothing left to ring";

    NotificationDispatcher nextStart(stack.server);
    const auto again = startLaptop(nextStart);
    laptop.syncNow();
    again->rearmFromStore();
    EXPECT_EQ(stack.shownBeforeMarker(), shownAtStart + 1) << "the first marker and what it showed only";
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, LateLaptop,
    testing::Values(LaptopStart { "FirstSyncedAfterItsTime", false, 0 },
        LaptopStart { "SyncedBeforeItsTimeClosedAtIt", true, 1 }),
    [](const testing::TestParamInfo<LaptopStart>& info) { return std::string(info.param.name); });

} // namespace
