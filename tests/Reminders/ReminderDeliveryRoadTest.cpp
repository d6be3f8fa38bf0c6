#include "NotificationStack.h"

#include "Support/RecordingSpeaker.h"
#include "Support/TestBackend.h"
#include "Sync/ItemSyncTestSupport.h"
#include "Sync/LoopbackProxy.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Platform/Desktop/SleepWatch.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Reminders/NotificationManager.h"
#include "Veyrune/Sync/StoreAccount.h"

#include <QCoroSignal>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// One account's phone and laptop, each running the program against the local
// backend: a reminder one of them delivered is not rung again by the other,
// whichever syncs first, and neither rings it again at its next start.
namespace {

class NoToasts : public ToastPresenter
{
public:
    void show(const Toast&) override { }
};

using Missed = NotificationManager::Missed;

// Opens when the test lets a computer's network come back after a wake.
class Gate : public QObject
{
    Q_OBJECT

public:
    void open()
    {
        m_open = true;
        Q_EMIT opened();
    }
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

Q_SIGNALS:
    void opened();

private:
    bool m_open = true;
};

// One computer of the account: its store and settings, and its program while it runs.
class Computer
{
public:
    // baseUrl: the backend, or a proxy in front of it that stands for the computer's network.
    Computer(NotificationServer& server, const TestAccount& account, QUrl baseUrl = {})
        : device(std::move(baseUrl))
        , m_server(server)
    {
        device.signIn(account);
        // As the sign-in does: the store is the account's.
        EXPECT_TRUE(StoreAccount::record(device.context(), account.userId).ok());
    }

    // The program starts: its reminders are armed from the store, then
    // again once the start's sync has ended.
    void start()
    {
        m_program
            = std::make_unique<Program>(m_server, device.context(), m_defaults, m_toasts, m_center, m_voice);
        // As the program does: the wake's sync is the signed-in one's, past the throttle.
        m_program->reminders.setWakeSync([this] { return wakeSync(); });
        m_program->reminders.rearmFromStore(Missed::HeldForSync);
        syncAndRearm();
    }
    void quit() { m_program.reset(); }

    void syncAndRearm()
    {
        device.syncNow();
        if (m_program)
            m_program->reminders.rearmFromStore();
    }
    void syncOnly() { device.syncNow(); }

    // logind tells the program the computer goes to sleep; its network is
    // back after the wake only when the test says so.
    void sleep()
    {
        m_network.close();
        m_program->sleepWatch.prepareForSleep(true);
    }
    void wake() { m_program->sleepWatch.prepareForSleep(false); }
    // The wake's sync runs, and what waited for it has rung or been withdrawn.
    void networkBack()
    {
        m_network.open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_program->reminders.holdsPassedReminders(); }, 10000));
    }
    bool holding() const { return m_program->reminders.holdsPassedReminders(); }

    // A time that came while the program was closed or the computer asleep:
    // one armed for it is shown now, as a missed one.
    void wakeAfter() { m_program->reminders.rearmFromStore(); }

    // What this computer's program has rung, once what is due has been shown.
    QStringList rung()
    {
        const QString marker = QStringLiteral("marker %1").arg(++m_markers);
        m_program->dispatcher.add({ marker, { marker, marker, false, {}, {} }, std::nullopt });
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_program->rung.contains(marker); }, 5000));
        QStringList reminders = m_program->rung;
        reminders.removeIf([](const QString& identifier) { return identifier.startsWith(u"marker "); });
        return reminders;
    }
    bool armed(const QString& identifier) const
    {
        for (const NotificationRequest& request : m_program->dispatcher.pendingRequests())
            if (request.identifier == identifier)
                return true;
        return false;
    }

    ItemSyncDevice device;

private:
    struct Program
    {
        Program(NotificationServer& server, ModelContext& store, UserDefaults& defaults, NoToasts& toasts,
            AppNotices& center, RecordingSpeaker& voice)
            : dispatcher(server)
            , reminders(dispatcher, toasts, store, defaults, center, voice)
        {
            QObject::connect(&dispatcher, &NotificationDispatcher::delivered, &dispatcher,
                [this](const NotificationRequest& request) { rung.append(request.identifier); });
            QObject::connect(&sleepWatch, &SleepWatch::woke, &reminders, &NotificationManager::resume);
        }
        NotificationDispatcher dispatcher;
        NotificationManager reminders;
        SleepWatch sleepWatch;
        QStringList rung;
    };

    QCoro::Task<void> wakeSync()
    {
        if (!m_network.isOpen())
            co_await qCoro(&m_network, &Gate::opened);
        co_await device.service().sync(SyncService::Force::Yes);
    }

    NotificationServer& m_server;
    QTemporaryDir m_dir;
    UserDefaults m_defaults { m_dir.filePath(QStringLiteral("settings.json")) };
    NoToasts m_toasts;
    AppNotices m_center;
    RecordingSpeaker m_voice;
    Gate m_network;
    std::unique_ptr<Program> m_program;
    int m_markers = 0;
};

enum class First { Phone, Laptop };
// Where the other computer is at the reminder's time.
enum class Then {
    // Running: it rings at the same moment, syncs after the first one did,
    // and starts again later.
    AlsoRunning,
    // Closed: it starts after, syncing as it starts.
    StartsLater,
};
enum class Made {
    // From Quick Entry: the reminder has no setting of its own.
    QuickEntry,
    // From its sheet: one setting, at the time.
    WithSetting,
};

struct Order
{
    const char* name;
    Made made;
    First first;
    Then then;
};

class TwoComputers : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(stack.started) << "no session bus to register the fake server on"; }
    void TearDown() override { Clock::reset(); }

    NotificationStack stack;
    const TestAccount account = TestAccount::create();
    Computer phone { stack.server, account };
    Computer laptop { stack.server, account };
};

class ReminderDeliveryRoad : public TwoComputers, public testing::WithParamInterface<Order>
{ };

TEST_P(ReminderDeliveryRoad, AReminderOneComputerDeliveredIsNotRungByTheOther)
{
    const Order order = GetParam();
    const QDateTime due = serverTime(QDateTime::currentDateTimeUtc().addSecs(3600));
    const QUuid reminderId = QUuid::createUuid();
    const QString identifier = QStringLiteral("reminder_") + uuidText(reminderId);
    ModelContext& made = phone.device.context();
    made.insert(std::make_unique<LocalReminder>(
        reminderId, QStringLiteral("Call the bank"), due, std::nullopt, std::nullopt));
    if (order.made == Made::WithSetting) {
        auto* setting = made.insert(std::make_unique<LocalReminderNotification>(
            QUuid::createUuid(), reminderId, account.userId, true, NotificationTiming::atTime, true));
        setting->setFireAt(due);
    }
    phone.device.save();
    phone.start();
    laptop.start();
    ASSERT_TRUE(phone.armed(identifier));
    ASSERT_TRUE(laptop.armed(identifier)) << "both computers armed it before its time";

    Computer& ringer = order.first == First::Phone ? phone : laptop;
    Computer& other = order.first == First::Phone ? laptop : phone;
    if (order.then == Then::StartsLater)
        other.quit();
    // Its time comes and goes on the first computer, which shows it.
    Clock::setNow(due.addSecs(60));
    ringer.wakeAfter();
    EXPECT_EQ(ringer.rung(), QStringList { identifier });
    ringer.syncAndRearm();

    if (order.then == Then::AlsoRunning) {
        EXPECT_EQ(other.rung(), QStringList { identifier }) << "one running at that moment rang it too";
        other.syncAndRearm();
        EXPECT_EQ(other.rung(), QStringList { identifier }) << "and the sync after rings nothing more";
        other.quit();
    }
    Clock::setNow(due.addSecs(600));
    other.start();
    EXPECT_TRUE(other.rung().isEmpty()) << "not shown at the start as one missed";
    other.quit();
    other.start();
    EXPECT_TRUE(other.rung().isEmpty()) << "nor at the start after";
    ringer.quit();
    ringer.start();
    EXPECT_TRUE(ringer.rung().isEmpty()) << "nor again on the computer that rang it";
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, ReminderDeliveryRoad,
    testing::Values(
        Order { "QuickEntryPhoneFirstLaptopAlsoRunning", Made::QuickEntry, First::Phone, Then::AlsoRunning },
        Order { "QuickEntryPhoneFirstLaptopStartsLater", Made::QuickEntry, First::Phone, Then::StartsLater },
        Order { "QuickEntryLaptopFirstPhoneAlsoRunning", Made::QuickEntry, First::Laptop, Then::AlsoRunning },
        Order { "QuickEntryLaptopFirstPhoneStartsLater", Made::QuickEntry, First::Laptop, Then::StartsLater },
        Order {
            "WithSettingPhoneFirstLaptopAlsoRunning", Made::WithSetting, First::Phone, Then::AlsoRunning },
        Order {
            "WithSettingLaptopFirstPhoneStartsLater", Made::WithSetting, First::Laptop, Then::StartsLater }),
    [](const testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });

// The delivery is no edit of the person's: an edit of the setting made on the
// other computer before it heard of the delivery keeps both, whichever of the
// two reaches the server first.
TEST_F(TwoComputers, AnEditMadeElsewhereAndTheDeliveryBothHoldInEitherOrder)
{
    for (const bool deliveryFirst : { true, false }) {
        SCOPED_TRACE(deliveryFirst ? "the delivery reaches the server first" : "the edit reaches it first");
        const QDateTime due = serverTime(Clock::now().addSecs(3600));
        const QUuid reminderId = QUuid::createUuid();
        const QUuid settingId = QUuid::createUuid();
        ModelContext& made = phone.device.context();
        made.insert(std::make_unique<LocalReminder>(
            reminderId, QStringLiteral("Dentist"), due, std::nullopt, std::nullopt));
        auto* setting = made.insert(std::make_unique<LocalReminderNotification>(
            settingId, reminderId, account.userId, true, NotificationTiming::atTime, true));
        setting->setFireAt(due);
        phone.device.save();
        phone.start();
        laptop.start();

        // On the laptop, before it heard of the delivery: the alarm goes off.
        Clock::setNow(due.addSecs(-30));
        auto* edited = laptop.device.context().fetchUnique<LocalReminderNotification>(settingId).value();
        ASSERT_TRUE(edited);
        edited->setHasAlarm(false);
        edited->setUpdatedAt(Clock::now());
        edited->setPending(true);
        laptop.device.save();
        Clock::setNow(due.addSecs(60));
        phone.wakeAfter();
        ASSERT_EQ(phone.rung().size(), 1);
        if (deliveryFirst) {
            phone.syncOnly();
            laptop.syncOnly();
        } else {
            laptop.syncOnly();
            phone.syncOnly();
        }
        phone.syncOnly();
        laptop.syncOnly();

        const QJsonObject row = phone.device.serverRow(QStringLiteral("reminder_notifications"), settingId);
        EXPECT_EQ(row.value(u"has_alarm"), QJsonValue(false)) << "the person's edit holds";
        EXPECT_EQ(QDateTime::fromString(row.value(u"delivered_fire_at").toString(), Qt::ISODateWithMs), due)
            << "and so does the delivery";
        for (Computer* computer : { &phone, &laptop }) {
            const auto local
                = computer->device.context().fetchUnique<LocalReminderNotification>(settingId).value();
            ASSERT_TRUE(local);
            EXPECT_FALSE(local->hasAlarm());
            EXPECT_EQ(local->deliveredFireAt(), due);
        }
        phone.quit();
        laptop.quit();
        Clock::reset();
    }
}

// The server's own rule, row by row as any client would write them: an edit
// from a computer that never heard of the delivery, sent before or after it,
// and a delivery sent on an older copy of the row, each leave both standing.
TEST_F(TwoComputers, TheServerKeepsTheLaterDeliveryWhicheverEditWinsTheRow)
{
    const QDateTime now = serverTime(QDateTime::currentDateTimeUtc());
    const QDateTime due = now.addSecs(-300);
    ReminderDTO reminder;
    reminder.id = QUuid::createUuid();
    reminder.user_id = account.userId;
    reminder.title = QStringLiteral("Dentist");
    reminder.target_date = due;
    reminder.status = QStringLiteral("pending");
    reminder.created_at = reminder.updated_at = now.addSecs(-600);
    ASSERT_TRUE(phone.device.upsertOnServer(QStringLiteral("reminders"), reminder.toJson()));
    ReminderNotificationDTO setting;
    setting.id = QUuid::createUuid();
    setting.reminder_id = reminder.id;
    setting.user_id = account.userId;
    setting.is_enabled = true;
    setting.timing = QStringLiteral("at_time");
    setting.has_alarm = true;
    setting.fire_at = due;
    setting.created_at = setting.updated_at = now.addSecs(-600);
    const auto write = [&](Computer& computer, ReminderNotificationDTO row) {
        ASSERT_TRUE(computer.device.upsertOnServer(QStringLiteral("reminder_notifications"), row.toJson()));
    };
    const auto stored = [&] {
        const QJsonObject row = phone.device.serverRow(QStringLiteral("reminder_notifications"), setting.id);
        return std::pair { row.value(u"has_alarm").toBool(),
            QDateTime::fromString(row.value(u"delivered_fire_at").toString(), Qt::ISODateWithMs) };
    };
    write(phone, setting);

    // The laptop's edit, then the phone's delivery on its older copy.
    ReminderNotificationDTO edited = setting;
    edited.has_alarm = false;
    edited.updated_at = now.addSecs(-60);
    write(laptop, edited);
    ReminderNotificationDTO delivered = setting;
    delivered.delivered_fire_at = due;
    write(phone, delivered);
    EXPECT_EQ(stored(), std::pair(false, due)) << "the later edit stays, and the delivery joins it";

    // Another edit from the laptop, which has still not heard of the delivery.
    edited.has_alarm = true;
    edited.updated_at = now.addSecs(-30);
    write(laptop, edited);
    EXPECT_EQ(stored(), std::pair(true, due)) << "the new edit wins, the delivery stays";

    // An older delivery never takes the place of a later one.
    delivered.delivered_fire_at = due.addSecs(-3600);
    delivered.updated_at = now.addSecs(-20);
    write(phone, delivered);
    EXPECT_EQ(stored().second, due);
}

// A reminder made on the phone from Quick Entry, due at `due`, both
// computers running with it armed.
QString remindOnBoth(Computer& phone, Computer& laptop, const QDateTime& due, const QString& title)
{
    const QUuid reminderId = QUuid::createUuid();
    phone.device.context().insert(
        std::make_unique<LocalReminder>(reminderId, title, due, std::nullopt, std::nullopt));
    phone.device.save();
    phone.start();
    laptop.start();
    const QString identifier = QStringLiteral("reminder_") + uuidText(reminderId);
    EXPECT_TRUE(phone.armed(identifier));
    EXPECT_TRUE(laptop.armed(identifier));
    return identifier;
}

// The laptop slept through the reminder's time while the phone, awake, rang
// it. The laptop's wake comes as the clock has passed the time, before its
// queue could ring it; its network comes back after the phone's sync, so its
// first sync after the wake brings the delivery, and it rings nothing. A
// reminder due after the wake rings at its time while the sync is awaited.
TEST_F(TwoComputers, AComputerWakingAfterAnotherRangAReminderDoesNotRingIt)
{
    const QDateTime due = serverTime(QDateTime::currentDateTimeUtc().addSecs(3600));
    const QString identifier = remindOnBoth(phone, laptop, due, QStringLiteral("Call the bank"));
    const QUuid laterId = QUuid::createUuid();
    // Due while the laptop still waits for its network, well inside the wait.
    const QDateTime later = due.addSecs(610);
    laptop.device.context().insert(std::make_unique<LocalReminder>(
        laterId, QStringLiteral("Water the plants"), later, std::nullopt, std::nullopt));
    laptop.device.save();
    const QString laterIdentifier = QStringLiteral("reminder_") + uuidText(laterId);

    laptop.sleep();
    Clock::setNow(due.addSecs(600));
    laptop.wake();
    EXPECT_TRUE(laptop.holding());
    EXPECT_FALSE(laptop.armed(identifier)) << "what came due in the sleep does not ring at the wake";
    EXPECT_TRUE(laptop.armed(laterIdentifier)) << "what is due after the wake stays armed";
    EXPECT_EQ(phone.rung(), QStringList { identifier });
    phone.syncOnly();

    Clock::setNow(later);
    EXPECT_EQ(laptop.rung(), QStringList { laterIdentifier })
        << "a reminder due after the wake rings at its time";
    EXPECT_TRUE(laptop.holding()) << "while the one of the sleep still waits";
    laptop.networkBack();
    EXPECT_EQ(laptop.rung(), QStringList { laterIdentifier }) << "the one the phone rang is not rung again";
    EXPECT_FALSE(laptop.armed(identifier));
    laptop.syncAndRearm();
    EXPECT_EQ(laptop.rung(), QStringList { laterIdentifier }) << "nor after the next sync";
    laptop.quit();
    laptop.start();
    EXPECT_TRUE(laptop.rung().isEmpty()) << "nor at the next start";
}

// Both slept through the reminder's time; the laptop's network came back
// first: it rings the reminder once, and the phone, whose first sync after
// its wake brings that, does not.
TEST_F(TwoComputers, TheFirstComputerWhoseWakeSyncEndsRingsAReminderAndTheOtherDoesNot)
{
    const QDateTime due = serverTime(QDateTime::currentDateTimeUtc().addSecs(3600));
    const QString identifier = remindOnBoth(phone, laptop, due, QStringLiteral("Call the bank"));

    phone.sleep();
    laptop.sleep();
    Clock::setNow(due.addSecs(600));
    phone.wake();
    laptop.wake();
    laptop.networkBack();
    EXPECT_EQ(laptop.rung(), QStringList { identifier }) << "nobody had rung it: it rings at once";
    EXPECT_TRUE(phone.rung().isEmpty()) << "the phone still waits for its sync";
    laptop.syncOnly();

    phone.networkBack();
    EXPECT_TRUE(phone.rung().isEmpty()) << "its sync brought the laptop's delivery";
    phone.syncAndRearm();
    laptop.syncAndRearm();
    EXPECT_TRUE(phone.rung().isEmpty());
    EXPECT_EQ(laptop.rung(), QStringList { identifier }) << "rung once";
}

// The laptop is closed while its wake waits for the network: its next start
// rings what nobody rang, once, and not what the phone rang meanwhile.
class ClosedWhileWaking : public TwoComputers, public testing::WithParamInterface<bool>
{ };

TEST_P(ClosedWhileWaking, TheNextStartRingsOnlyWhatNobodyRang)
{
    const bool phoneRang = GetParam();
    const QDateTime due = serverTime(QDateTime::currentDateTimeUtc().addSecs(3600));
    const QString identifier = remindOnBoth(phone, laptop, due, QStringLiteral("Call the bank"));
    if (!phoneRang)
        phone.quit();
    laptop.sleep();
    Clock::setNow(due.addSecs(600));
    laptop.wake();
    if (phoneRang) {
        EXPECT_EQ(phone.rung(), QStringList { identifier });
        phone.syncOnly();
    }
    EXPECT_TRUE(laptop.rung().isEmpty()) << "nothing rings before the wake's sync";
    laptop.quit();

    laptop.start();
    EXPECT_EQ(laptop.rung(), phoneRang ? QStringList {} : QStringList { identifier });
    laptop.networkBack();
    laptop.quit();
    laptop.start();
    EXPECT_TRUE(laptop.rung().isEmpty()) << "nor again at the start after";
}

INSTANTIATE_TEST_SUITE_P(EitherWay, ClosedWhileWaking, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "PhoneRangIt" : "NobodyRangIt"; });

// Offline at the wake, the sync fails at once and the reminder rings: no
// other computer can be asked.
TEST(ReminderWake, AnOfflineComputerRingsWhatCameDueInItsSleepOnce)
{
    NotificationStack stack;
    ASSERT_TRUE(stack.started) << "no session bus to register the fake server on";
    const TestAccount account = TestAccount::create();
    LoopbackProxy network { QUrl(TestBackend::require().url) };
    Computer phone { stack.server, account };
    Computer laptop { stack.server, account, network.url() };
    const QDateTime due = serverTime(QDateTime::currentDateTimeUtc().addSecs(3600));
    const QString identifier = remindOnBoth(phone, laptop, due, QStringLiteral("Call the bank"));

    laptop.sleep();
    network.setMode(LoopbackProxy::Mode::Refuse);
    Clock::setNow(due.addSecs(600));
    laptop.wake();
    laptop.networkBack();
    EXPECT_EQ(laptop.rung(), QStringList { identifier });
    network.setMode(LoopbackProxy::Mode::Forward);
    laptop.syncAndRearm();
    EXPECT_EQ(laptop.rung(), QStringList { identifier }) << "once";
    laptop.quit();
    phone.quit();
    Clock::reset();
}

} // namespace

#include "ReminderDeliveryRoadTest.moc"
