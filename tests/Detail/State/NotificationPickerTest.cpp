#include "Support/DesktopLocale.h"
#include "Support/RunToEnd.h"
#include "Support/UiTest.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/SyncDomains.h"

#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/NotificationMembers.h"
#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/PushCensus.h"
#include "Veyrune/Sync/SyncService.h"

#include <limits>

// The one notification picker over each kind's member: what it reads from a
// record, the fire date each kind's rule gives, the custom sheet's copy and
// the texts it shows.
namespace {

template <ItemKind K>
struct Kind
{
    using Item = typename ItemFamily<K>::Item;
    using Record = typename ItemFamily<K>::Notification;

    static Item* make(ModelContext& context)
    {
        const QUuid id = QUuid::createUuid();
        const QString title = QStringLiteral("Item");
        if constexpr (K == ItemKind::event || K == ItemKind::appointment)
            return context.create<Item>(id, title, std::nullopt, std::nullopt, std::nullopt);
        else if constexpr (K == ItemKind::habit)
            return context.create<Item>(id, title, std::nullopt, HabitType::positive);
        else if constexpr (K == ItemKind::reminder)
            return context.create<Item>(id, title, UiTest::now(), std::nullopt, std::nullopt);
        else
            return context.create<Item>(id, title, std::nullopt);
    }
};

// A kind's item with its saved picker; the signed-in user edits it.
class NotificationPickerTest : public UiTest
{
protected:
    NotificationPickerTest() { ui.signInOffline(me); }

    template <ItemKind K>
    void open()
    {
        auto* item = Kind<K>::make(ui.context());
        itemId = item->localId();
        ASSERT_TRUE(ui.context().save().ok());
        // The picker reads its item's state to the end: it goes before the state does.
        picker.reset();
        state = std::make_unique<DetailState>(
            ui.env(), K, itemId, DetailState::lookupOf<typename Kind<K>::Item>(K));
        picker = std::make_unique<NotificationPickerState>(*state, NotificationMembers::forItem(*state));
        ASSERT_TRUE(picker->ensureRecord());
        Ui::settle();
    }

    void open(ItemKind kind)
    {
        switch (kind) {
        case ItemKind::goal:
            return open<ItemKind::goal>();
        case ItemKind::habit:
            return open<ItemKind::habit>();
        case ItemKind::task:
            return open<ItemKind::task>();
        case ItemKind::event:
            return open<ItemKind::event>();
        case ItemKind::appointment:
            return open<ItemKind::appointment>();
        case ItemKind::reminder:
            return open<ItemKind::reminder>();
        case ItemKind::odyssey:
            FAIL();
        }
    }

    void setDates(std::optional<QDateTime> start, std::optional<QDateTime> target)
    {
        ASSERT_TRUE(state->edit([&](DetailItem& item) {
            item.setStartDate(start);
            item.setTargetDate(target);
        }));
        Ui::settle();
    }

    // Writes straight to the kind's record, as a sync pull would.
    template <ItemKind K, typename Change>
    void writeRecord(Change change)
    {
        auto rows = ui.context().fetch<typename Kind<K>::Record>();
        ASSERT_EQ(rows->size(), 1);
        change(*rows->first());
        ASSERT_TRUE(ui.context().save().ok());
    }

    const QUuid me = QUuid::createUuid();
    QUuid itemId;
    std::unique_ptr<DetailState> state;
    std::unique_ptr<NotificationPickerState> picker;
};

const QList<ItemKind> kinds { ItemKind::goal, ItemKind::habit, ItemKind::task, ItemKind::event,
    ItemKind::appointment, ItemKind::reminder };

TEST_F(NotificationPickerTest, ARecordIsMadeOnceWithTheKindsStartingValues)
{
    for (ItemKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        open(kind);
        ASSERT_TRUE(picker->ensureRecord());
        const auto setting = picker->setting();
        ASSERT_TRUE(setting);
        const bool reminder = kind == ItemKind::reminder;
        EXPECT_EQ(setting->enabled, reminder);
        EXPECT_EQ(picker->timingLabel(), reminder ? "At time" : "None");
        EXPECT_EQ(setting->alarm, reminder);
    }
}

// The setting a screen makes as it opens is no work of the person's: a
// sign-out does not ask about it, until the person changes it.
class UntouchedSetting : public NotificationPickerTest, public testing::WithParamInterface<ItemKind>
{ };

TEST_P(UntouchedSetting, IsNotUnsentWorkUntilThePersonChangesIt)
{
    const ItemKind kind = GetParam();
    // The program's sync, which the question counts by.
    registerSyncDomains(ui.registry(), nullptr);
    open(kind);
    const QString title = ItemKinds::title(kind) + QStringLiteral(" \"Item\"");
    const auto question = [&] {
        const PushCensus unsent = runToEnd(ui.env().sync.unsentChanges());
        return RootGate::signOutQuestion(RootGate::UnsyncedReason::Offline, unsent.description());
    };
    EXPECT_EQ(question(),
        "You are offline and have unsynced data: " + title
            + ". Signing out now will cause data loss. Please connect to the internet and try again, or tap "
              "'Sign Out Anyway' to continue.");
    picker->setAlarm(true);
    EXPECT_EQ(question(),
        "You are offline and have unsynced data: " + title
            + " and 1 notification setting. Signing out now will cause data loss. Please connect to the "
              "internet and try again, or tap 'Sign Out Anyway' to continue.");
}

// The kinds whose changed settings a push sends along with their new item
// (a reminder's waits until its reminder is on the server).
INSTANTIATE_TEST_SUITE_P(SyncedSettings, UntouchedSetting, testing::Values(ItemKind::goal, ItemKind::task),
    [](const testing::TestParamInfo<ItemKind>& info) { return ItemKinds::title(info.param).toStdString(); });

TEST_F(NotificationPickerTest, UnknownTimingTextReadsAsNoneButAtTimeForAReminder)
{
    open<ItemKind::goal>();
    writeRecord<ItemKind::goal>([](auto& r) { r.setTimingRawValue(QStringLiteral("10_MINUTES")); });
    EXPECT_EQ(picker->timingLabel(), "None");
    open<ItemKind::event>();
    writeRecord<ItemKind::event>([](auto& r) { r.setTimingRawValue(QString()); });
    EXPECT_EQ(picker->timingLabel(), "None");
    open<ItemKind::reminder>();
    writeRecord<ItemKind::reminder>([](auto& r) { r.setTimingRawValue(QStringLiteral("soon")); });
    EXPECT_EQ(picker->timingLabel(), "At time");
}

TEST_F(NotificationPickerTest, EachKindsFireRuleCountsBackFromItsOwnTime)
{
    const QDateTime start = now().addDays(2);
    const QDateTime target = now().addDays(3);
    struct Case
    {
        ItemKind kind;
        QDateTime expected;
    };
    // Calculated kinds take the earliest date ahead; events and appointments
    // their start (which their screens show first); a reminder its one date.
    const QList<Case> cases { { ItemKind::goal, start.addSecs(-3600) },
        { ItemKind::task, start.addSecs(-3600) }, { ItemKind::event, start.addSecs(-3600) },
        { ItemKind::appointment, start.addSecs(-3600) }, { ItemKind::reminder, target.addSecs(-3600) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        open(c.kind);
        setDates(start, target);
        picker->setEnabled(true);
        picker->setTiming(NotificationTiming::oneHour);
        ASSERT_TRUE(picker->setting()->fireAt);
        EXPECT_EQ(*picker->setting()->fireAt, c.expected);
    }
}

TEST_F(NotificationPickerTest, AnEventWithoutAStartCountsFromItsEndAndFollowsItsDates)
{
    open<ItemKind::event>();
    const QDateTime end = now().addDays(1);
    setDates(std::nullopt, end);
    picker->setEnabled(true);
    picker->setTiming(NotificationTiming::tenMinutes);
    EXPECT_EQ(picker->setting()->fireAt, end.addSecs(-600));

    setDates(now().addDays(4), end);
    EXPECT_EQ(picker->setting()->fireAt, now().addDays(4).addSecs(-600)) << "moved by the watched start";
    EXPECT_TRUE(picker->statusText()->startsWith("Will notify at "));

    picker->setEnabled(false);
    EXPECT_FALSE(picker->setting()->fireAt);
    EXPECT_FALSE(picker->statusText());
}

TEST_F(NotificationPickerTest, PastFireTimesAreKeptForRemindersButNeverScheduledForGoals)
{
    open<ItemKind::reminder>();
    setDates(std::nullopt, now().addDays(-1));
    picker->setTiming(NotificationTiming::none);
    EXPECT_EQ(picker->setting()->fireAt, now().addDays(-1)) << "no lead time counts as 0";
    ASSERT_TRUE(picker->statusText());

    open<ItemKind::goal>();
    setDates(std::nullopt, now().addDays(-1));
    picker->setEnabled(true);
    picker->setTiming(NotificationTiming::atTime);
    EXPECT_FALSE(picker->setting()->fireAt);
    EXPECT_EQ(picker->statusText(), "No notification scheduled");
}

// The status lines of the reminder pickers write their time as every screen
// does: the desktop's locale, its own clock unless the person asked for a
// 24-hour one.
TEST_F(NotificationPickerTest, StatusLinesWriteTheDesktopsClockTimeOrA24HourOne)
{
    const struct
    {
        const char* locale;
        const char* own;
    } desktops[] = { { "en_US", "5:00 PM" }, { "de_DE", "17:00" } };
    for (const auto& [name, own] : desktops) {
        SCOPED_TRACE(name);
        const DesktopLocale desktop { QLocale(QString::fromLatin1(name)) };
        for (const ItemKind kind : { ItemKind::reminder, ItemKind::goal, ItemKind::event }) {
            SCOPED_TRACE(int(kind));
            ui.defaults().set(QStringLiteral("profile.use24HourFormat"), false);
            open(kind);
            const QDateTime six(QDate(2026, 3, 5), QTime(18, 0));
            setDates(six, six);
            picker->setEnabled(true);
            picker->setTiming(NotificationTiming::oneHour);
            const QString date = DateText::format(QDate(2026, 3, 5), DateStyle::medium, QLocale());
            const QString shown = picker->statusText().value_or(QString()).simplified();
            EXPECT_TRUE(shown.endsWith(date + QStringLiteral(", ") + QString::fromUtf8(own)))
                << shown.toStdString();
            ui.defaults().set(QStringLiteral("profile.use24HourFormat"), true);
            const QString twentyFour = picker->statusText().value_or(QString());
            EXPECT_TRUE(twentyFour.endsWith(date + QStringLiteral(", 17:00"))) << twentyFour.toStdString();
        }
    }
}

TEST_F(NotificationPickerTest, EveryChangeIsSavedAndStamped)
{
    open<ItemKind::habit>();
    writeRecord<ItemKind::habit>([](auto& r) {
        r.setPending(false);
        r.setUpdatedAt(now().addSecs(-60));
    });
    picker->setAlarm(true);
    ui.context().rollback();
    auto rows = ui.context().fetch<LocalHabitNotification>();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_TRUE(rows->first()->hasAlarm()) << "saved, not just written";
    EXPECT_TRUE(rows->first()->pending());
    EXPECT_EQ(rows->first()->updatedAt(), now());
}

TEST_F(NotificationPickerTest, EveryKindsChangeArmsItsRecordEvenWhenOnlyTheAlarmMoved)
{
    for (ItemKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        open(kind);
        const qsizetype before = ui.reminders.armed().size();
        picker->setAlarm(!picker->setting()->alarm);
        ASSERT_EQ(ui.reminders.armed().size(), before + 1);
        EXPECT_EQ(ui.reminders.armed().last().kind, kind);
        const QUuid recordId = ui.reminders.armed().last().id;
        picker->setEnabled(true);
        EXPECT_EQ(ui.reminders.armed().last(), (FakeReminders::Armed { kind, recordId }));
    }
}

TEST_F(NotificationPickerTest, CancelLeavesTheRecordAsItWasAndDoneWritesTheCopy)
{
    open<ItemKind::reminder>();
    setDates(std::nullopt, now().addDays(10));
    picker->setTiming(NotificationTiming::custom);
    ASSERT_TRUE(picker->isSheetOpen()) << "choosing Custom opens the sheet";
    const auto before = *picker->setting();
    EXPECT_EQ(picker->customSummary(), "Set custom timing");
    EXPECT_EQ(picker->sheetExplanation(),
        "Notification will be sent 0 minutes before the reminder's scheduled time.");

    picker->step(CustomLead::Part::days, 1);
    picker->step(CustomLead::Part::minutes, 1);
    EXPECT_EQ(picker->sheetExplanation(),
        "Notification will be sent 1 day, 1 minute before the reminder's scheduled time.");
    picker->cancelSheet();
    EXPECT_EQ(picker->setting()->lead, before.lead);
    EXPECT_EQ(picker->setting()->fireAt, before.fireAt);

    picker->openSheet();
    picker->step(CustomLead::Part::weeks, 1);
    picker->step(CustomLead::Part::hours, 2);
    picker->step(CustomLead::Part::minutes, 1);
    picker->finishSheet();
    EXPECT_FALSE(picker->isSheetOpen());
    EXPECT_EQ(picker->customSummary(), "1 week, 2 hours, 1 minute before");
    EXPECT_EQ(picker->setting()->fireAt, now().addDays(10).addSecs(-(604800 + 7200 + 60)));
}

TEST_F(NotificationPickerTest, SyncedCountsAreClampedAndAnOverflowingSumGivesNoLeadTime)
{
    open<ItemKind::appointment>();
    writeRecord<ItemKind::appointment>([](auto& r) {
        r.setCustomWeeks(std::numeric_limits<qint64>::max());
        r.setCustomDays(-4);
        r.setCustomHours(100);
        r.setCustomMinutes(60);
    });
    const CustomLead read = picker->setting()->lead;
    EXPECT_EQ(read, (CustomLead { 52, 0, 23, 59 }));

    EXPECT_FALSE((CustomLead { std::numeric_limits<qint64>::max(), 0, 0, 0 }.seconds()));
    EXPECT_FALSE((CustomLead { 0, 0, 0, 0 }.seconds()));
    EXPECT_EQ((CustomLead { 1, 1, 1, 1 }.seconds()), 604800 + 86400 + 3600 + 60);
}

TEST(CustomLeadTest, StepsStopAtTheirBoundsAndTextsReadAsWritten)
{
    struct Case
    {
        CustomLead::Part part;
        qint64 top;
    };
    for (const Case& c : { Case { CustomLead::Part::weeks, 52 }, Case { CustomLead::Part::days, 365 },
             Case { CustomLead::Part::hours, 23 }, Case { CustomLead::Part::minutes, 59 } }) {
        CustomLead lead;
        lead.step(c.part, -1);
        EXPECT_EQ(lead.count(c.part), 0);
        for (qint64 i = 0; i <= c.top; ++i)
            lead.step(c.part, 1);
        EXPECT_EQ(lead.count(c.part), c.top);
    }
    struct Text
    {
        CustomLead lead;
        const char* summary;
        const char* description;
    };
    for (const Text& t : { Text { { 0, 0, 0, 0 }, "Set custom timing", "0 minutes" },
             Text { { 0, 1, 0, 30 }, "1 day, 30 minutes before", "1 day, 30 minutes" },
             Text { { 2, 0, 0, 1 }, "2 weeks, 1 minute before", "2 weeks, 1 minute" },
             Text { { 1, 0, 2, 1 }, "1 week, 2 hours, 1 minute before", "1 week, 2 hours, 1 minute" } }) {
        EXPECT_EQ(t.lead.summary(), t.summary);
        EXPECT_EQ(t.lead.description(), t.description);
    }
}

} // namespace
