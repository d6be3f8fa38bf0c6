#include "Support/StoreFixture.h"

#include "Veyrune/MenuBar/State/MenuBarIndex.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"

namespace {

using MenuBarIndexTest = StoreFixture;

// Every kind a block can name is indexed, its deleted items left out; only
// goals and tasks carry a target (the timer's kinds), and only the dated
// kinds' steps carry a deletion of their own.
TEST_F(MenuBarIndexTest, ReadsEveryKindWithBlocksAndLeavesDeletedOnesOut)
{
    auto* goal = context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt);
    goal->setTargetDurationValue(30);
    goal->setTargetDurationUnit(QStringLiteral("minutes"));
    auto* gone = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Gone"), std::nullopt);
    gone->setDeletedAt(now);
    auto* event = context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Fair"), std::nullopt, std::nullopt, std::nullopt);
    event->setTargetDurationValue(2);
    event->setTargetDurationUnit(QStringLiteral("hours"));
    auto* odyssey
        = context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Coast"), std::nullopt);
    auto* goalStep
        = context().create<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("Ch. 1"), 0);
    auto* eventStep
        = context().create<LocalEventStep>(QUuid::createUuid(), event->localId(), QStringLiteral("Book"), 0);
    eventStep->setDeletedAt(now);
    ASSERT_TRUE(context().save().ok());

    const MenuBarIndex index = MenuBarIndex::read(context());
    ASSERT_TRUE(index.items.value(ItemKind::goal).contains(goal->localId()));
    EXPECT_TRUE(index.items.value(ItemKind::goal).value(goal->localId()).hasTimeTracking());
    EXPECT_FALSE(index.items.value(ItemKind::task).contains(gone->localId()));
    ASSERT_TRUE(index.items.value(ItemKind::event).contains(event->localId()));
    EXPECT_FALSE(index.items.value(ItemKind::event).value(event->localId()).hasTimeTracking());
    EXPECT_EQ(index.items.value(ItemKind::odyssey).value(odyssey->localId()).title, "Coast");
    EXPECT_FALSE(index.items.contains(ItemKind::habit)) << "habits have no blocks";
    EXPECT_EQ(index.steps.value(ItemKind::goal).value(goalStep->localId()).parentId, goal->localId());
    EXPECT_FALSE(index.steps.value(ItemKind::event).contains(eventStep->localId()));
}

// Read for what blocks name, the index holds those items and steps and the
// steps' parents, and no other row of the store.
TEST_F(MenuBarIndexTest, ReadForBlocksHoldsTheirItemsAndTheirStepsParentsOnly)
{
    auto* named = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Named"), std::nullopt);
    // A task no block names.
    context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Other"), std::nullopt);
    auto* gone = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Gone"), std::nullopt);
    gone->setDeletedAt(now);
    auto* parent = context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Parent"), std::nullopt);
    parent->setTargetDurationValue(1);
    parent->setTargetDurationUnit(QStringLiteral("hours"));
    auto* step
        = context().create<LocalStep>(QUuid::createUuid(), parent->localId(), QStringLiteral("Step"), 0);
    auto* sibling
        = context().create<LocalStep>(QUuid::createUuid(), parent->localId(), QStringLiteral("Sibling"), 1);
    auto* odyssey
        = context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Coast"), std::nullopt);
    ASSERT_TRUE(context().save().ok());

    const MenuBarIndex index = MenuBarIndex::read(
        context(), QSet<QUuid> { named->localId(), gone->localId(), step->localId(), odyssey->localId() });
    const QHash<QUuid, TargetedItem> tasks = index.items.value(ItemKind::task);
    EXPECT_EQ(tasks.keys(), QList<QUuid> { named->localId() }) << "neither the unnamed nor the deleted task";
    const QHash<QUuid, TargetedItem> goals = index.items.value(ItemKind::goal);
    ASSERT_EQ(goals.keys(), QList<QUuid> { parent->localId() }) << "the named step's goal";
    EXPECT_TRUE(goals.value(parent->localId()).hasTimeTracking());
    EXPECT_EQ(index.steps.value(ItemKind::goal).keys(), QList<QUuid> { step->localId() });
    EXPECT_FALSE(index.steps.value(ItemKind::goal).contains(sibling->localId()));
    EXPECT_EQ(index.items.value(ItemKind::odyssey).value(odyssey->localId()).title, "Coast");
}

TEST_F(MenuBarIndexTest, SavesOfTheIndexedModelsAndOfBlocksAffectIt)
{
    const struct
    {
        const char* saved;
        bool affects;
    } cases[] {
        { "LocalTimeBlock", true },
        { "LocalGoal", true },
        { "LocalOdyssey", true },
        { "LocalAppointmentStep", true },
        { "LocalHabit", false },
        { "LocalReminder", false },
        { "LocalNote", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuBarIndex::isAffectedBy({ QString::fromLatin1(c.saved) }), c.affects) << c.saved;
}

} // namespace
