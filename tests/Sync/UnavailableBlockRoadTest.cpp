#include "GoalSyncTestSupport.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Scheduling/Preferences/State/UnavailableBlockList.h"
#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockCalls.h"
#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockStore.h"
#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockSyncDomain.h"

#include <QJsonArray>

#include <gtest/gtest.h>

// The roads of the unavailable blocks between two devices of one account,
// against the local backend: each device edits its scheduling tab while the
// other holds an older list, and every block ends as its later edit left it,
// on the server and on both devices.

namespace {

// One computer of the user, with the scheduling tab's list open on it.
class BlockDevice : public GoalSyncDevice
{
public:
    BlockDevice() { registry().add(std::make_shared<UnavailableBlockSyncDomain>()); }

    UnavailableBlockList& tab()
    {
        if (!m_tab)
            m_tab = std::make_unique<UnavailableBlockList>(defaults(), UnavailableBlockMirror::of(service()));
        return *m_tab;
    }

    // The tab is shown, and has read the server.
    void openTab()
    {
        tab().appear();
        ASSERT_TRUE(spinUntil([this] { return tab().isLoaded() && !tab().isUpdating(); }));
    }

    // Edits run as the user makes them, each at its own time: the clock
    // moves on a second before each.
    void add(const QString& label)
    {
        Clock::advance(1000);
        tab().addBlock();
        HabitUnavailableBlock block = tab().blocks().last();
        block.label = label;
        tab().setBlock(tab().blocks().size() - 1, block);
    }
    void rename(const QString& from, const QString& to)
    {
        Clock::advance(1000);
        const qsizetype position = positionOf(from);
        ASSERT_GE(position, 0) << from.toStdString();
        HabitUnavailableBlock block = tab().blocks()[position];
        block.label = to;
        tab().setBlock(position, block);
    }
    void remove(const QString& label)
    {
        Clock::advance(1000);
        const qsizetype position = positionOf(label);
        ASSERT_GE(position, 0) << label.toStdString();
        tab().deleteBlock(position);
    }

    void waitForUpdates()
    {
        ASSERT_TRUE(spinUntil([this] { return !tab().isUpdating(); }));
    }

    QStringList shownLabels() { return labelsOf(tab().blocks()); }
    QStringList storedLabels()
    {
        return labelsOf(UnavailableBlockStore(defaults()).blocks().value_or(QList<HabitUnavailableBlock> {}));
    }
    std::optional<QStringList> serverLabels()
    {
        const auto rows = runToEnd(service().unavailableBlocks().fetchUnavailableBlocks());
        if (!rows)
            return std::nullopt;
        QStringList labels;
        for (const RemoteUnavailableBlock& row : *rows) {
            if (!row.deletedAt)
                labels.append(row.label);
        }
        labels.sort();
        return labels;
    }

    static QStringList labelsOf(const QList<HabitUnavailableBlock>& blocks)
    {
        QStringList labels;
        for (const HabitUnavailableBlock& block : blocks)
            labels.append(block.label);
        labels.sort();
        return labels;
    }

private:
    qsizetype positionOf(const QString& label)
    {
        const QList<HabitUnavailableBlock>& blocks = tab().blocks();
        for (qsizetype position = 0; position < blocks.size(); ++position) {
            if (blocks[position].label == label)
                return position;
        }
        return -1;
    }

    std::unique_ptr<UnavailableBlockList> m_tab;
};

class UnavailableBlockRoad : public ::testing::Test
{
protected:
    // The clock is the test's, near the server's (which bounds stamps ahead of it).
    void SetUp() override
    {
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(-600));
        one.signIn(account);
        two.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    // Both devices hold `labels`, synced.
    void bothHold(const QStringList& labels)
    {
        one.openTab();
        for (const QString& label : labels)
            one.add(label);
        one.waitForUpdates();
        two.openTab();
        ASSERT_EQ(two.shownLabels(), sorted(labels));
    }

    // Each device's edits are sent, then each syncs once more.
    void settle()
    {
        one.waitForUpdates();
        two.waitForUpdates();
        one.syncNow();
        two.syncNow();
    }

    void expectEverywhere(const QStringList& labels)
    {
        EXPECT_EQ(one.serverLabels(), sorted(labels)) << "on the server";
        EXPECT_EQ(one.shownLabels(), sorted(labels)) << "shown on the first device";
        EXPECT_EQ(one.storedLabels(), sorted(labels)) << "stored on the first device";
        EXPECT_EQ(two.shownLabels(), sorted(labels)) << "shown on the second device";
        EXPECT_EQ(two.storedLabels(), sorted(labels)) << "stored on the second device";
    }

    static QStringList sorted(QStringList labels)
    {
        labels.sort();
        return labels;
    }

    const TestAccount account = TestAccount::create();
    BlockDevice one;
    BlockDevice two;
};

TEST_F(UnavailableBlockRoad, ABlockAddedOnOneDeviceReachesTheOtherAndSurvivesItsNextEdit)
{
    bothHold({});
    one.add(QStringLiteral("Lunch"));
    one.waitForUpdates();
    // The second device has not synced since: its list is still empty.
    two.add(QStringLiteral("Gym"));
    two.waitForUpdates();
    EXPECT_EQ(one.serverLabels(), QStringList({ "Gym", "Lunch" })) << "the second device sent only its block";

    two.syncNow();
    EXPECT_EQ(two.shownLabels(), QStringList({ "Gym", "Lunch" })) << "a sync brings the other device's block";
    one.tab().appear();
    ASSERT_TRUE(spinUntil([&] { return one.shownLabels().size() == 2; }))
        << "the tab reads the server when it appears";
    settle();
    expectEverywhere({ "Gym", "Lunch" });
}

TEST_F(UnavailableBlockRoad, ABlockDeletedOnOneDeviceStaysDeletedWhenTheOtherRenamesAnother)
{
    bothHold({ "Lunch", "Gym" });
    one.remove(QStringLiteral("Lunch"));
    one.waitForUpdates();
    // The second device still holds Lunch.
    two.rename(QStringLiteral("Gym"), QStringLiteral("Swim"));
    two.waitForUpdates();
    EXPECT_EQ(one.serverLabels(), QStringList({ "Swim" }));
    settle();
    expectEverywhere({ "Swim" });
}

TEST_F(UnavailableBlockRoad, ThreeQuickEditsOnOneDeviceAndOneOnTheOtherKeepEachBlocksLaterEdit)
{
    bothHold({ "Lunch", "Gym" });
    // Nothing is sent until the event loop runs: the edits go up together,
    // in whatever order, the second device's edit of Lunch after the first
    // device's second edit of it and before its third.
    one.rename(QStringLiteral("Lunch"), QStringLiteral("L"));
    one.rename(QStringLiteral("L"), QStringLiteral("Lu"));
    two.rename(QStringLiteral("Lunch"), QStringLiteral("Brunch"));
    two.rename(QStringLiteral("Gym"), QStringLiteral("Swim"));
    one.rename(QStringLiteral("Lu"), QStringLiteral("Long lunch"));
    settle();
    expectEverywhere({ "Long lunch", "Swim" });
}

TEST_F(UnavailableBlockRoad, ADeletionOnEachSideLeavesBothDeleted)
{
    bothHold({ "Lunch", "Gym", "Swim" });
    one.remove(QStringLiteral("Lunch"));
    two.remove(QStringLiteral("Gym"));
    settle();
    expectEverywhere({ "Swim" });

    // A late edit of a deleted block, made before its deletion, does not bring it back.
    UnavailableBlockChange late;
    late.id = QUuid::createUuid();
    late.label = QStringLiteral("Late");
    late.startTime = QStringLiteral("08:00");
    late.endTime = QStringLiteral("09:00");
    late.updatedAt = Clock::now();
    ASSERT_TRUE(runToEnd(one.service().unavailableBlocks().applyUnavailableBlockChanges({ late })).ok());
    UnavailableBlockChange deletion = late;
    deletion.updatedAt = late.updatedAt.addSecs(10);
    deletion.deletedAt = deletion.updatedAt;
    ASSERT_TRUE(runToEnd(one.service().unavailableBlocks().applyUnavailableBlockChanges({ deletion })).ok());
    late.updatedAt = late.updatedAt.addSecs(5);
    ASSERT_TRUE(runToEnd(one.service().unavailableBlocks().applyUnavailableBlockChanges({ late })).ok());
    EXPECT_EQ(one.serverLabels(), QStringList({ "Swim" }));
}

// The pull's question covers the blocks: a sync that finds them unchanged
// reads none, and one after another device's edit reads them.
TEST_F(UnavailableBlockRoad, ASyncReadsTheBlocksOnlyWhenTheyChanged)
{
    bothHold({ "Lunch" });
    LogCapture log;
    const auto quiet = [&] {
        log.clear();
        two.syncNow();
        return !log.contains(QStringLiteral("fetchUnavailableBlocks"));
    };
    EXPECT_TRUE(syncUntilQuiet(quiet));
    one.rename(QStringLiteral("Lunch"), QStringLiteral("Long lunch"));
    one.waitForUpdates();
    EXPECT_FALSE(quiet());
    EXPECT_EQ(two.shownLabels(), QStringList({ "Long lunch" }));
}

// Only the caller's own rows change: another user neither reads the blocks
// nor changes them, not even by naming their ids; a refused call writes none
// of its rows, and a call whose changes are not one JSON array is refused.
TEST(UnavailableBlockCalls, BlocksAreTheirOwnersAloneAndChangesAreOneArray)
{
    const TestAccount ownerAccount = TestAccount::create();
    const TestAccount otherAccount = TestAccount::create();
    BlockDevice owner;
    BlockDevice other;
    owner.signIn(ownerAccount);
    other.signIn(otherAccount);
    UnavailableBlockChange lunch;
    lunch.id = QUuid::createUuid();
    lunch.label = QStringLiteral("Lunch");
    lunch.startTime = QStringLiteral("12:00");
    lunch.endTime = QStringLiteral("13:00");
    lunch.days = { 1, 2 };
    lunch.updatedAt = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(runToEnd(owner.service().unavailableBlocks().applyUnavailableBlockChanges({ lunch })).ok());
    EXPECT_EQ(other.serverLabels(), QStringList());

    UnavailableBlockChange taken = lunch;
    taken.label = QStringLiteral("Mine now");
    taken.updatedAt = lunch.updatedAt.addSecs(1);
    UnavailableBlockChange own = lunch;
    own.id = QUuid::createUuid();
    const BackendResult<void> refused
        = runToEnd(other.service().unavailableBlocks().applyUnavailableBlockChanges({ own, taken }));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().isRowLevelSecurity()) << refused.error().description().toStdString();
    UnavailableBlockChange deletion = taken;
    deletion.deletedAt = taken.updatedAt;
    EXPECT_TRUE(runToEnd(other.service().unavailableBlocks().applyUnavailableBlockChanges({ deletion }))
                    .error()
                    .isRowLevelSecurity());
    EXPECT_EQ(other.serverLabels(), QStringList()) << "the refused call wrote none of its rows";
    EXPECT_EQ(owner.serverLabels(), QStringList({ "Lunch" }));

    const QJsonArray changes { lunch.toJson() };
    for (const QJsonValue& notAnArray : { QJsonValue(lunch.toJson()), QJsonValue(5), QJsonValue() }) {
        const BackendResult<QJsonValue> answer
            = runToEnd(owner.client().rpc(QStringLiteral("apply_unavailable_block_changes"),
                { { QStringLiteral("p_changes"), notAnArray } }));
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().code, u"22023") << answer.error().description().toStdString();
    }
    QJsonObject noEnd = lunch.toJson();
    noEnd.remove(QStringLiteral("end_time"));
    const BackendResult<QJsonValue> incomplete
        = runToEnd(owner.client().rpc(QStringLiteral("apply_unavailable_block_changes"),
            { { QStringLiteral("p_changes"), QJsonArray { noEnd } } }));
    ASSERT_FALSE(incomplete.ok());
    EXPECT_EQ(incomplete.error().code, u"22023");

    BlockDevice signedOut;
    EXPECT_FALSE(runToEnd(signedOut.client().rpc(QStringLiteral("apply_unavailable_block_changes"),
                              { { QStringLiteral("p_changes"), changes } }))
                     .ok());
}

TEST_F(UnavailableBlockRoad, ABlockEditNotYetSentIsNamedBeforeSignOutAndTheCountSendsNothing)
{
    bothHold({});
    Clock::advance(1000);
    HabitUnavailableBlock lunch;
    lunch.label = QStringLiteral("Lunch");
    UnavailableBlockStore(one.defaults()).edit({ lunch });

    const PushCensus unsent = runToEnd(one.service().unsentChanges());
    EXPECT_EQ(unsent.description(), "1 unavailable block");
    EXPECT_EQ(one.serverLabels(), QStringList()) << "counting sent nothing";

    one.syncNow();
    EXPECT_TRUE(runToEnd(one.service().unsentChanges()).isEmpty());
    EXPECT_EQ(one.serverLabels(), QStringList({ "Lunch" }));
}

} // namespace
