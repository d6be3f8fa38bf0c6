#include "Veyrune/Timeline/State/TimelineDays.h"

#include "Support/StoreFixture.h"
#include "Support/StoredPeriodLists.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>

namespace {

using Case = CalendarEventItem::Case;

const QTimeZone berlin("Europe/Berlin");
const QDate day(2026, 6, 10);

QDateTime at(QDate date, QTime time)
{
    return QDateTime(date, time, berlin);
}

class TimelineDaysTest : public StoreFixture
{
protected:
    LocalGoal* goal(const char* title, std::optional<QDateTime> start)
    {
        auto* made
            = context().create<LocalGoal>(QUuid::createUuid(), QString::fromLatin1(title), std::nullopt);
        made->setStartDate(start);
        return made;
    }
    LocalTimeBlock* block(const QUuid& entity, const char* kind, QTime start, QTime end, int index, int total)
    {
        return context().create<LocalTimeBlock>(QUuid::createUuid(), entity, QString::fromLatin1(kind),
            at(day, start), at(day, end), index, total, now, false);
    }
    QList<CalendarEventItem> items()
    {
        EXPECT_TRUE(context().save().ok());
        return TimelineDays(context(), defaults, berlin).itemsOfDay(at(day, QTime(12, 0)));
    }
    static QStringList titles(const QList<CalendarEventItem>& items)
    {
        QStringList found;
        for (const CalendarEventItem& item : items)
            found.append(item.title());
        return found;
    }

    QTemporaryDir settingsDir;
    UserDefaults defaults { settingsDir.filePath(QStringLiteral("settings.json")) };
};

TEST_F(TimelineDaysTest, GoalsInAnyFinishedStatusDropOutAndOthersShow)
{
    const struct
    {
        const char* title;
        std::optional<QString> status;
    } cases[] = { { "done", QStringLiteral("done") }, { "Completed", QStringLiteral("Completed") },
        { "COMPLETE", QStringLiteral("COMPLETE") }, { "todo", QStringLiteral("todo") },
        { "none", std::nullopt } };
    for (const auto& c : cases)
        goal(c.title, at(day, QTime(9, 0)))->setStatus(c.status);
    goal("completed at", at(day, QTime(9, 0)))->setCompletedAt(now);
    goal("deleted", at(day, QTime(9, 0)))->setDeletedAt(now);
    EXPECT_EQ(titles(items()), (QStringList { "todo", "none" }));
}

TEST_F(TimelineDaysTest, RemindersLastAMinuteAndOnlyTheExactCompletedStatusHidesThem)
{
    auto* open = context().create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call"), at(day, QTime(23, 59, 30)), std::nullopt, std::nullopt);
    open->setStatus(QStringLiteral("Completed"));
    context()
        .create<LocalReminder>(
            QUuid::createUuid(), QStringLiteral("Done"), at(day, QTime(8, 0)), std::nullopt, std::nullopt)
        ->setStatus(QStringLiteral("completed"));
    const QList<CalendarEventItem> shown = items();
    ASSERT_EQ(titles(shown), QStringList { "Call" });
    EXPECT_EQ(shown[0].itemCase(), Case::reminder);
    EXPECT_EQ(shown[0].endDate(), at(day.addDays(1), QTime(0, 0, 30)));
}

TEST_F(TimelineDaysTest, BlocksInTheDayReplaceTheOwnItemAndCarryTheirNumbers)
{
    LocalGoal* split = goal("Write", at(day, QTime(8, 0)));
    const LocalTimeBlock* first = block(split->localId(), "Goal", QTime(9, 0), QTime(10, 0), 1, 2);
    block(split->localId(), "goal", QTime(14, 0), QTime(15, 0), 2, 2);
    // A goal whose blocks all lie on other days shows by its own date.
    LocalGoal* elsewhere = goal("Read", at(day, QTime(11, 0)));
    context().create<LocalTimeBlock>(QUuid::createUuid(), elsewhere->localId(), QStringLiteral("goal"),
        at(day.addDays(1), QTime(9, 0)), at(day.addDays(1), QTime(10, 0)), 1, 1, now, false);
    // A lone block, as moving an item to now makes one, is numbered too.
    LocalGoal* moved = goal("Focus", std::nullopt);
    block(moved->localId(), "goal", QTime(16, 0), QTime(16, 30), 1, 1);
    const QList<CalendarEventItem> shown = items();
    EXPECT_EQ(titles(shown), (QStringList { "Write (1/2)", "Read", "Write (2/2)", "Focus (1/1)" }));
    EXPECT_EQ(shown[0].id(), first->localId());
    EXPECT_EQ(shown[0].originalId(), split->localId());
}

TEST_F(TimelineDaysTest, OnlyTheStartDecidesTheDayAtBothMidnights)
{
    goal("At the start", at(day, QTime(0, 0)));
    goal("At the end", at(day.addDays(1), QTime(0, 0)));
    goal("Only a target", std::nullopt)->setTargetDate(at(day, QTime(15, 0)));
    auto* odyssey
        = context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Due only"), std::nullopt);
    odyssey->setDueDate(at(day, QTime(10, 0)));
    const QList<CalendarEventItem> shown = items();
    EXPECT_EQ(titles(shown), (QStringList { "At the start", "Only a target" }));
    EXPECT_EQ(shown[1].endDate(), at(day, QTime(15, 0)));
}

TEST_F(TimelineDaysTest, OpenStepsShowForAnyParentInTheirFadedColour)
{
    LocalGoal* finished = goal("Finished", std::nullopt);
    finished->setStatus(QStringLiteral("done"));
    auto* open
        = context().create<LocalStep>(QUuid::createUuid(), finished->localId(), QStringLiteral("Open"), 0);
    open->setStartDate(at(day, QTime(10, 0)));
    auto* closed
        = context().create<LocalStep>(QUuid::createUuid(), finished->localId(), QStringLiteral("Closed"), 1);
    closed->setStartDate(at(day, QTime(11, 0)));
    closed->setCompleted(true);
    block(closed->localId(), "goal_step", QTime(12, 0), QTime(13, 0), 1, 1);
    auto* orphan = context().create<LocalTaskStep>(
        QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("Orphan"), 0);
    orphan->setStartDate(at(day, QTime(10, 0)));
    auto* event = context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Fair"), std::nullopt, std::nullopt, std::nullopt);
    auto* gone
        = context().create<LocalEventStep>(QUuid::createUuid(), event->localId(), QStringLiteral("Gone"), 0);
    gone->setStartDate(at(day, QTime(10, 0)));
    gone->setDeletedAt(now);
    const QList<CalendarEventItem> shown = items();
    ASSERT_EQ(titles(shown), QStringList { "Open" });
    EXPECT_EQ(shown[0].itemCase(), Case::goalStep);
    EXPECT_EQ(shown[0].originalId(), finished->localId());
    EXPECT_NEAR(shown[0].color().alphaF(), 0.7, 0.01);
    EXPECT_EQ(shown[0].displayTitle(), QStringLiteral("\u21B3 Open"));
}

TEST_F(TimelineDaysTest, AStepLastsItsTargetDurationOrAnHour)
{
    auto* task = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Move"), std::nullopt);
    const struct
    {
        std::optional<qint64> value;
        std::optional<QString> unit;
        QDateTime end;
    } cases[] = {
        { 90, QStringLiteral("Minutes"), at(day, QTime(11, 30)) },
        { 2, QStringLiteral("hours"), at(day, QTime(12, 0)) },
        { 2, QStringLiteral("weeks"), at(day, QTime(11, 0)) },
        { std::nullopt, QStringLiteral("minutes"), at(day, QTime(11, 0)) },
        // Two calendar days, whatever daylight saving does between.
        { 2, QStringLiteral("days"), at(day.addDays(2), QTime(10, 0)) },
    };
    for (const auto& c : cases) {
        auto* step = context().create<LocalTaskStep>(
            QUuid::createUuid(), task->localId(), QStringLiteral("Pack"), 0);
        step->setStartDate(at(day, QTime(10, 0)));
        step->setTargetDurationValue(c.value);
        step->setTargetDurationUnit(c.unit);
        const QList<CalendarEventItem> shown = items();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].endDate(), c.end) << c.unit->toStdString();
        context().remove(step);
    }
}

TEST_F(TimelineDaysTest, TheNightIsSplitAtMidnightOnlyWhenBedtimeComesBeforeIt)
{
    const struct
    {
        const char* wake;
        const char* bed;
        QList<std::pair<QDateTime, QDateTime>> spans;
    } cases[] = {
        { "07:00", "23:00",
            { { at(day, QTime(0, 0)), at(day, QTime(7, 0)) },
                { at(day, QTime(23, 0)), at(day.addDays(1), QTime(0, 0)) } } },
        { "09:00", "01:00", { { at(day, QTime(1, 0)), at(day, QTime(9, 0)) } } },
        { "08:00", "08:00", { { at(day, QTime(8, 0)), at(day, QTime(8, 0)) } } },
        { "seven", "23:00", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wake);
        defaults.set(QStringLiteral("profile.wakeTime"), QString::fromLatin1(c.wake));
        defaults.set(QStringLiteral("profile.bedTime"), QString::fromLatin1(c.bed));
        QList<std::pair<QDateTime, QDateTime>> spans;
        for (const CalendarEventItem& item : items()) {
            EXPECT_EQ(item.itemCase(), Case::sleepBlock);
            EXPECT_EQ(item.title(), QStringLiteral("Sleep"));
            spans.append({ item.startDate(), *item.endDate() });
        }
        EXPECT_EQ(spans, c.spans);
    }
}

TEST_F(TimelineDaysTest, SevenDaysAcrossASpringForwardKeepWallClockTimes)
{
    // 29 March 2026 is the spring-forward Sunday in Berlin.
    const QDate sunday(2026, 3, 29);
    for (int offset = -3; offset <= 3; ++offset)
        goal("Daily", at(sunday.addDays(offset), QTime(9, 0)));
    ASSERT_TRUE(context().save().ok());
    defaults.set(QStringLiteral("profile.unavailableBlocks"),
        QByteArray(R"([{"id":"6c1d1b8e-4d0b-4a59-9d38-1f0a4f4f7f01","label":"","startTime":"12:00",)"
                   R"("endTime":"13:00","days":[0]}])"));
    const QList<CalendarEventItem> shown
        = TimelineDays(context(), defaults, berlin).build(at(sunday, QTime(12, 0)));
    QList<QTime> goalTimes;
    QStringList periods;
    for (const CalendarEventItem& item : shown) {
        if (item.itemCase() == Case::goal)
            goalTimes.append(item.startDate().toTimeZone(berlin).time());
        else
            periods.append(
                item.title() + item.startDate().toTimeZone(berlin).toString(QStringLiteral(" ddd HH:mm")));
    }
    EXPECT_EQ(goalTimes, QList<QTime>(7, QTime(9, 0)));
    EXPECT_EQ(periods, QStringList { "Unavailable Sun 12:00" });
}

// A list of unavailable periods that cannot be read (a newer device's form,
// a period without its days) leaves the periods read before on the panel; a
// readable one, the empty list included, replaces them, and a removed one
// (the account signed out) leaves none.
TEST_F(TimelineDaysTest, AnUnreadablePeriodListKeepsThePeriodsReadBefore)
{
    const TimelineDays days(context(), defaults, berlin);
    const auto periods = [&] {
        QStringList shown;
        for (const CalendarEventItem& item : days.itemsOfDay(at(day, QTime(12, 0))))
            if (item.itemCase() == Case::unavailableBlock)
                shown.append(item.title());
        return shown;
    };
    expectTheLastReadablePeriodsShown(defaults, periods);
}

// The days read only what lies in them, yet a record dated far away still
// shows by its block or its step there, whatever the parent's state; the
// week's first and last days count, the days beyond them do not.
TEST_F(TimelineDaysTest, RecordsDatedFarAwayShowByWhatLiesInTheDays)
{
    const QDateTime far = at(day.addYears(1), QTime(9, 0));
    LocalGoal* later = goal("Later goal", far);
    block(later->localId(), "goal", QTime(9, 0), QTime(10, 0), 1, 1);
    LocalGoal* removed = goal("Removed goal", far.addYears(-2));
    removed->setDeletedAt(now);
    auto* open
        = context().create<LocalStep>(QUuid::createUuid(), removed->localId(), QStringLiteral("Open"), 0);
    open->setStartDate(at(day, QTime(11, 0)));
    auto* task = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Task"), std::nullopt);
    task->setStartDate(far);
    auto* blocked
        = context().create<LocalTaskStep>(QUuid::createUuid(), task->localId(), QStringLiteral("Blocked"), 0);
    blocked->setStartDate(far);
    task->setSteps({ blocked });
    block(blocked->localId(), "task_step", QTime(13, 0), QTime(14, 0), 1, 2);
    auto* trip = context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Trip"), std::nullopt);
    trip->setStartDate(far);
    block(trip->localId(), "odyssey", QTime(15, 0), QTime(16, 0), 1, 1);
    goal("First day", at(day.addDays(-3), QTime(0, 0)));
    goal("Last day", at(day.addDays(3), QTime(23, 59)));
    goal("Day after", at(day.addDays(4), QTime(0, 0)));
    goal("Day before", at(day.addDays(-4), QTime(23, 59)));
    for (int i = 0; i < 30; ++i)
        goal("Past", far.addYears(-3).addDays(i));
    ASSERT_TRUE(context().save().ok());
    QStringList week;
    for (const CalendarEventItem& item :
        TimelineDays(context(), defaults, berlin).build(at(day, QTime(12, 0))))
        if (!item.isPeriod())
            week.append(item.title());
    EXPECT_EQ(week,
        (QStringList { "First day", "Later goal (1/1)", "Open", "Blocked (1/2)", "Trip (1/1)", "Last day" }));
}

TEST(TimelineDaysOrder, ItemsGoByStartAndEqualStartsKeepTheirOrder)
{
    // Orders that make one long cycle, several short ones, items already in
    // place and ties; an invalid start comes first, as dates order it.
    const struct
    {
        QList<int> hours; // -1: no start
        QStringList order;
    } cases[] = {
        { { 5, 1, 2, 3, 4 }, { "1", "2", "3", "4", "0" } },
        { { 2, 1, 4, 3, 6, 5 }, { "1", "0", "3", "2", "5", "4" } },
        { { 1, 3, 3, 0, 3, 2 }, { "3", "0", "5", "1", "2", "4" } },
        { { 1, 2, 3 }, { "0", "1", "2" } },
        { { 9, -1, 9, 0 }, { "1", "3", "0", "2" } },
        { {}, {} },
    };
    for (const auto& c : cases) {
        QList<CalendarEventItem> items;
        for (qsizetype i = 0; i < c.hours.size(); ++i) {
            const QDateTime start = c.hours[i] < 0 ? QDateTime() : at(day, QTime(c.hours[i], 0));
            items.append(CalendarEventItem::goal({ QUuid::createUuid(), QString::number(i), start,
                start.addSecs(600), QColor(Qt::red), std::nullopt, {}, false, false, QUuid::createUuid() }));
        }
        TimelineDays::sortByStart(items);
        QStringList order;
        for (const CalendarEventItem& item : items)
            order.append(item.title());
        EXPECT_EQ(order, c.order) << c.hours.size() << " items";
    }
}

} // namespace
