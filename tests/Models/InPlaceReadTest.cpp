#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"

#include <gtest/gtest.h>

#include <optional>

// The calendar's and the unscheduled list's tests of every record read the
// fields where they are stored; they must answer as the copying accessors do,
// for both position lists (goals and tasks, events and appointments).
namespace {

const QTimeZone berlin("Europe/Berlin");

struct DatesCase
{
    const char* name;
    std::optional<QDateTime> start;
    std::optional<QDateTime> target;
    // The instant the record is placed at: its start, else its target.
    std::optional<qint64> msecs;
};

const QDateTime morning(QDate(2026, 3, 29), QTime(9, 30), berlin);
const QDateTime evening(QDate(2026, 3, 29), QTime(21, 0), berlin);

const DatesCase datesCases[] = {
    { "Neither", std::nullopt, std::nullopt, std::nullopt },
    { "StartOnly", morning, std::nullopt, morning.toMSecsSinceEpoch() },
    { "TargetOnly", std::nullopt, evening, evening.toMSecsSinceEpoch() },
    { "StartBeforeTarget", morning, evening, morning.toMSecsSinceEpoch() },
};

template <typename Record, typename Step>
void expectDatesAndSteps(Record& record, Step& step)
{
    for (const DatesCase& c : datesCases) {
        record.setStartDate(c.start);
        record.setTargetDate(c.target);
        EXPECT_EQ(record.hasStartOrTargetDate(), record.startDate() || record.targetDate()) << c.name;
        EXPECT_EQ(record.hasStartOrTargetDate(), c.msecs.has_value()) << c.name;
        EXPECT_EQ(record.startOrTargetMsecs(), c.msecs) << c.name;
    }
    EXPECT_FALSE(record.hasSteps());
    record.setSteps({ &step });
    EXPECT_TRUE(record.hasSteps());
    record.setSteps({});
    EXPECT_FALSE(record.hasSteps());
}

TEST(InPlaceReadTest, TaskDatesAndStepsReadAsTheirAccessors)
{
    LocalTask task(QUuid::createUuid(), QStringLiteral("Task"), std::nullopt);
    LocalTaskStep step(QUuid::createUuid(), task.localId(), QStringLiteral("Step"), 0);
    expectDatesAndSteps(task, step);
}

TEST(InPlaceReadTest, EventDatesAndStepsReadAsTheirAccessors)
{
    LocalEvent event(QUuid::createUuid(), QStringLiteral("Event"), std::nullopt, std::nullopt, std::nullopt);
    LocalEventStep step(QUuid::createUuid(), event.localId(), QStringLiteral("Step"), 0);
    expectDatesAndSteps(event, step);
}

} // namespace
