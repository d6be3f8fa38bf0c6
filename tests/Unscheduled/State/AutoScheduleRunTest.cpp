#include "Sync/SyncTestSupport.h"
#include "UnscheduledFixture.h"

#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Unscheduled/State/AutoScheduleRun.h"

#include <QRandomGenerator>

namespace {

class AutoScheduleRunTest : public UnscheduledFixture
{
protected:
    AutoScheduleRun::Outcome run()
    {
        save();
        return AutoScheduleRun::run(writer(), CalendarSources::fetch(context()), settings, now);
    }

    QList<CalendarEventItem> busy()
    {
        return AutoScheduleRun::busyItems(CalendarSources::fetch(context()), settings, context(), now);
    }
};

TEST_F(AutoScheduleRunTest, APlacedItemEndsAfterItsOwnLengthOrTheDefault)
{
    settings.set(QStringLiteral("calendar.defaultTaskDurationMinutes"), 45);
    struct Case
    {
        const char* name;
        std::optional<qint64> value;
        std::optional<QString> unit;
        std::optional<qint64> seconds;
    };
    const Case cases[] = {
        { "hours written with a capital", 2, QStringLiteral("Hours"), 7200 },
        { "a day is the same time tomorrow", 1, QStringLiteral("days"), 86400 },
        { "no length takes the default", std::nullopt, std::nullopt, 45 * 60 },
        { "zero takes the default", 0, QStringLiteral("minutes"), 45 * 60 },
        { "an unknown unit leaves no end", 3, QStringLiteral("weeks"), std::nullopt },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        LocalTask* item = task(QString::fromLatin1(row.name));
        item->setTargetDurationValue(row.value);
        item->setTargetDurationUnit(row.unit);
        const AutoScheduleRun::Outcome outcome = run();
        ASSERT_EQ(outcome.changes.size(), 1);
        ASSERT_TRUE(item->startDate());
        EXPECT_TRUE(item->isAutoScheduled());
        EXPECT_TRUE(item->pending());
        if (row.seconds)
            EXPECT_EQ(item->startDate()->secsTo(*item->targetDate()), *row.seconds);
        else
            EXPECT_FALSE(item->targetDate());
        context().remove(item);
    }
}

TEST_F(AutoScheduleRunTest, AGoalIsPlacedAndItsFormerEmptyDatesAreRecorded)
{
    LocalGoal* learn = goal(QStringLiteral("Learn"));
    const LogCapture log;
    const AutoScheduleRun::Outcome outcome = run();
    EXPECT_EQ(outcome.scheduledCount, 1);
    ASSERT_EQ(outcome.changes.size(), 1);
    EXPECT_EQ(outcome.changes[0].type, u"goal");
    EXPECT_FALSE(outcome.changes[0].originalStartDate);
    EXPECT_FALSE(outcome.changes[0].originalTargetDate);
    EXPECT_EQ(outcome.changes[0].writtenStartDate, learn->startDate());
    EXPECT_TRUE(learn->isAutoScheduled());
    EXPECT_TRUE(learn->pending());
    const QDateTime placed = learn->startDate()->toLocalTime();
    EXPECT_TRUE(
        log.lines().contains(QStringLiteral("Auto-Scheduled Goal: Learn, Time: %1, Hour: %2, Minute: %3")
                                 .arg(dateDescription(*learn->startDate()))
                                 .arg(placed.time().hour())
                                 .arg(placed.time().minute())))
        << log.lines().join(u'\n').toStdString();
}

TEST_F(AutoScheduleRunTest, SleepAndUnavailableBlocksAreTakenTime)
{
    settings.set(QStringLiteral("profile.wakeTime"), QStringLiteral("07:30"));
    settings.set(QStringLiteral("profile.bedTime"), QStringLiteral("23:00"));
    HabitUnavailableBlock school;
    school.label = QString();
    school.startTime = QStringLiteral("15:00");
    school.endTime = QStringLiteral("16:00");
    school.days = { 1, 2, 3, 4, 5 };
    settings.set(QStringLiteral("profile.unavailableBlocks"), HabitUnavailableBlock::encodeList({ school }));
    QStringList sleep;
    QStringList unavailable;
    for (const CalendarEventItem& item : busy()) {
        const QString span = item.startDate().toString(u"ddd HH:mm") + u'-'
            + item.endDate().value_or(QDateTime()).toString(u"HH:mm");
        if (item.itemCase() == CalendarEventItem::Case::sleepBlock)
            sleep.append(span);
        else if (item.itemCase() == CalendarEventItem::Case::unavailableBlock)
            unavailable.append(item.title() + u' ' + span);
    }
    EXPECT_EQ(sleep.size(), 16) << "a night's two ends on each of the eight days";
    EXPECT_TRUE(sleep.contains(u"Wed 00:00-07:30"));
    EXPECT_TRUE(sleep.contains(u"Wed 23:00-23:59"));
    EXPECT_EQ(unavailable.size(), 6) << "weekdays of the eight days from Wednesday to next Wednesday";
    EXPECT_TRUE(unavailable.contains(u"Unavailable Fri 15:00-16:00"));
}

// What the week holds beyond the night and the blocks: the dated goals, tasks,
// events and appointments; a habit, a reminder or an odyssey leaves its time free.
TEST_F(AutoScheduleRunTest, OnlyDatedGoalsTasksEventsAndAppointmentsTakeTime)
{
    LocalEvent* meeting = event(QStringLiteral("Meeting"));
    meeting->setStartDate(berlin(11, 10));
    meeting->setTargetDate(berlin(11, 11));
    LocalTask* report = task(QStringLiteral("Report"));
    report->setStartDate(berlin(12, 9));
    report->setTargetDate(berlin(12, 10));
    context().create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call"), berlin(11, 14), std::nullopt, std::nullopt);
    auto* trip = context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Trip"), std::nullopt);
    trip->setStartDate(berlin(11, 9));
    trip->setDueDate(berlin(11, 12));
    auto* stretch = context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    stretch->setStartDate(berlin(1, 0));
    save();
    QStringList taken;
    for (const CalendarEventItem& item : busy())
        if (!item.isPeriod())
            taken.append(item.title());
    taken.sort();
    EXPECT_EQ(taken, QStringList({ "Meeting", "Report" }));
}

// A bed time after midnight must not make the whole day sleep.
TEST_F(AutoScheduleRunTest, ABedTimeAfterMidnightStillLeavesTheDayFree)
{
    settings.set(QStringLiteral("profile.wakeTime"), QStringLiteral("07:30"));
    settings.set(QStringLiteral("profile.bedTime"), QStringLiteral("01:00"));
    task(QStringLiteral("Write"));
    EXPECT_EQ(run().scheduledCount, 1);
}

TEST_F(AutoScheduleRunTest, ARunThatPlacesNothingWritesNothing)
{
    settings.set(QStringLiteral("calendar.autoScheduleEnabled"), false);
    LocalTask* item = task(QStringLiteral("Write"));
    const AutoScheduleRun::Outcome outcome = run();
    EXPECT_EQ(outcome.scheduledCount, 0);
    EXPECT_TRUE(outcome.changes.isEmpty());
    EXPECT_FALSE(item->startDate());
}

TEST_F(AutoScheduleRunTest, UndoPutsBackOnlyWhatIsStillAsTheRunLeftIt)
{
    LocalTask* kept = task(QStringLiteral("Kept"));
    LocalTask* moved = task(QStringLiteral("Moved"));
    LocalGoal* gone = goal(QStringLiteral("Gone"));
    const AutoScheduleRun::Outcome outcome = run();
    ASSERT_EQ(outcome.changes.size(), 3);
    moved->setStartDate(berlin(20, 9));
    gone->setDeletedAt(now);
    save();
    EXPECT_EQ(AutoScheduleRun::undo(writer(), outcome.changes).restored, 1);
    EXPECT_FALSE(kept->startDate());
    EXPECT_FALSE(kept->targetDate());
    EXPECT_FALSE(kept->isAutoScheduled());
    EXPECT_EQ(moved->startDate(), berlin(20, 9)) << "the user's own move stays";
    EXPECT_TRUE(moved->isAutoScheduled());
}

// Whatever the week holds, no placement lands on a calendar item or on
// another placement, and every start lies in the coming seven days.
TEST_F(AutoScheduleRunTest, PlacementsNeverOverlapTheCalendarOrEachOther)
{
    settings.set(QStringLiteral("profile.wakeTime"), QStringLiteral("07:00"));
    settings.set(QStringLiteral("profile.bedTime"), QStringLiteral("22:00"));
    for (quint32 seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        for (int i = 0; i < 12; ++i) {
            LocalEvent* busyEvent = event(QStringLiteral("Meeting %1").arg(i));
            const QDateTime start
                = berlin(10 + random.bounded(7), 7 + random.bounded(14), 15 * random.bounded(4));
            busyEvent->setStartDate(start);
            busyEvent->setTargetDate(start.addSecs(60 * (30 + 15 * random.bounded(6))));
        }
        LocalTask* withStep = task(QStringLiteral("Dated step holder"));
        withStep->setStartDate(berlin(30, 9));
        taskStep(*withStep, QStringLiteral("Step"))->setStartDate(berlin(11, 13));
        QList<LocalTask*> placed;
        for (int i = 0; i < 10; ++i) {
            LocalTask* item = task(QStringLiteral("Task %1").arg(i));
            item->setTargetDurationValue(30 + 15 * random.bounded(4));
            item->setTargetDurationUnit(QStringLiteral("minutes"));
            placed.append(item);
        }
        save();
        const QList<CalendarEventItem> taken = busy();
        run();
        QList<std::pair<QDateTime, QDateTime>> spans;
        for (LocalTask* item : placed) {
            if (!item->startDate())
                continue;
            const QDateTime start = *item->startDate();
            const QDateTime end = *item->targetDate();
            EXPECT_GE(start, now);
            EXPECT_LT(start, now.addDays(7));
            for (const CalendarEventItem& other : taken) {
                if (other.endDate()) {
                    EXPECT_FALSE(start < *other.endDate() && other.startDate() < end)
                        << item->title().toStdString() << " on " << other.title().toStdString();
                }
            }
            for (const auto& [otherStart, otherEnd] : spans)
                EXPECT_FALSE(start < otherEnd && otherStart < end) << item->title().toStdString();
            spans.append({ start, end });
        }
        EXPECT_FALSE(spans.isEmpty());
        for (LocalTask* item : placed)
            item->setDeletedAt(now);
        save();
    }
}

} // namespace
