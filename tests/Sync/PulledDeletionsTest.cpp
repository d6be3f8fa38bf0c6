#include "GoalSyncTestSupport.h"

#include "Veyrune/Models/LinkKey.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/TimelineSettings/TimelineSettingsSyncDomain.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two devices of one account that both hold a goal with two steps and the
// user's participant rows of it.
class PulledDeletionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
        ModelContext& store = a.context();
        auto* goal
            = store.insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Garden"), std::nullopt));
        for (const QUuid& id : { keptStep, deletedStep }) {
            auto* step = store.insert(std::make_unique<LocalStep>(id, goalId, QStringLiteral("Dig"), 1));
            step->setGoal(goal);
        }
        store.insert(std::make_unique<LocalParticipantProgress>(
            progressId, goalId, account.userId, keptStep, false, std::nullopt));
        store.insert(std::make_unique<LocalParticipantSettings>(settingsId, goalId, account.userId));
        ASSERT_TRUE(store.save().ok());
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.find<LocalStep>(deletedStep), nullptr);
        ASSERT_NE(b.find<LocalParticipantProgress>(progressId), nullptr);
    }

    // Another client marks the row deleted, as the server's soft delete does.
    void deleteOnServer(const char* table, const QUuid& id)
    {
        GoalSyncDevice other;
        other.signIn(account);
        ASSERT_TRUE(runToEnd(
            DirectWrites::softDelete(other.client(), QString::fromLatin1(table), id, QStringLiteral("row")))
                        .ok());
    }

    const TestAccount account = TestAccount::create();
    GoalSyncDevice a;
    GoalSyncDevice b;
    const QUuid goalId = QUuid::createUuid();
    const QUuid keptStep = QUuid::createUuid();
    const QUuid deletedStep = QUuid::createUuid();
    const QUuid progressId = QUuid::createUuid();
    const QUuid settingsId = QUuid::createUuid();
};

TEST_F(PulledDeletionsTest, AStepSoftDeletedElsewhereLeavesThisDevice)
{
    deleteOnServer("goal_steps", deletedStep);
    b.syncNow();
    EXPECT_EQ(b.find<LocalStep>(deletedStep), nullptr);
    ASSERT_NE(b.find<LocalStep>(keptStep), nullptr);
    EXPECT_EQ(b.find<LocalGoal>(goalId)->steps().size(), 1);
    b.reopenStore();
    EXPECT_EQ(b.find<LocalStep>(deletedStep), nullptr) << "the removal was saved";
}

TEST_F(PulledDeletionsTest, ParticipantRowsDeletedOnTheServerLeaveEveryDevice)
{
    deleteOnServer("participant_progress", progressId);
    deleteOnServer("participant_settings", settingsId);
    b.syncNow();
    EXPECT_EQ(b.find<LocalParticipantProgress>(progressId), nullptr);
    EXPECT_EQ(b.find<LocalParticipantSettings>(settingsId), nullptr);

    // A device that never had them gets none of the deleted rows.
    GoalSyncDevice fresh;
    fresh.signIn(account);
    fresh.syncNow();
    EXPECT_NE(fresh.find<LocalGoal>(goalId), nullptr);
    EXPECT_TRUE(fresh.all<LocalParticipantProgress>().isEmpty());
    EXPECT_TRUE(fresh.all<LocalParticipantSettings>().isEmpty());
}

// Two devices of one account that both hold rows the server removes for
// good when they are deleted: a category, two tags, a colour, a goal's tag
// and category links, the timeline settings.
class RemovedForGoodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (GoalSyncDevice* device : { &a, &b }) {
            device->registry().add(std::make_shared<TimelineSettingsSyncDomain>());
            device->signIn(account);
        }
        ModelContext& store = a.context();
        store.insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Garden"), std::nullopt));
        store.insert(std::make_unique<LocalCategory>(
            categoryId, QStringLiteral("Home"), QStringLiteral("#336699"), Clock::now()));
        for (const QUuid& tag : { tagId, keptTagId })
            store.insert(std::make_unique<LocalTag>(
                tag, QStringLiteral("outdoors"), std::nullopt, account.userId, Clock::now()));
        store.insert(
            std::make_unique<LocalEntityTypeColor>(QStringLiteral("goal"), QStringLiteral("#aa3300")));
        store.insert(std::make_unique<LocalGoalTag>(goalId, tagId, Clock::now()));
        store.insert(std::make_unique<LocalGoalTag>(goalId, keptTagId, Clock::now()));
        store.insert(std::make_unique<LocalGoalCategory>(goalId, categoryId, Clock::now()));
        ASSERT_TRUE(store.save().ok());
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.find<LocalTag>(tagId), nullptr);
        ASSERT_NE(link<LocalGoalTag>(b, tagId), nullptr);
        ASSERT_NE(link<LocalGoalCategory>(b, categoryId), nullptr);
        ASSERT_EQ(b.all<LocalEntityTypeColor>().size(), 1);
        ASSERT_EQ(b.all<LocalTimelineSettings>().size(), 1);
    }

    template <typename Link>
    Link* link(GoalSyncDevice& device, const QUuid& target) const
    {
        auto found = device.context().fetchUnique<Link>(QVariant(LinkKey::compose({ goalId, target })));
        return found ? *found : nullptr;
    }

    template <typename T>
    static void removeAll(GoalSyncDevice& device)
    {
        for (T* row : device.all<T>())
            device.context().remove(row);
    }

    void deleteOnA(const std::function<void()>& remove)
    {
        remove();
        ASSERT_TRUE(a.context().save().ok());
        a.syncNow();
        ASSERT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    }

    const TestAccount account = TestAccount::create();
    GoalSyncDevice a;
    GoalSyncDevice b;
    const QUuid goalId = QUuid::createUuid();
    const QUuid categoryId = QUuid::createUuid();
    const QUuid tagId = QUuid::createUuid();
    const QUuid keptTagId = QUuid::createUuid();
};

TEST_F(RemovedForGoodTest, ADeletionOnOneDeviceLeavesTheOther)
{
    deleteOnA([&] {
        a.context().remove(link<LocalGoalTag>(a, tagId));
        a.context().remove(a.find<LocalTag>(tagId));
        a.context().remove(link<LocalGoalCategory>(a, categoryId));
        a.context().remove(a.find<LocalCategory>(categoryId));
        removeAll<LocalEntityTypeColor>(a);
        removeAll<LocalTimelineSettings>(a);
    });
    b.syncNow();
    for (int reopened = 0; reopened < 2; ++reopened) {
        SCOPED_TRACE(reopened ? "after reopening the store" : "after the pull");
        EXPECT_EQ(b.find<LocalTag>(tagId), nullptr);
        EXPECT_EQ(link<LocalGoalTag>(b, tagId), nullptr);
        EXPECT_EQ(b.find<LocalCategory>(categoryId), nullptr);
        EXPECT_EQ(link<LocalGoalCategory>(b, categoryId), nullptr);
        EXPECT_TRUE(b.all<LocalEntityTypeColor>().isEmpty());
        EXPECT_TRUE(b.all<LocalTimelineSettings>().isEmpty());
        EXPECT_NE(b.find<LocalTag>(keptTagId), nullptr) << "only what was deleted leaves";
        EXPECT_NE(link<LocalGoalTag>(b, keptTagId), nullptr);
        b.reopenStore();
    }
    EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty())
        << "a pulled deletion is nothing to send back";
}

TEST_F(RemovedForGoodTest, ARowMadeAgainAfterItsDeletionStays)
{
    deleteOnA([&] { a.context().remove(link<LocalGoalTag>(a, tagId)); });
    deleteOnA([&] { a.context().insert(std::make_unique<LocalGoalTag>(goalId, tagId, Clock::now())); });
    b.syncNow();
    EXPECT_NE(link<LocalGoalTag>(b, tagId), nullptr);
}

// A deletes a category and a tag while B, not having heard of it, links a
// new goal to both. The deletion is the last change of those rows (B never
// changed them): B's links give way, whichever device's change reaches the
// server first and across a restart, and nothing is left that the server
// would refuse at every sync or that a sign-out would name.
TEST_F(RemovedForGoodTest, ALinkToACategoryOrTagDeletedElsewhereGivesWay)
{
    struct Order
    {
        const char* name;
        bool linkFirst;
    };
    for (const Order order : { Order { "the deletion reaches the server first", false },
             Order { "the links reach the server first", true } }) {
        SCOPED_TRACE(order.name);
        const QUuid category = QUuid::createUuid();
        const QUuid tag = QUuid::createUuid();
        a.context().insert(std::make_unique<LocalCategory>(
            category, QStringLiteral("Errands"), QStringLiteral("#336699"), Clock::now()));
        a.context().insert(std::make_unique<LocalTag>(
            tag, QStringLiteral("town"), std::nullopt, account.userId, Clock::now()));
        ASSERT_TRUE(a.context().save().ok());
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.find<LocalCategory>(category), nullptr);

        const QUuid goal = QUuid::createUuid();
        b.context().insert(std::make_unique<LocalGoal>(goal, QStringLiteral("Post office"), std::nullopt));
        b.context().insert(std::make_unique<LocalGoalCategory>(goal, category, Clock::now()));
        b.context().insert(std::make_unique<LocalGoalTag>(goal, tag, Clock::now()));
        ASSERT_TRUE(b.context().save().ok());
        if (order.linkFirst)
            b.syncNow();
        deleteOnA([&] {
            a.context().remove(a.find<LocalCategory>(category));
            a.context().remove(a.find<LocalTag>(tag));
        });
        b.syncNow();
        b.reopenStore();
        b.syncNow();
        a.syncNow();
        for (GoalSyncDevice* device : { &a, &b }) {
            SCOPED_TRACE(device == &a ? "on A" : "on B");
            ASSERT_NE(device->find<LocalGoal>(goal), nullptr) << "the goal stays";
            const auto linksOf = [&](const auto& links) {
                qsizetype count = 0;
                for (const auto* link : links)
                    count += link->goalId() == goal ? 1 : 0;
                return count;
            };
            EXPECT_EQ(linksOf(device->all<LocalGoalCategory>()), 0);
            EXPECT_EQ(linksOf(device->all<LocalGoalTag>()), 0);
            EXPECT_EQ(device->find<LocalCategory>(category), nullptr) << "the category stays deleted";
            EXPECT_EQ(device->find<LocalTag>(tag), nullptr);
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty()) << "nothing waits to go up";
        }
    }
}

// B renamed the tag while it did not sync; A deleted it. The later of the
// two wins on both devices, as between two edits.
TEST_F(RemovedForGoodTest, AnUnsentEditYieldsOnlyToALaterDeletion)
{
    struct Case
    {
        const char* name;
        qint64 editAfterDeletionSecs;
        bool tagStays;
    };
    const Case cases[] = { { "edit before the deletion", -3600, false }, { "edit after it", 3600, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid tag = QUuid::createUuid();
        a.context().insert(std::make_unique<LocalTag>(
            tag, QStringLiteral("errands"), std::nullopt, account.userId, Clock::now()));
        ASSERT_TRUE(a.context().save().ok());
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.find<LocalTag>(tag), nullptr);

        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(c.editAfterDeletionSecs));
        b.find<LocalTag>(tag)->setName(QStringLiteral("chores"));
        b.find<LocalTag>(tag)->setUpdatedAt(Clock::now());
        ASSERT_TRUE(b.context().save().ok());
        Clock::reset();
        deleteOnA([&] { a.context().remove(a.find<LocalTag>(tag)); });

        b.syncNow();
        a.syncNow();
        EXPECT_EQ(b.find<LocalTag>(tag) != nullptr, c.tagStays);
        EXPECT_EQ(a.find<LocalTag>(tag) != nullptr, c.tagStays) << "what B kept went up again";
        EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty());
    }
}

} // namespace
