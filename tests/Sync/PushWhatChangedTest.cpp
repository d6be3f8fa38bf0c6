#include "GoalSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include <gtest/gtest.h>

// A push sends what changed on this device since the server accepted it,
// whatever the watermark: nothing a pull wrote, and every deletion made here.
namespace {

class PushWhatChangedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    QJsonObject serverRow(const QString& table, const QUuid& id)
    {
        auto rows = runToEnd(
            b.client().from(table).select(QStringLiteral("*")).eq(QStringLiteral("id"), id).rows());
        EXPECT_TRUE(rows.ok());
        return rows.ok() && !rows->isEmpty() ? rows->first().toObject() : QJsonObject {};
    }

    LocalGoal* goalWithSteps(GoalSyncDevice& device, const QList<QUuid>& stepIds)
    {
        auto* goal = device.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Garden"), std::nullopt));
        for (const QUuid& id : stepIds) {
            auto* step = device.context().insert(
                std::make_unique<LocalStep>(id, goal->localId(), QStringLiteral("Dig"), 1));
            step->setGoal(goal);
        }
        EXPECT_TRUE(device.context().save().ok());
        return goal;
    }

    const TestAccount account = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    GoalSyncDevice a { proxy.url() };
    GoalSyncDevice b;
};

// The edits another device makes later move the watermark past this
// device's older edits of tags, categories and colours in the first pull;
// the push must send them all the same.
TEST_F(PushWhatChangedTest, TagsCategoriesAndColoursEditedHereReachTheServerWhateverTheWatermark)
{
    const QUuid tagId = QUuid::createUuid();
    const QUuid categoryId = QUuid::createUuid();
    a.context().insert(std::make_unique<LocalTag>(
        tagId, QStringLiteral("focus"), std::nullopt, account.userId, Clock::now()));
    a.context().insert(std::make_unique<LocalCategory>(
        categoryId, QStringLiteral("Home"), QStringLiteral("#112233"), Clock::now()));
    auto* color = a.context().insert(
        std::make_unique<LocalEntityTypeColor>(QStringLiteral("goal"), QStringLiteral("#445566")));
    const QUuid colorId = color->localId();
    LocalGoal* goal = goalWithSteps(a, {});
    a.syncNow();
    b.syncNow();

    // A edits; a minute later B edits a goal and syncs first.
    a.find<LocalTag>(tagId)->setName(QStringLiteral("deep focus"));
    a.find<LocalTag>(tagId)->setUpdatedAt(Clock::now());
    a.find<LocalCategory>(categoryId)->setName(QStringLiteral("House"));
    a.find<LocalCategory>(categoryId)->setUpdatedAt(Clock::now());
    a.find<LocalEntityTypeColor>(colorId)->setColorHex(QStringLiteral("#778899"));
    ASSERT_TRUE(a.context().save().ok());
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(60));
    LocalGoal* onB = b.find<LocalGoal>(goal->localId());
    onB->setTitle(QStringLiteral("Garden, edited on B"));
    onB->setUpdatedAt(Clock::now());
    onB->setPending(true);
    ASSERT_TRUE(b.context().save().ok());
    b.syncNow();

    a.syncNow();
    a.syncNow();
    EXPECT_EQ(serverRow(QStringLiteral("tags"), tagId).value("name"), "deep focus");
    EXPECT_EQ(serverRow(QStringLiteral("categories"), categoryId).value("name"), "House");
    EXPECT_EQ(serverRow(QStringLiteral("entity_type_colors"), colorId).value("color_hex"), "#778899");
    EXPECT_EQ(a.find<LocalGoal>(goal->localId())->title(), "Garden, edited on B");
    EXPECT_FALSE(a.find<LocalEntityTypeColor>(colorId)->pending());
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty()) << "nothing stays unsynced for good";
}

TEST_F(PushWhatChangedTest, AStepDeletedHereIsGoneEverywhereAndStaysGone)
{
    const QUuid kept = QUuid::createUuid();
    const QUuid deleted = QUuid::createUuid();
    goalWithSteps(a, { kept, deleted });
    a.syncNow();
    b.syncNow();
    ASSERT_NE(b.find<LocalStep>(deleted), nullptr);

    a.context().remove(a.find<LocalStep>(deleted));
    ASSERT_TRUE(a.context().save().ok());
    EXPECT_FALSE(runToEnd(a.service().unsentChanges()).isEmpty()) << "the deletion waits to be sent";
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    EXPECT_TRUE(serverRow(QStringLiteral("goal_steps"), deleted).value("deleted_at").isString())
        << "deleted the server's way: deleted_at set";

    b.syncNow();
    EXPECT_EQ(b.find<LocalStep>(deleted), nullptr);
    EXPECT_NE(b.find<LocalStep>(kept), nullptr);
    a.syncNow();
    EXPECT_EQ(a.find<LocalStep>(deleted), nullptr) << "the pull does not bring it back";
}

TEST_F(PushWhatChangedTest, ADeletionTheServerDidNotTakeIsSentAgain)
{
    const QUuid deleted = QUuid::createUuid();
    goalWithSteps(a, { deleted });
    a.syncNow();
    a.context().remove(a.find<LocalStep>(deleted));
    ASSERT_TRUE(a.context().save().ok());

    proxy.setRule([](const QByteArray& requestLine) {
        return requestLine.startsWith("PATCH /rest/v1/goal_steps") ? LoopbackProxy::Mode::Answer500
                                                                   : LoopbackProxy::Mode::Forward;
    });
    a.syncNow();
    EXPECT_TRUE(serverRow(QStringLiteral("goal_steps"), deleted).value("deleted_at").isNull());
    EXPECT_FALSE(runToEnd(a.service().unsentChanges()).isEmpty());

    proxy.setRule({});
    a.syncNow();
    EXPECT_TRUE(serverRow(QStringLiteral("goal_steps"), deleted).value("deleted_at").isString());
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
}

TEST_F(PushWhatChangedTest, AFirstSyncSendsNoUploadAndAQuietSyncNoSecondPull)
{
    goalWithSteps(b, { QUuid::createUuid(), QUuid::createUuid() });
    b.syncNow();

    QList<QByteArray> writes;
    proxy.setRule([&](const QByteArray& requestLine) {
        // The question of what changed goes as a POST but writes nothing.
        const bool read
            = requestLine.startsWith("GET") || requestLine.startsWith("POST /rest/v1/rpc/sync_changes ");
        if (!read)
            writes.append(requestLine);
        return LoopbackProxy::Mode::Forward;
    });
    LogCapture log;
    a.syncNow();
    EXPECT_TRUE(writes.isEmpty()) << "the pulled rows go nowhere: " << writes.join('\n').toStdString();
    EXPECT_EQ(a.all<LocalStep>().size(), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Second PULL skipped: the push sent nothing")));
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());

    a.syncNow();
    EXPECT_TRUE(writes.isEmpty()) << "nothing changed, nothing sent";
}

TEST_F(PushWhatChangedTest, AnEditMadeDuringTheUploadIsSentByTheNextPush)
{
    const QUuid stepId = QUuid::createUuid();
    LocalGoal* goal = goalWithSteps(a, { stepId });
    a.syncNow();
    LocalStep* step = a.find<LocalStep>(stepId);
    step->setTitle(QStringLiteral("Dig deeper"));
    step->setUpdatedAt(Clock::now());
    ASSERT_TRUE(a.context().save().ok());

    // The user renames the step again while its row is on its way.
    proxy.setRule([step](const QByteArray& requestLine) {
        if (requestLine.startsWith("POST /rest/v1/goal_steps")) {
            step->setTitle(QStringLiteral("Dig the whole bed"));
            step->setUpdatedAt(Clock::now().addMSecs(5));
        }
        return LoopbackProxy::Mode::Forward;
    });
    a.syncNow();
    proxy.setRule({});
    EXPECT_FALSE(runToEnd(a.service().unsentChanges()).isEmpty()) << "the server holds the older title";
    EXPECT_EQ(serverRow(QStringLiteral("goal_steps"), stepId).value("title"), "Dig deeper");

    a.syncNow();
    EXPECT_EQ(serverRow(QStringLiteral("goal_steps"), stepId).value("title"), "Dig the whole bed");
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    EXPECT_EQ(goal->steps().size(), 1);
}

// A step made here and deleted while its first upload is on its way reaches
// the server all the same: its deletion must follow it there, and the next
// pull must not bring the step back.
TEST_F(PushWhatChangedTest, AStepDeletedDuringItsFirstUploadIsDeletedThereToo)
{
    const QUuid stepId = QUuid::createUuid();
    goalWithSteps(a, { stepId });
    proxy.setRule([this, stepId](const QByteArray& requestLine) {
        if (requestLine.startsWith("POST /rest/v1/goal_steps")) {
            if (LocalStep* step = a.find<LocalStep>(stepId)) {
                a.context().remove(step);
                EXPECT_TRUE(a.context().save().ok());
            }
        }
        return LoopbackProxy::Mode::Forward;
    });
    a.syncNow();
    proxy.setRule({});
    ASSERT_FALSE(serverRow(QStringLiteral("goal_steps"), stepId).isEmpty()) << "the upload went through";
    EXPECT_FALSE(runToEnd(a.service().unsentChanges()).isEmpty()) << "the deletion waits to be sent";

    a.syncNow();
    EXPECT_TRUE(serverRow(QStringLiteral("goal_steps"), stepId).value("deleted_at").isString());
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    EXPECT_EQ(a.find<LocalStep>(stepId), nullptr) << "the pull does not bring it back";
    b.syncNow();
    EXPECT_EQ(b.find<LocalStep>(stepId), nullptr);
}

// An incremental pull that finds nothing for a store without goals (a store
// that lost its rows) refetches everything, with no lower bound.
TEST_F(PushWhatChangedTest, AStoreThatLostItsRowsGetsThemBackByTheBackfill)
{
    goalWithSteps(b, { QUuid::createUuid() });
    b.syncNow();
    a.syncNow();
    ASSERT_EQ(a.all<LocalGoal>().size(), 1);
    ASSERT_TRUE(SyncWatermark(a.context(), a.defaults()).stored());
    // Until then a pull may read the goal once more past a horizon held back.
    ASSERT_TRUE(syncUntilQuiet([this] {
        LogCapture reads;
        a.syncNow();
        return !reads.contains(QStringLiteral("Goal: 'Garden'"));
    }));

    {
        UnrecordedChanges lost(a.context());
        for (LocalGoal* goal : a.all<LocalGoal>())
            a.context().remove(goal);
    }
    ASSERT_TRUE(a.context().save().ok());
    // The watermark is past every row: the incremental pull finds none of them.

    LogCapture log;
    a.syncNow();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Nothing changed since the watermark: refetching the goal domain")))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(a.all<LocalGoal>().size(), 1);
    EXPECT_EQ(a.all<LocalStep>().size(), 1);

    log.clear();
    a.syncNow();
    EXPECT_FALSE(log.contains(QStringLiteral("refetching the goal domain")))
        << "a store with goals is not refetched";
}

// A store written before changes were recorded may hold rows flagged pending
// that no record names: the first sync of a session sends them too.
TEST_F(PushWhatChangedTest, RowsFlaggedPendingWithoutARecordGoWithTheFirstSyncOfASession)
{
    const QUuid goalId = QUuid::createUuid();
    {
        UnrecordedChanges older(a.context());
        auto* goal = a.context().insert(
            std::make_unique<LocalGoal>(goalId, QStringLiteral("From before"), std::nullopt));
        goal->setPending(true);
    }
    ASSERT_TRUE(a.context().save().ok());
    ASSERT_FALSE(*a.context().hasRecordedChanges());
    a.syncNow();
    EXPECT_EQ(serverRow(QStringLiteral("goals"), goalId).value("title"), "From before");
    EXPECT_FALSE(a.find<LocalGoal>(goalId)->pending());
}

} // namespace
