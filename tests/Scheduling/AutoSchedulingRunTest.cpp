#include "SchedulingTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Scheduling/AutoScheduler.h"

#include <memory>
#include <vector>

// One run over tasks and goals: who takes part, in which order, and where each lands.
namespace {

using namespace SchedulingTest;

class AutoSchedulingRun : public SchedulingFixture
{
protected:
    void SetUp() override
    {
        SchedulingFixture::SetUp();
        Clock::setNow(runClock);
        preferences.wakeTime = QStringLiteral("8:00");
        preferences.bedTime = QStringLiteral("18:00");
    }

    LocalTask* task(const QString& title, std::optional<qint64> priority = std::nullopt)
    {
        tasks.push_back(std::make_unique<LocalTask>(QUuid::createUuid(), title, std::nullopt));
        tasks.back()->setPriority(priority);
        return tasks.back().get();
    }

    LocalGoal* goal(const QString& title, std::optional<qint64> priority = std::nullopt)
    {
        goals.push_back(std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
        goals.back()->setPriority(priority);
        return goals.back().get();
    }

    QList<ScheduledResult> run(const QList<LocalTask*>& taskList, const QList<LocalGoal*>& goalList,
        const QList<CalendarEventItem>& existing = {}, qint64 daysAhead = 7)
    {
        return AutoScheduler(preferences, berlin).schedule(taskList, goalList, existing, runClock, daysAhead);
    }

    // Sunday evening: the week ahead starts on Monday morning.
    const QDateTime runClock = at(2026, 3, 1, 20, 0);
    AutoSchedulingPreferences preferences;
    std::vector<std::unique_ptr<LocalTask>> tasks;
    std::vector<std::unique_ptr<LocalGoal>> goals;
};

// Monday's day filled but for the given free stretches, so the tables can say where things land.
QList<CalendarEventItem> mondayFreeAt(const QList<std::pair<QDateTime, QDateTime>>& free)
{
    QList<CalendarEventItem> items;
    QDateTime cursor = at(2026, 3, 2, 8, 0);
    for (const auto& [from, to] : free) {
        items.append(busy(cursor, from));
        cursor = to;
    }
    items.append(busy(cursor, at(2026, 3, 2, 18, 0)));
    // The rest of the week is taken.
    for (int day = 3; day <= 6; ++day)
        items.append(busy(at(2026, 3, day, 8, 0), at(2026, 3, day, 18, 0)));
    return items;
}

TEST_F(AutoSchedulingRun, DisabledSchedulerOnlySaysSo)
{
    preferences.isEnabled = false;
    EXPECT_TRUE(run({ task(QStringLiteral("a")) }, { goal(QStringLiteral("b")) }).isEmpty());
    EXPECT_EQ(lines, QStringList { "AutoScheduler - DISABLED" });
}

TEST_F(AutoSchedulingRun, EmptyListsLogTheCountsOnly)
{
    EXPECT_TRUE(run({}, {}).isEmpty());
    EXPECT_EQ(lines,
        QStringList({
            "AutoScheduler - Starting scheduling at 2026-03-01 19:00:00 +0000",
            "AutoScheduler - Received 0 tasks, 0 goals",
            "AutoScheduler - After filtering: 0 tasks, 0 goals to schedule",
        }));
}

TEST_F(AutoSchedulingRun, OnlyItemsWithoutOrWithAPassedStartTakePart)
{
    LocalTask* noStart = task(QStringLiteral("no start"));
    LocalTask* justPast = task(QStringLiteral("just past"));
    justPast->setStartDate(runClock.addSecs(-1));
    LocalTask* now = task(QStringLiteral("now"));
    now->setStartDate(runClock);
    LocalGoal* future = goal(QStringLiteral("future"));
    future->setStartDate(runClock.addDays(1));

    const QList<ScheduledResult> results = run({ noStart, justPast, now }, { future });
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].item, noStart);
    EXPECT_EQ(results[1].item, justPast);
    EXPECT_EQ(linesStartingWith(QStringLiteral("AutoScheduler - Task '")),
        QStringList({
            "AutoScheduler - Task 'no start': no startDate - INCLUDE",
            "AutoScheduler - Task 'just past': startDate=2026-03-01 18:59:59 +0000, isPast=true",
            "AutoScheduler - Task 'now': startDate=2026-03-01 19:00:00 +0000, isPast=false",
        }));
    EXPECT_EQ(linesStartingWith(QStringLiteral("AutoScheduler - Goal 'future': startDate")),
        QStringList { "AutoScheduler - Goal 'future': startDate=2026-03-02 19:00:00 +0000, isPast=false" });
    EXPECT_TRUE(lines.contains("AutoScheduler - After filtering: 2 tasks, 0 goals to schedule"));
}

TEST_F(AutoSchedulingRun, TasksGoFirstInPriorityOrderThenGoals)
{
    LocalTask* three = task(QStringLiteral("three"), 3);
    LocalTask* none = task(QStringLiteral("none"));
    LocalTask* one = task(QStringLiteral("one"), 1);
    LocalTask* alsoOne = task(QStringLiteral("also one"), 1);
    LocalTask* five = task(QStringLiteral("five"), 5);
    LocalGoal* urgentGoal = goal(QStringLiteral("urgent goal"), 1);
    // Two weeks of free weekdays: room for everyone.
    const QList<ScheduledResult> results = run({ three, none, one, alsoOne, five }, { urgentGoal }, {}, 14);
    QList<SchedulableItem*> order;
    for (const ScheduledResult& result : results)
        order.append(result.item);
    EXPECT_EQ(order, (QList<SchedulableItem*> { one, alsoOne, three, none, five, urgentGoal }));
}

TEST_F(AutoSchedulingRun, AStartTakenEarlierInTheRunIsNotTakenAgain)
{
    // Two free hours on Monday, the morning one scoring best for both tasks.
    const auto existing = mondayFreeAt({ { at(2026, 3, 2, 9, 0), at(2026, 3, 2, 10, 0) },
        { at(2026, 3, 2, 14, 0), at(2026, 3, 2, 15, 0) } });
    LocalTask* first = task(QStringLiteral("first"), 2);
    LocalTask* second = task(QStringLiteral("second"), 2);
    LocalTask* third = task(QStringLiteral("third"), 2);
    const QList<ScheduledResult> results = run({ first, second, third }, {}, existing);
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].item, first);
    EXPECT_EQ(local(results[0].timeSlot.startTime), "2026-03-02 09:00");
    EXPECT_EQ(results[1].item, second);
    EXPECT_EQ(local(results[1].timeSlot.startTime), "2026-03-02 14:00");
    // The third task finds nothing left, and no line names it.
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("third")) && !line.contains(QStringLiteral("INCLUDE")))
            << line.toStdString();
}

TEST_F(AutoSchedulingRun, GoalLinesTellTheSearchAndTheChoice)
{
    const auto existing = mondayFreeAt({ { at(2026, 3, 2, 9, 0), at(2026, 3, 2, 11, 0) } });
    LocalGoal* placed = goal(QStringLiteral("placed"), 2);
    placed->setTargetDate(at(2026, 3, 2, 12, 0));
    placed->setTimeOfDayType(QStringLiteral("morning"));
    LocalGoal* unplaced = goal(QStringLiteral("unplaced"));
    const QList<ScheduledResult> results = run({}, { placed, unplaced }, existing);

    ASSERT_EQ(results.size(), 1);
    const TimeSlot& slot = results[0].timeSlot;
    EXPECT_EQ(results[0].item, placed);
    EXPECT_TRUE(results[0].isAutoScheduled);
    EXPECT_EQ(local(slot.startTime), "2026-03-02 09:00");
    EXPECT_EQ(local(slot.endTime), "2026-03-02 10:15");
    // Morning match, a 120-minute slot for 60 minutes, urgent and tomorrow.
    EXPECT_EQ(slot.score, 200 + 0 + 25);

    EXPECT_EQ(linesStartingWith(QStringLiteral("AutoScheduler - Goal 'placed': targetDate")),
        QStringList {
            "AutoScheduler - Goal 'placed': targetDate=2026-03-02 11:00:00 +0000, searchEndDate=2026-03-02 "
            "22:59:59 +0000, timeOfDay=morning" });
    EXPECT_TRUE(lines.contains("AutoScheduler - Found 1 slots for 'placed'"));
    EXPECT_TRUE(lines.contains(
        "AutoScheduler - Scheduled 'placed' at 2026-03-02 08:00:00 +0000 (hour: 9, score: 225.0)"));
    EXPECT_TRUE(lines.contains(
        "AutoScheduler - Goal 'unplaced': no targetDate, searchEndDate=2026-03-08 19:00:00 +0000, "
        "timeOfDay=none"));
    EXPECT_TRUE(lines.contains("AutoScheduler - Found 1 slots for 'unplaced'"));
    EXPECT_TRUE(lines.contains("AutoScheduler - Could not find suitable slot for 'unplaced'"));

    // The goal's own lines come in their order around the search and the choice.
    const qsizetype searchEnd = lines.indexOf("AutoScheduler - Goal 'placed': targetDate=2026-03-02 11:00:00 "
                                              "+0000, searchEndDate=2026-03-02 22:59:59 +0000, "
                                              "timeOfDay=morning");
    const qsizetype total = lines.indexOf("AutoScheduler - Total slots found: 1", searchEnd);
    const qsizetype found = lines.indexOf("AutoScheduler - Found 1 slots for 'placed'");
    const qsizetype scored
        = lines.indexOf("  Slot at 2026-03-02 08:00:00 +0000 (hour 9): MATCHES 'morning' - score bonus +100");
    const qsizetype scheduled = lines.indexOf(
        "AutoScheduler - Scheduled 'placed' at 2026-03-02 08:00:00 +0000 (hour: 9, score: 225.0)");
    EXPECT_LT(searchEnd, total);
    EXPECT_LT(total, found);
    EXPECT_LT(found, scored);
    EXPECT_LT(scored, scheduled);
}

TEST_F(AutoSchedulingRun, SearchRangesFollowTargetDatesAndDaysAhead)
{
    // The whole week is free: where a goal may land shows where its search ended.
    const struct
    {
        const char* name;
        std::optional<QDateTime> targetDate;
        qint64 daysAhead;
        std::optional<QString> expectedStart;
    } cases[] = {
        { "target date today ends the search tonight", at(2026, 3, 1, 9, 0), 7, std::nullopt },
        { "target date Tuesday allows Monday and Tuesday", at(2026, 3, 3, 7, 0), 7, "2026-03-02 08:00" },
        { "target date before the search start", at(2026, 2, 20, 9, 0), 7, std::nullopt },
        { "no target date and no days ahead", std::nullopt, 0, std::nullopt },
        { "no target date, one day ahead", std::nullopt, 1, "2026-03-02 08:00" },
    };
    for (const auto& c : cases) {
        LocalGoal* item = goal(QString::fromLatin1(c.name), 2);
        item->setTargetDate(c.targetDate);
        const QList<ScheduledResult> results = run({}, { item }, {}, c.daysAhead);
        if (!c.expectedStart) {
            EXPECT_TRUE(results.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(results.size(), 1) << c.name;
        EXPECT_EQ(local(results[0].timeSlot.startTime), *c.expectedStart) << c.name;
    }
    EXPECT_TRUE(
        lines.contains("AutoScheduler - Goal 'target date today ends the search tonight': "
                       "targetDate=2026-03-01 08:00:00 +0000, searchEndDate=2026-03-01 22:59:59 +0000, "
                       "timeOfDay=none"));
    EXPECT_TRUE(lines.contains("AutoScheduler - Goal 'no target date and no days ahead': no targetDate, "
                               "searchEndDate=2026-03-01 19:00:00 +0000, timeOfDay=none"));
}

TEST_F(AutoSchedulingRun, ResultsAreTheChosenSlotsUnchanged)
{
    LocalTask* item = task(QStringLiteral("a"), 4);
    const QList<ScheduledResult> results = run({ item }, {});
    ASSERT_EQ(results.size(), 1);
    Log::setSink([](const QString&) {});
    const auto again
        = AutoScheduler(preferences, berlin)
              .findBestSlot(*item,
                  AutoScheduler(preferences, berlin).findAvailableSlots(runClock, runClock.addDays(7), {}));
    ASSERT_TRUE(again);
    EXPECT_EQ(results[0].timeSlot.startTime, again->startTime);
    EXPECT_EQ(results[0].timeSlot.endTime, again->endTime);
    EXPECT_EQ(results[0].timeSlot.score, again->score);
    EXPECT_NE(results[0].timeSlot.id, again->id);
}

TEST_F(AutoSchedulingRun, TitlesAreWrittenAsStored)
{
    LocalGoal* item = goal(QStringLiteral("50%1 'off' %2"));
    item->setStartDate(runClock.addSecs(3600));
    (void)run({}, { item });
    EXPECT_TRUE(lines.contains(
        "AutoScheduler - Goal '50%1 'off' %2': startDate=2026-03-01 20:00:00 +0000, isPast=false"));
}

} // namespace
