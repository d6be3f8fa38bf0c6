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
