#include "UnscheduledFixture.h"

#include "Veyrune/Unscheduled/State/UnscheduledItem.h"

#include <limits>

namespace {

class UnscheduledItemTest : public UnscheduledFixture
{ };

TEST_F(UnscheduledItemTest, DurationsCountInMinutesWithADayOfEightHours)
{
    struct Case
    {
        const char* name;
        std::optional<qint64> value;
        std::optional<QString> unit;
        std::optional<qint64> minutes;
    };
    const Case cases[] = {
        { "two days", 2, QStringLiteral("days"), 960 },
        { "ninety minutes", 90, QStringLiteral("minutes"), 90 },
        { "hours in capitals", 2, QStringLiteral("HOURS"), 120 },
        { "weeks are no unit", 1, QStringLiteral("weeks"), std::nullopt },
        { "a value without a unit", 30, std::nullopt, std::nullopt },
        { "a unit without a value", std::nullopt, QStringLiteral("minutes"), std::nullopt },
        { "zero is no length", 0, QStringLiteral("minutes"), std::nullopt },
        { "a negative value is no length", -3, QStringLiteral("hours"), std::nullopt },
        { "past 64 bits", std::numeric_limits<qint64>::max() / 2, QStringLiteral("days"), std::nullopt },
    };
    LocalTask* item = task(QStringLiteral("Write"));
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        item->setTargetDurationValue(row.value);
        item->setTargetDurationUnit(row.unit);
        EXPECT_EQ(UnscheduledItem(item).durationMinutes(), row.minutes);
    }
}

// The panel names a kind by its family's words and draws it by symbols of
// its own: an event by a calendar badge, every step as a checklist.
TEST_F(UnscheduledItemTest, EachKindHasItsFamilysWordsAndThePanelsSymbol)
{
    LocalGoal* run = goal(QStringLiteral("Run"));
    const struct
    {
        UnscheduledItem item;
        const char* label;
        const char* key;
        const char* colorType;
        const char* symbol;
    } cases[] {
        { UnscheduledItem(task(QStringLiteral("Write"))), "Task", "task", "Task", "checkmark.circle" },
        { UnscheduledItem(run), "Goal", "goal", "Goal", "trophy" },
        { UnscheduledItem(event(QStringLiteral("Party"))), "Event", "event", "Event",
            "calendar.badge.clock" },
        { UnscheduledItem(StepOf<LocalGoal, LocalStep> { run, goalStep(*run, QStringLiteral("Warm up")) }),
            "Goal Step", "goalStep", "Goal", "checklist" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.typeLabel(), QLatin1String(c.label));
        EXPECT_EQ(c.item.typeKey(), QLatin1String(c.key)) << c.label;
        EXPECT_EQ(c.item.colorType(), QLatin1String(c.colorType)) << c.label;
        EXPECT_EQ(c.item.iconName(), QLatin1String(c.symbol)) << c.label;
    }
}

TEST_F(UnscheduledItemTest, AStepSpeaksForItselfButTakesItsParentsRankAndMarksTheParent)
{
    LocalTask* parent = task(QStringLiteral("Move house"));
    parent->setPriority(2);
    parent->setDifficulty(8);
    parent->setStartDate(berlin(12, 9));
    LocalTaskStep* step = taskStep(*parent, QStringLiteral("Pack books"));
    step->setTimeOfDay(QStringLiteral("no such time"));
    save();
    parent->setPending(false);
    const UnscheduledItem item(StepOf<LocalTask, LocalTaskStep> { parent, step });
    EXPECT_EQ(item.kind(), UnscheduledItem::Kind::taskStep);
    EXPECT_EQ(item.id(), step->localId());
    EXPECT_EQ(item.title(), u"Pack books");
    EXPECT_EQ(item.parentTitle(), u"Move house");
    EXPECT_EQ(item.priority(), 2);
    EXPECT_EQ(item.difficulty(), 8);
    EXPECT_FALSE(item.sortDate()) << "the parent's dates are not the step's";
    EXPECT_FALSE(item.timeOfDay());
    EXPECT_EQ(item.typeLabel(), u"Task Step");
    EXPECT_EQ(item.typeKey(), u"taskStep");
    EXPECT_EQ(item.colorType(), u"Task");
    EXPECT_FALSE(item.supportsBlocks());

    UnscheduledItem edited = item;
    edited.setTimeOfDay(TimeOfDayType::evening);
    edited.setDuration(45, QStringLiteral("minutes"));
    edited.markChanged();
    EXPECT_EQ(step->timeOfDay(), u"evening");
    EXPECT_EQ(step->targetDurationValue(), 45);
    EXPECT_TRUE(parent->pending());
    EXPECT_EQ(parent->updatedAt(), now);
}

TEST_F(UnscheduledItemTest, ClearingATasksTimeOfDayStoresNothingRatherThanAnEmptyText)
{
    LocalTask* item = task(QStringLiteral("Read"));
    item->setTimeOfDayType(QStringLiteral("morning"));
    UnscheduledItem wrapped(item);
    EXPECT_EQ(wrapped.timeOfDay(), TimeOfDayType::morning);
    wrapped.setTimeOfDay(std::nullopt);
    EXPECT_FALSE(item->timeOfDayType().has_value());
}

} // namespace
