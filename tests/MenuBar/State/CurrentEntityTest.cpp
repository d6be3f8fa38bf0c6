#include "Veyrune/MenuBar/State/CurrentEntity.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <gtest/gtest.h>

namespace {

TargetedItem target(const char* title, std::optional<qint64> value, std::optional<QString> unit,
    std::optional<QString> customUnit = std::nullopt)
{
    return { QString::fromLatin1(title), value, std::move(unit), std::move(customUnit) };
}

TEST(CurrentEntityTest, TrackingAndCustomUnitsFollowTheTarget)
{
    struct Case
    {
        const char* name;
        TargetedItem item;
        bool tracked;
        std::optional<QString> unit;
    };
    const Case cases[] = {
        { "minutes", target("a", 30, QStringLiteral("minutes")), true, std::nullopt },
        { "hours", target("a", 2, QStringLiteral("hours")), true, std::nullopt },
        { "capital M", target("a", 30, QStringLiteral("Minutes")), false, std::nullopt },
        { "custom", target("a", 5, QStringLiteral("custom"), QStringLiteral("page")), false,
            QStringLiteral("page") },
        { "custom of zero", target("a", 0, QStringLiteral("custom"), QStringLiteral("page")), false,
            std::nullopt },
        { "no value", target("a", std::nullopt, QStringLiteral("minutes")), false, std::nullopt },
        { "negative", target("a", -3, QStringLiteral("hours")), false, std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.hasTimeTracking(), c.tracked) << c.name;
        EXPECT_EQ(c.item.customUnit(), c.unit) << c.name;
    }
}

TEST(CurrentEntityTest, ResolvesEachKindAndStepsThroughTheirParents)
{
    Log::discard();
    const QUuid goal = QUuid::createUuid();
    const QUuid goalStep = QUuid::createUuid();
    const QUuid orphanStep = QUuid::createUuid();
    const QUuid task = QUuid::createUuid();
    const QUuid taskStep = QUuid::createUuid();
    const QUuid eventStep = QUuid::createUuid();
    MenuBarIndex index;
    index.items[ItemKind::goal].insert(
        goal, target("Read", 5, QStringLiteral("custom"), QStringLiteral("chapter")));
    index.items[ItemKind::task].insert(task, target("Write", 2, QStringLiteral("hours")));
    index.steps[ItemKind::goal].insert(goalStep, { QStringLiteral("Chapter one"), goal });
    index.steps[ItemKind::goal].insert(orphanStep, { QStringLiteral("Lost"), QUuid::createUuid() });
    index.steps[ItemKind::task].insert(taskStep, { QStringLiteral("Outline"), task });
    index.steps[ItemKind::event].insert(eventStep, { QStringLiteral("Book room"), QUuid::createUuid() });

    const auto resolve = [&](const char* type, const QUuid& id) {
        return entityFromBlock({ QUuid::createUuid(), id, QString::fromLatin1(type), {}, {}, {} }, index);
    };
    const auto asGoal = resolve("GoAl", goal);
    ASSERT_TRUE(asGoal);
    EXPECT_EQ(asGoal->type(), QStringLiteral("goal"));
    EXPECT_FALSE(asGoal->hasTimeTracking);
    EXPECT_EQ(asGoal->customDurationUnit, QStringLiteral("chapter"));

    const auto step = resolve("goal_step", goalStep);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->title, QStringLiteral("Chapter one"));
    EXPECT_TRUE(step->isStep);
    EXPECT_EQ(step->parentId, goal);
    EXPECT_EQ(step->customDurationUnit, QStringLiteral("chapter"));

    const auto orphan = resolve("goal_step", orphanStep);
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->parentType(), QStringLiteral("goal"));
    EXPECT_FALSE(orphan->hasTimeTracking);
    EXPECT_FALSE(orphan->customDurationUnit);

    EXPECT_TRUE(resolve("task_step", taskStep)->hasTimeTracking);
    EXPECT_FALSE(resolve("event_step", eventStep)->hasTimeTracking);
    EXPECT_FALSE(resolve("goal ", goal));
    EXPECT_FALSE(resolve("habit", goal));
    EXPECT_FALSE(resolve("task", goal));
    Log::setSink({});
}

// What a resolution writes: a goal and its steps say how their timer is decided, a missing
// goal or step is named, and a missing task is left silent past the first line.
TEST(CurrentEntityTest, TellsHowAGoalsTimerIsDecided)
{
    const QUuid goal = QUuid(QStringLiteral("{0f8e2a1c-0000-4000-8000-000000000001}"));
    const QUuid goalStep = QUuid(QStringLiteral("{0f8e2a1c-0000-4000-8000-000000000002}"));
    const QUuid missing = QUuid(QStringLiteral("{0f8e2a1c-0000-4000-8000-000000000003}"));
    MenuBarIndex index;
    index.items[ItemKind::goal].insert(goal, target("Read", 30, QStringLiteral("minutes")));
    index.steps[ItemKind::goal].insert(goalStep, { QStringLiteral("Chapter one"), goal });
    QStringList lines;
    Log::setSink([&lines](const QString& line) { lines.append(line); });
    const auto resolve = [&](const char* type, const QUuid& id) {
        lines.clear();
        entityFromBlock({ QUuid::createUuid(), id, QString::fromLatin1(type), {}, {}, {} }, index);
        return lines;
    };
    const QString first = QStringLiteral("[MenuBar] 🔍 getEntityFromBlock - type: ");
    const QString check
        = QStringLiteral("[MenuBar] 🔍 Goal 'Read' - Timer check: value=30, unit=Optional(\"minutes\"), "
                         "hasValidUnit=true");
    EXPECT_EQ(resolve("Goal", goal),
        QStringList({ first + "goal, entityId: 0F8E2A1C-0000-4000-8000-000000000001",
            "[MenuBar] 🔍 Found goal: Read", check, "[MenuBar] 🔍 Goal hasTracking: true, customUnit: nil" }));
    EXPECT_EQ(resolve("goal_step", goalStep),
        QStringList({ first + "goal_step, entityId: 0F8E2A1C-0000-4000-8000-000000000002",
            "[MenuBar] 🔍 Found goal step: Chapter one", check,
            "[MenuBar] 🔍 Step inherits hasTracking from parent goal 'Read': true, customUnit: nil" }));
    EXPECT_EQ(resolve("goal", missing),
        QStringList({ first + "goal, entityId: 0F8E2A1C-0000-4000-8000-000000000003",
            "[MenuBar] 🔍 Goal not found with ID: 0F8E2A1C-0000-4000-8000-000000000003" }));
    EXPECT_EQ(resolve("task_step", missing).constLast(),
        "[MenuBar] 🔍 Task step not found with ID: 0F8E2A1C-0000-4000-8000-000000000003");
    EXPECT_EQ(resolve("task", missing).size(), 1) << "a missing task says nothing more";
    Log::setSink({});
}

} // namespace
