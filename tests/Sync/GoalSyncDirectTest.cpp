#include "GoalSyncTestSupport.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/GoalSyncDirect.h"

#include <gtest/gtest.h>

namespace {

class GoalSyncDirectTest : public ::testing::Test
{
protected:
    void SetUp() override { device.signIn(account); }

    TestAccount account = TestAccount::create();
    GoalSyncDevice device;
};

TEST_F(GoalSyncDirectTest, RowUpsertsAnswerTheWrittenCountUnderTheSignedInUser)
{
    ModelContext& store = device.context();
    EXPECT_EQ(runToEnd(GoalSyncDirect::upsertCategories(device.client(), {}, account.userId)).value(), 0);

    auto* category = store.insert(std::make_unique<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), std::nullopt, std::nullopt));
    auto categories
        = runToEnd(GoalSyncDirect::upsertCategories(device.client(), { category }, account.userId));
    ASSERT_TRUE(categories.ok()) << categories.error().description().toStdString();
    EXPECT_EQ(*categories, 1);

    // A tag recorded for someone else is still written as the signed-in user's.
    auto* tag = store.insert(std::make_unique<LocalTag>(
        QUuid::createUuid(), QStringLiteral("focus"), std::nullopt, QUuid::createUuid(), Clock::now()));
    auto tags = runToEnd(GoalSyncDirect::upsertTags(device.client(), { tag }, account.userId));
    ASSERT_TRUE(tags.ok()) << tags.error().description().toStdString();
    EXPECT_EQ(*tags, 1);

    // Two colours of one entity type would make the server refuse the request.
    auto* older = store.insert(
        std::make_unique<LocalEntityTypeColor>(QStringLiteral("goal"), QStringLiteral("#111111")));
    older->setUpdatedAt(Clock::now().addSecs(-60));
    auto* newer = store.insert(
        std::make_unique<LocalEntityTypeColor>(QStringLiteral("goal"), QStringLiteral("#222222")));
    auto colors
        = runToEnd(GoalSyncDirect::upsertEntityTypeColors(device.client(), { older, newer }, account.userId));
    ASSERT_TRUE(colors.ok()) << colors.error().description().toStdString();
    EXPECT_EQ(*colors, 1);
}

TEST_F(GoalSyncDirectTest, DirectWritesThatTouchNoRowFail)
{
    LogCapture log;
    const QUuid step = QUuid::createUuid();
    EXPECT_FALSE(runToEnd(GoalSyncDirect::softDeleteTaskStep(device.client(), step)).ok());
    EXPECT_TRUE(
        log.contains(QStringLiteral("[Sync][ERROR] Soft-delete task step ") + RecordCoding::uuidText(step)));
    EXPECT_FALSE(
        runToEnd(GoalSyncDirect::removeTaskPartner(device.client(), QUuid::createUuid(), account.userId))
            .ok());
}

} // namespace
