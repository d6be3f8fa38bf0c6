#include "UnscheduledFixture.h"

#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Scheduling/AutoScheduler.h"
#include "Veyrune/Unscheduled/State/AutoScheduleRun.h"
#include "Veyrune/Unscheduled/State/UnscheduledCollection.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

// The panel reads only the records it can list, yet lists and places exactly
// what it did when it read every record of the store.
namespace {

class ListedSourcesTest;

struct Store
{
    const char* name;
    std::function<void(ListedSourcesTest&)> fill;
};

void PrintTo(const Store& store, std::ostream* out)
{
    *out << store.name;
}

class ListedSourcesTest : public UnscheduledFixture, public testing::WithParamInterface<Store>
{
public:
    using StoreFixture::context;
    using UnscheduledFixture::berlin;
    using UnscheduledFixture::block;
    using UnscheduledFixture::event;
    using UnscheduledFixture::goal;
    using UnscheduledFixture::goalStep;
    using UnscheduledFixture::now;
    using UnscheduledFixture::settings;
    using UnscheduledFixture::stepOf;
    using UnscheduledFixture::task;
    using UnscheduledFixture::taskStep;

    LocalAppointment* appointment(const QString& title)
    {
        return context().create<LocalAppointment>(
            QUuid::createUuid(), title, std::nullopt, std::nullopt, std::nullopt);
    }
    LocalEventStep* eventStep(LocalEvent& parent, const QString& title)
    {
        return stepOf<LocalEventStep>(parent, title);
    }
    LocalAppointmentStep* appointmentStep(LocalAppointment& parent, const QString& title)
    {
        return stepOf<LocalAppointmentStep>(parent, title);
    }
    // A block of `minutes` from `start`, named by `type`.
    void blockAt(const QUuid& entity, const QString& type, const QDateTime& start, int minutes)
    {
        context().create<LocalTimeBlock>(
            QUuid::createUuid(), entity, type, start, start.addSecs(minutes * 60), 1, 1, now, false);
    }
    // Many open tasks of one length and priority, and as many dated ones.
    void manyTasks(int count)
    {
        for (int i = 0; i < count; ++i) {
            LocalTask* open = task(QStringLiteral("Open %1").arg(i));
            open->setPriority(1 + i % 5);
            open->setTargetDurationValue(30 + 15 * (i % 4));
            open->setTargetDurationUnit(QStringLiteral("minutes"));
            open->setUpdatedAt(now.addSecs(-60 * (i % 7)));
            task(QStringLiteral("Dated %1").arg(i))->setStartDate(now.addDays(30 + i));
        }
    }

    // Each item's kind, title, start and end, in the order given.
    static std::vector<std::string> spans(const QList<CalendarEventItem>& items)
    {
        std::vector<std::string> named;
        for (const CalendarEventItem& item : items)
            named.push_back(QStringLiteral("%1 %2 %3 %4")
                                .arg(int(item.itemCase()))
                                .arg(item.title(), item.startDate().toString(Qt::ISODate),
                                    item.endDate().value_or(QDateTime()).toString(Qt::ISODate))
                                .toStdString());
        return named;
    }

    static QStringList keys(const QList<UnscheduledItem>& items)
    {
        QStringList named;
        for (const UnscheduledItem& item : items)
            named.append(
                QStringLiteral("%1 %2 %3").arg(int(item.kind())).arg(item.title(), item.id().toString()));
        return named;
    }

    // What Auto-Schedule All placed when the whole store was read: each placed
    // item's id and start.
    QHash<QUuid, QDateTime> placedFromTheWholeStore()
    {
        const CalendarSources whole = CalendarSources::fetch(context());
        const UnscheduledCollection::BlockedRecords blocked(whole.timeBlocks);
        QList<LocalTask*> tasks;
        for (LocalTask* record : whole.tasks)
            if (UnscheduledCollection::isUnscheduled(*record, blocked))
                tasks.append(record);
        QList<LocalGoal*> goals;
        for (LocalGoal* record : whole.goals)
            if (UnscheduledCollection::isUnscheduled(*record, blocked))
                goals.append(record);
        const QList<ScheduledResult> results
            = AutoScheduler(AutoSchedulingPreferences::fromSettings(settings))
                  .schedule(
                      tasks, goals, AutoScheduleRun::busyItems(whole, settings, context(), now), now, 7);
        QHash<QUuid, QDateTime> placed;
        for (const ScheduledResult& result : results) {
            if (auto* record = dynamic_cast<LocalTask*>(result.item))
                placed.insert(record->localId(), result.timeSlot.startTime);
            else if (auto* record = dynamic_cast<LocalGoal*>(result.item))
                placed.insert(record->localId(), result.timeSlot.startTime);
        }
        return placed;
    }

    QHash<QUuid, QDateTime> autoScheduled()
    {
        QHash<QUuid, QDateTime> placed;
        const QList<LocalTask*> tasks = context().fetch<LocalTask>().value();
        for (const LocalTask* record : tasks)
            if (record->isAutoScheduled())
                placed.insert(record->localId(), record->startDate().value_or(QDateTime()));
        const QList<LocalGoal*> goals = context().fetch<LocalGoal>().value();
        for (const LocalGoal* record : goals)
            if (record->isAutoScheduled())
                placed.insert(record->localId(), record->startDate().value_or(QDateTime()));
        return placed;
    }
};

TEST_P(ListedSourcesTest, ThePanelListsWhatTheWholeStoreListed)
{
    GetParam().fill(*this);
    save();
    const CalendarSources listed = UnscheduledCollection::listedSources(context());
    const CalendarSources whole = CalendarSources::fetch(context());
    for (UnscheduledSort sort : UnscheduledCollection::sorts()) {
        SCOPED_TRACE(UnscheduledCollection::label(sort).toStdString());
        const QStringList expected = keys(UnscheduledCollection::unscheduledItems(whole, sort));
        EXPECT_EQ(keys(UnscheduledCollection::unscheduledItems(listed, sort)), expected);
    }
    // Only what can be listed is read: no record with a start or a target and no open undated step.
    for (const LocalTask* record : listed.tasks)
        EXPECT_FALSE(record->title().startsWith(u"Dated")) << record->title().toStdString();
}

TEST_P(ListedSourcesTest, AutoScheduleAllPlacesWhatItPlacedFromTheWholeStore)
{
    GetParam().fill(*this);
    save();
    const QHash<QUuid, QDateTime> expected = placedFromTheWholeStore();
    UnscheduledPanelState panel(context(), settings);
    panel.refresh();
    panel.autoScheduleAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isAutoScheduling(); }, 10'000));
    EXPECT_EQ(autoScheduled(), expected);
    EXPECT_EQ(panel.scheduledCount(), expected.size());
    if (expected.isEmpty())
        return;
    // The undo reads what the run placed, now dated and so no longer listed.
    EXPECT_TRUE(panel.canUndo());
    panel.undoAutoScheduling();
    EXPECT_TRUE(autoScheduled().isEmpty());
}

// The taken time is read for the run's days alone, without the kinds and links that never take time,
// yet it is the time the whole store's calendar takes over those days.
TEST_P(ListedSourcesTest, TheTakenTimeIsTheWholeStoresOverTheRunsDays)
{
    GetParam().fill(*this);
    save();
    const std::vector<std::string> expected
        = spans(AutoScheduleRun::busyItems(CalendarSources::fetch(context()), settings, context(), now));
    // Wider than the run's days: the range read keeps more records, never fewer.
    const VisibleRange days { now.addDays(-2), now.addDays(10) };
    EXPECT_EQ(spans(AutoScheduleRun::busyItems(
                  CalendarSources::fetchTakenTime(context(), days), settings, context(), now)),
        expected);
}

const Store stores[] {
    { "UndatedOfEveryKindAmongDatedOnes",
        [](ListedSourcesTest& t) {
            t.task(QStringLiteral("Free task"));
            t.goal(QStringLiteral("Free goal"));
            t.event(QStringLiteral("Free event"));
            t.appointment(QStringLiteral("Free appointment"));
            t.task(QStringLiteral("Dated by start"))->setStartDate(t.berlin(11, 9));
            t.task(QStringLiteral("Dated by target"))->setTargetDate(t.berlin(12, 17));
            t.goal(QStringLiteral("Goal with a target"))->setTargetDate(t.berlin(11, 12));
            t.event(QStringLiteral("Event with a start"))->setStartDate(t.berlin(11, 14));
        } },
    { "ClosedAndDeletedRecordsStayOut",
        [](ListedSourcesTest& t) {
            t.task(QStringLiteral("Open"));
            t.task(QStringLiteral("Done in capitals"))->setStatus(QStringLiteral("DONE"));
            t.task(QStringLiteral("Completed"))->setCompletedAt(t.now);
            t.task(QStringLiteral("Deleted"))->setDeletedAt(t.now);
            t.goal(QStringLiteral("Complete"))->setStatus(QStringLiteral("complete"));
            t.event(QStringLiteral("Cancelled"))->setLifecycleStatus(QStringLiteral("Cancelled"));
            t.appointment(QStringLiteral("Completed appointment"))
                ->setLifecycleStatus(QStringLiteral("completed"));
            t.goal(QStringLiteral("Paused"))->setStatus(QStringLiteral("paused"));
        } },
    { "StepsOfDatedAndUndatedRecords",
        [](ListedSourcesTest& t) {
            LocalGoal* dated = t.goal(QStringLiteral("Dated goal"));
            dated->setTargetDate(t.berlin(20, 9));
            t.goalStep(*dated, QStringLiteral("Undated step"));
            t.goalStep(*dated, QStringLiteral("Completed step"))->setCompleted(true);
            t.goalStep(*dated, QStringLiteral("Started step"))->setStartDate(t.berlin(12, 9));
            LocalTask* undated = t.task(QStringLiteral("Task held back by a due step"));
            t.taskStep(*undated, QStringLiteral("Due step"))->setDueDate(t.berlin(15, 12));
            LocalTask* closed = t.task(QStringLiteral("Done task"));
            closed->setStatus(QStringLiteral("done"));
            t.taskStep(*closed, QStringLiteral("Step of a done task"));
            LocalEvent* party = t.event(QStringLiteral("Party"));
            party->setStartDate(t.berlin(13, 20));
            t.eventStep(*party, QStringLiteral("Buy drinks"));
            t.eventStep(*party, QStringLiteral("Deleted step"))->setDeletedAt(t.now);
            LocalAppointment* dentist = t.appointment(QStringLiteral("Dentist"));
            dentist->setStartDate(t.berlin(16, 8));
            t.appointmentStep(*dentist, QStringLiteral("Find the card"));
            LocalGoal* gone = t.goal(QStringLiteral("Deleted goal"));
            gone->setDeletedAt(t.now);
            t.goalStep(*gone, QStringLiteral("Step of a deleted goal"));
        } },
    { "BlocksKeepTheirRecordsOut",
        [](ListedSourcesTest& t) {
            t.block(t.task(QStringLiteral("Blocked task"))->localId(), QStringLiteral("TASK"));
            t.block(t.task(QStringLiteral("Task with a goal's block"))->localId(), QStringLiteral("goal"));
            t.block(t.goal(QStringLiteral("Blocked goal"))->localId(), QStringLiteral("Goal"));
            t.goal(QStringLiteral("Free goal"));
        } },
    { "EqualEditTimesAndPriorities",
        [](ListedSourcesTest& t) {
            for (int i = 0; i < 12; ++i) {
                LocalTask* same = t.task(QStringLiteral("Same %1").arg(i % 3));
                same->setUpdatedAt(t.now);
                same->setPriority(i % 2 == 0 ? std::optional<qint64>(2) : std::nullopt);
                LocalGoal* goal = t.goal(QStringLiteral("Goal %1").arg(i % 4));
                goal->setUpdatedAt(t.now.addSecs(-(i % 2)));
            }
        } },
    { "ABusyWeek",
        [](ListedSourcesTest& t) {
            t.manyTasks(40);
            for (int day = 10; day <= 17; ++day) {
                LocalEvent* meeting = t.event(QStringLiteral("Meeting %1").arg(day));
                meeting->setStartDate(t.berlin(day, 9));
                meeting->setTargetDate(t.berlin(day, 12));
            }
            LocalTask* weekly = t.task(QStringLiteral("Weekly review"));
            weekly->setStartDate(t.berlin(1, 13).addDays(-28));
            weekly->setTargetDate(t.berlin(1, 15).addDays(-28));
            weekly->setRepeatsEnabled(true);
            weekly->setRepeatsCount(1);
            weekly->setRepeatsPer(QStringLiteral("day"));
            LocalGoal* far = t.goal(QStringLiteral("Goal far away, worked on this week"));
            far->setTargetDate(t.berlin(1, 12).addYears(1));
            t.blockAt(far->localId(), QStringLiteral("goal"), t.berlin(11, 14), 120);
            LocalTask* blocked = t.task(QStringLiteral("Undated task with a block"));
            t.blockAt(blocked->localId(), QStringLiteral("task"), t.berlin(12, 13), 180);
            LocalGoal* open = t.goal(QStringLiteral("Open goal"));
            open->setTargetDurationValue(2);
            open->setTargetDurationUnit(QStringLiteral("hours"));
        } },
    { "KindsThatTakeNoTimeBesideOnesThatDo",
        [](ListedSourcesTest& t) {
            t.settings.set(QStringLiteral("calendar.habitAvoidConflicts"), true);
            auto* habit = t.context().create<LocalHabit>(
                QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
            habit->setStartDate(t.berlin(1, 11));
            t.context().create<LocalReminder>(QUuid::createUuid(), QStringLiteral("Call the bank"),
                t.berlin(11, 15), std::nullopt, QStringLiteral(""));
            auto* trip = t.context().create<LocalOdyssey>(
                QUuid::createUuid(), QStringLiteral("Trip"), QStringLiteral("Walk"));
            trip->setStartDate(t.berlin(12, 8));
            t.blockAt(trip->localId(), QStringLiteral("odyssey"), t.berlin(12, 9), 240);
            LocalTask* dated = t.task(QStringLiteral("Dated this week"));
            dated->setStartDate(t.berlin(11, 11));
            dated->setTargetDate(t.berlin(11, 13));
            t.task(QStringLiteral("Free task"))->setTargetDurationValue(45);
        } },
};

INSTANTIATE_TEST_SUITE_P(Stores, ListedSourcesTest, testing::ValuesIn(stores),
    [](const testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

} // namespace
