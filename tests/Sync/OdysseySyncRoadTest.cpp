#include "OdysseySyncTestSupport.h"
#include "RecordingNotices.h"

#include "Veyrune/Detail/Odyssey/State/OdysseyMember.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"
#include "Veyrune/Sync/TimerPreferencesCalls.h"

#include <QTimeZone>

#include <functional>
#include <string>

#include <gtest/gtest.h>

// The roads of the odyssey, time-block and settings sync: what one device
// changes arrives on the user's other device, and a shared odyssey on its
// partner's, against the local backend.

namespace {

QJsonArray serverRows(TestDevice& device, const QString& table, const QString& column, const QUuid& id)
{
    auto rows = runToEnd(device.client().from(table).select(QStringLiteral("*")).eq(column, id).rows());
    EXPECT_TRUE(rows.ok()) << (rows ? "" : rows.error().description().toStdString());
    return rows ? *rows : QJsonArray();
}

void save(TestDevice& device)
{
    ASSERT_TRUE(device.context().save().ok());
}

TEST(OdysseySyncRoad, AnOdysseyWithItsItemsAndNotesReachesTheOtherDeviceAndAPartnerWhoAcceptsIt)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount partnerAccount = TestAccount::create();
    auto ownerNotices = std::make_shared<RecordingNotices>();
    OdysseySyncDevice a({}, ownerNotices);
    OdysseySyncDevice b;
    OdysseySyncDevice partner;
    a.signIn(owner);
    b.signIn(owner);
    partner.signIn(partnerAccount);

    const QUuid goalId = QUuid::createUuid();
    const QUuid odysseyId = QUuid::createUuid();
    const QUuid itemId = QUuid::createUuid();
    const QUuid noteId = QUuid::createUuid();
    auto* goal = a.context().create<LocalGoal>(goalId, QStringLiteral("Cross the pass"), std::nullopt);
    goal->setPending(true);
    goal->setOdysseyId(odysseyId);
    goal->setOdysseyOrder(0);
    auto* odyssey
        = a.context().create<LocalOdyssey>(odysseyId, QStringLiteral("Alps"), QStringLiteral("Summer"));
    odyssey->setPriority(3);
    odyssey->setPending(true);
    a.context()
        .create<LocalOdysseyItem>(itemId, odysseyId, goalId, QStringLiteral("goal"), 0)
        ->setPending(true);
    a.context().create<LocalOdysseyNote>(noteId, QStringLiteral("Pack light"), odysseyId, std::nullopt,
        QStringLiteral("Owner"), owner.email, std::nullopt);
    save(a);
    a.syncNow();
    EXPECT_FALSE(a.find<LocalOdyssey>(odysseyId)->pending());

    b.syncNow();
    const LocalOdyssey* onB = b.find<LocalOdyssey>(odysseyId);
    ASSERT_NE(onB, nullptr);
    EXPECT_EQ(onB->title(), u"Alps");
    EXPECT_EQ(onB->desc(), u"Summer");
    EXPECT_EQ(onB->priority(), 3);
    EXPECT_FALSE(onB->pending());
    EXPECT_FALSE(onB->isShared());
    ASSERT_NE(b.find<LocalOdysseyItem>(itemId), nullptr);
    EXPECT_EQ(b.find<LocalGoal>(goalId)->odysseyId(), odysseyId) << "the member takes its membership";
    EXPECT_EQ(b.find<LocalGoal>(goalId)->odysseyOrder(), 0);
    ASSERT_NE(b.find<LocalOdysseyNote>(noteId), nullptr);
    EXPECT_EQ(b.find<LocalOdysseyNote>(noteId)->authorUserId(), std::nullopt) << "the user's own note";

    // The owner invites by address, in any letter case; the partner accepts
    // from the pending list.
    const BackendResult<void> invited = runToEnd(a.service().odysseyPartners().inviteOdysseyPartner(
        odysseyId, partnerAccount.email.toUpper(), PartnerRole::participant));
    ASSERT_TRUE(invited.ok()) << invited.error().description().toStdString();
    const QJsonArray pending = serverRows(partner, QStringLiteral("v_pending_odyssey_partner_invites"),
        QStringLiteral("odyssey_id"), odysseyId);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0][u"invitee_email"].toString(), partnerAccount.email.toLower());
    const auto accepted = runToEnd(partner.client().rpc(QStringLiteral("accept_odyssey_partner_invite"),
        { { QStringLiteral("p_token"), pending[0][u"token"] } }));
    ASSERT_TRUE(accepted.ok()) << accepted.error().description().toStdString();
    const auto partners = runToEnd(a.service().odysseyPartners().fetchOdysseyPartners(odysseyId));
    ASSERT_TRUE(partners.ok());
    ASSERT_EQ(partners->size(), 1);
    EXPECT_EQ(partners->first().userId, partnerAccount.userId);
    EXPECT_EQ(partners->first().goalId, odysseyId);
    EXPECT_EQ(partners->first().role, u"participant");

    partner.syncNow();
    LocalOdyssey* shared = partner.find<LocalOdyssey>(odysseyId);
    ASSERT_NE(shared, nullptr) << "the partner sees the odyssey";
    EXPECT_TRUE(shared->isShared());
    EXPECT_EQ(shared->odysseyOwnerId(), owner.userId);
    EXPECT_EQ(shared->partnerRole(), u"participant");
    EXPECT_NE(partner.find<LocalOdysseyItem>(itemId), nullptr);
    ASSERT_NE(partner.find<LocalOdysseyNote>(noteId), nullptr);
    EXPECT_EQ(partner.find<LocalOdysseyNote>(noteId)->authorUserId(), owner.userId);

    // The partner renames the odyssey and writes a note: the odyssey stays
    // the owner's, the note is the partner's.
    shared->setTitle(QStringLiteral("Alps 2027"));
    shared->setUpdatedAt(Clock::now());
    shared->setPending(true);
    const QUuid partnersNote = QUuid::createUuid();
    partner.context().create<LocalOdysseyNote>(partnersNote, QStringLiteral("Bring maps"), odysseyId,
        std::nullopt, QStringLiteral("Partner"), partnerAccount.email, std::nullopt);
    save(partner);
    partner.syncNow();
    EXPECT_FALSE(partner.find<LocalOdyssey>(odysseyId)->pending());

    a.syncNow();
    EXPECT_EQ(a.find<LocalOdyssey>(odysseyId)->title(), u"Alps 2027");
    const QJsonArray row = serverRows(a, QStringLiteral("odysseys"), QStringLiteral("id"), odysseyId);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(QUuid(row[0][u"user_id"].toString()), owner.userId) << "the owner stays the owner";
    const LocalOdysseyNote* arrived = a.find<LocalOdysseyNote>(partnersNote);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->authorUserId(), partnerAccount.userId);
    EXPECT_TRUE(spinUntil([&] { return !ownerNotices->notes.isEmpty(); }));
    ASSERT_EQ(ownerNotices->notes.size(), 1);
    EXPECT_EQ(ownerNotices->notes[0],
        QStringList({ partnersNote.toString(), "Partner", "Alps 2027", "Odyssey", odysseyId.toString() }));

    // Removed, the partner loses the odyssey at its next pull.
    ASSERT_TRUE(
        runToEnd(a.service().partners().remove(ItemKind::odyssey, odysseyId, partnerAccount.userId)).ok());
    partner.syncNow();
    EXPECT_EQ(partner.find<LocalOdyssey>(odysseyId), nullptr);
}

TEST(OdysseySyncRoad, TimeBlocksSplitFromAGoalArriveInTheGoalOnTheOtherDeviceAndLeaveWhenMerged)
{
    const TestAccount account = TestAccount::create();
    OdysseySyncDevice a;
    OdysseySyncDevice b;
    a.signIn(account);
    b.signIn(account);
    const QUuid goalId = QUuid::createUuid();
    a.context().create<LocalGoal>(goalId, QStringLiteral("Write the report"), std::nullopt)->setPending(true);
    save(a);
    const QDateTime start(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc());
    BlockSplitHandler split(a.context());
    const auto blocks = split.splitBlock(goalId, QStringLiteral("goal"), 3, start, start.addSecs(3 * 3600));
    ASSERT_TRUE(blocks.ok());
    a.syncNow();
    for (const LocalTimeBlock* block : *blocks)
        EXPECT_FALSE(block->pending());

    b.syncNow();
    const LocalGoal* goal = b.find<LocalGoal>(goalId);
    ASSERT_NE(goal, nullptr);
    QList<LocalTimeBlock*> linked = goal->timeBlocks();
    ASSERT_EQ(linked.size(), 3) << "each pulled block is in its goal's list";
    std::sort(linked.begin(), linked.end(),
        [](const LocalTimeBlock* x, const LocalTimeBlock* y) { return x->blockIndex() < y->blockIndex(); });
    for (qsizetype i = 0; i < linked.size(); ++i) {
        EXPECT_EQ(linked[i]->blockIndex(), i + 1);
        EXPECT_EQ(linked[i]->totalBlocks(), 3);
        EXPECT_EQ(linked[i]->startDate(), start.addSecs(i * 3600));
        EXPECT_FALSE(linked[i]->pending());
    }
    EXPECT_TRUE(
        SyncWatermark(b.context(), b.defaults(), QString::fromLatin1(TimeBlockSyncDomain::WatermarkKey))
            .stored()
            .has_value());

    ASSERT_TRUE(split.mergeBlocks(goalId, QStringLiteral("goal")).ok());
    a.syncNow();
    b.syncNow();
    EXPECT_TRUE(b.all<LocalTimeBlock>().isEmpty()) << "blocks merged on one device leave the other";
    EXPECT_TRUE(b.find<LocalGoal>(goalId)->timeBlocks().isEmpty());
}

TEST(OdysseySyncRoad, TimelineSettingsAndTimerPreferencesChangedOnOneDeviceArriveOnTheOther)
{
    const TestAccount account = TestAccount::create();
    OdysseySyncDevice a;
    OdysseySyncDevice b;
    a.signIn(account);
    b.signIn(account);
    a.defaults().set(QStringLiteral("timeline.position"), QStringLiteral("left"));
    a.defaults().set(QStringLiteral("timeline.height"), 240.0);
    // Left behind on this computer by whoever used it before.
    b.defaults().set(QStringLiteral("timeline.position"), QStringLiteral("right"));

    a.syncNow();
    const QList<LocalTimelineSettings*> made = a.all<LocalTimelineSettings>();
    ASSERT_EQ(made.size(), 1) << "the first pull found none on the server and made them from this device";
    EXPECT_EQ(made[0]->position(), u"left");
    EXPECT_FALSE(made[0]->pending()) << "and the push sent them";

    b.syncNow();
    ASSERT_EQ(b.all<LocalTimelineSettings>().size(), 1);
    EXPECT_EQ(b.all<LocalTimelineSettings>()[0]->localId(), made[0]->localId());
    EXPECT_EQ(b.defaults().string(QStringLiteral("timeline.position")), u"left")
        << "the server's settings, not this computer's";
    EXPECT_EQ(b.defaults().number(QStringLiteral("timeline.height")), 240.0);
    EXPECT_EQ(serverRows(b, QStringLiteral("timeline_settings"), QStringLiteral("user_id"), account.userId)
                  .first()[u"position"]
                  .toString(),
        u"left");

    made[0]->setPosition(QStringLiteral("bottom"));
    made[0]->setVisible(true);
    made[0]->setUpdatedAt(Clock::now());
    made[0]->setPending(true);
    save(a);
    a.syncNow();
    b.syncNow();
    EXPECT_EQ(b.defaults().string(QStringLiteral("timeline.position")), u"bottom");
    EXPECT_EQ(b.defaults().boolean(QStringLiteral("timeline.visible")), true);
    EXPECT_EQ(b.all<LocalTimelineSettings>()[0]->position(), u"bottom");

    TimerPreferences preferences;
    preferences.usePomodoroTimer = true;
    preferences.pomodoroWorkDuration = 50;
    preferences.pomodoroToastPosition = QStringLiteral("topRight");
    ASSERT_TRUE(
        runToEnd(TimerPreferencesCalls::upsertTimerPreferences(a.client(), account.userId, preferences))
            .ok());
    EXPECT_EQ(runToEnd(TimerPreferencesCalls::fetchTimerPreferences(b.client())), preferences);
}

// Two devices of one user, each with the odyssey and the goal.
struct OdysseyOnTwo
{
    OdysseyOnTwo()
    {
        a.signIn(account);
        b.signIn(account);
        a.context()
            .create<LocalGoal>(goalId, QStringLiteral("Cross the pass"), std::nullopt)
            ->setPending(true);
        a.context().create<LocalOdyssey>(odysseyId, QStringLiteral("Alps"), std::nullopt)->setPending(true);
        save(a);
        a.syncNow();
        b.syncNow();
    }

    // As the goal's screen adds it: the goal names the odyssey, and a new
    // membership of this device's own id goes up.
    static QUuid addGoal(OdysseySyncDevice& device, const QUuid& odysseyId, const QUuid& goalId)
    {
        const QDateTime now = Clock::now();
        LocalGoal* goal = device.find<LocalGoal>(goalId);
        goal->setOdysseyId(odysseyId);
        goal->setOdysseyOrder(0);
        goal->setUpdatedAt(now);
        goal->setPending(true);
        const QUuid membership = QUuid::createUuid();
        auto* item = device.context().create<LocalOdysseyItem>(
            membership, odysseyId, goalId, QStringLiteral("goal"), 0);
        item->setUpdatedAt(now);
        item->setPending(true);
        save(device);
        return membership;
    }

    QList<LocalOdysseyItem*> memberships(OdysseySyncDevice& device)
    {
        QList<LocalOdysseyItem*> found;
        for (LocalOdysseyItem* item : device.all<LocalOdysseyItem>()) {
            if (item->itemId() == goalId)
                found.append(item);
        }
        return found;
    }

    QJsonArray liveOnServer()
    {
        QJsonArray live;
        for (const QJsonValue& row :
            serverRows(a, QStringLiteral("odyssey_items"), QStringLiteral("item_id"), goalId)) {
            if (row[u"deleted_at"].isNull())
                live.append(row);
        }
        return live;
    }

    const TestAccount account = TestAccount::create();
    OdysseySyncDevice a;
    OdysseySyncDevice b;
    const QUuid goalId = QUuid::createUuid();
    const QUuid odysseyId = QUuid::createUuid();
};

struct SyncOrder
{
    const char* name;
    bool bFirst;
};
const SyncOrder syncOrders[] { { "the deleting device syncs first", false },
    { "the adding device syncs first", true } };

// B adds the goal to the odyssey while A deletes the odyssey, neither
// having heard of the other: whichever syncs first, the goal ends on its own
// on both (its lists show it), and no membership of the deleted odyssey
// stays, on the server or in a store opened again.
TEST(OdysseySyncRoad, AGoalAddedToAnOdysseyDeletedOnTheOtherDeviceIsOnItsOwnAgain)
{
    for (const SyncOrder& order : syncOrders) {
        SCOPED_TRACE(order.name);
        OdysseyOnTwo two;
        OdysseyOnTwo::addGoal(two.b, two.odysseyId, two.goalId);
        LocalOdyssey* odyssey = two.a.find<LocalOdyssey>(two.odysseyId);
        odyssey->setDeletedAt(Clock::now());
        odyssey->setUpdatedAt(Clock::now());
        odyssey->setPending(true);
        save(two.a);

        OdysseySyncDevice& first = order.bFirst ? two.b : two.a;
        OdysseySyncDevice& second = order.bFirst ? two.a : two.b;
        first.syncNow();
        second.syncNow();
        first.reopenStore();
        second.reopenStore();
        first.syncNow();
        second.syncNow();
        for (OdysseySyncDevice* device : { &two.a, &two.b }) {
            SCOPED_TRACE(device == &two.a ? "on the deleting device" : "on the adding device");
            const LocalGoal* goal = device->find<LocalGoal>(two.goalId);
            ASSERT_NE(goal, nullptr);
            EXPECT_EQ(goal->odysseyId(), std::nullopt) << "in no odyssey: its lists show it";
            EXPECT_EQ(goal->odysseyOrder(), std::nullopt);
            EXPECT_TRUE(two.memberships(*device).isEmpty());
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty()) << "nothing waits to go up";
        }
        EXPECT_TRUE(two.liveOnServer().isEmpty()) << "the server keeps no membership of a deleted odyssey";
    }
}

// The same goal added to the odyssey on both devices is one membership
// everywhere, whichever syncs first.
TEST(OdysseySyncRoad, TheSameGoalAddedOnTwoDevicesIsOneMembership)
{
    for (const SyncOrder& order : syncOrders) {
        SCOPED_TRACE(order.name);
        OdysseyOnTwo two;
        OdysseyOnTwo::addGoal(two.a, two.odysseyId, two.goalId);
        OdysseyOnTwo::addGoal(two.b, two.odysseyId, two.goalId);
        OdysseySyncDevice& first = order.bFirst ? two.b : two.a;
        OdysseySyncDevice& second = order.bFirst ? two.a : two.b;
        first.syncNow();
        second.syncNow();
        first.syncNow();
        second.syncNow();
        const QJsonArray live = two.liveOnServer();
        ASSERT_EQ(live.size(), 1) << "one membership on the server";
        const QUuid kept(live[0][u"id"].toString());
        for (OdysseySyncDevice* device : { &two.a, &two.b }) {
            SCOPED_TRACE(device == &two.a ? "on A" : "on B");
            const QList<LocalOdysseyItem*> held = two.memberships(*device);
            ASSERT_EQ(held.size(), 1);
            EXPECT_EQ(held.first()->localId(), kept);
            EXPECT_EQ(device->find<LocalGoal>(two.goalId)->odysseyId(), two.odysseyId)
                << "still in the odyssey";
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty()) << "nothing waits to go up";
        }
    }
}

// Stamped at `secondsAgo` on the device: what a person did while it did not
// sync, saved and not sent.
void at(qint64 secondsAgo, TestDevice& device, const std::function<void()>& act)
{
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo));
    act();
    save(device);
    Clock::reset();
}

// Both devices sync in `order`, open their stores again and sync once more:
// nothing the roads below rely on may live in memory alone.
void syncInOrder(const SyncOrder& order, OdysseySyncDevice& a, OdysseySyncDevice& b)
{
    OdysseySyncDevice& first = order.bFirst ? b : a;
    OdysseySyncDevice& second = order.bFirst ? a : b;
    first.syncNow();
    second.syncNow();
    first.reopenStore();
    second.reopenStore();
    first.syncNow();
    second.syncNow();
}

const SyncOrder bothOrders[] { { "A syncs first", false }, { "B syncs first", true } };

// One account on two devices, A and B, where A makes a goal two hours ago
// (with whatever else `alongside` makes then) and both sync.
struct GoalOnTwo
{
    // Called from a fixture's own constructor, once all its members stand.
    void makeGoal(const QString& title, const std::function<void()>& alongside = {})
    {
        a.signIn(account);
        b.signIn(account);
        at(7200, a, [&] {
            a.context().create<LocalGoal>(goalId, title, std::nullopt)->setPending(true);
            if (alongside)
                alongside();
        });
        a.syncNow();
        b.syncNow();
    }

    const TestAccount account = TestAccount::create();
    OdysseySyncDevice a;
    OdysseySyncDevice b;
    const QUuid goalId = QUuid::createUuid();
};

// One account on two devices with a goal in the odyssey "Home" and two other
// odysseys, made two hours ago and synced to both.
struct GoalInHome : GoalOnTwo
{
    GoalInHome()
    {
        makeGoal(QStringLiteral("Learn the language"), [this] {
            for (const auto& [id, title] :
                { std::pair { home, "Home" }, { spain, "Spain" }, { japan, "Japan" } })
                a.context()
                    .create<LocalOdyssey>(id, QString::fromLatin1(title), std::nullopt)
                    ->setPending(true);
            moveTo(a, home);
        });
    }

    // As the goal's screen moves it: its earlier membership goes, and one
    // of the new odyssey (none: taken out) comes.
    void moveTo(OdysseySyncDevice& device, std::optional<QUuid> odysseyId) const
    {
        LocalGoal* goal = device.find<LocalGoal>(goalId);
        for (LocalOdysseyItem* item : memberships(device))
            device.context().remove(item);
        goal->setOdysseyId(odysseyId);
        goal->setOdysseyOrder(odysseyId ? std::optional<qint64>(1) : std::nullopt);
        goal->setUpdatedAt(Clock::now());
        goal->setPending(true);
        if (!odysseyId)
            return;
        auto* item = device.context().create<LocalOdysseyItem>(
            QUuid::createUuid(), *odysseyId, goalId, QStringLiteral("goal"), 1);
        item->setCreatedAt(Clock::now());
        item->setUpdatedAt(Clock::now());
        item->setPending(true);
    }

    QList<LocalOdysseyItem*> memberships(OdysseySyncDevice& device) const
    {
        QList<LocalOdysseyItem*> found;
        for (LocalOdysseyItem* item : device.all<LocalOdysseyItem>()) {
            if (item->itemId() == goalId)
                found.append(item);
        }
        return found;
    }

    // The odysseys of the goal's live memberships on the server.
    QList<QUuid> liveOnServer()
    {
        QList<QUuid> live;
        for (const QJsonValue& row :
            serverRows(a, QStringLiteral("odyssey_items"), QStringLiteral("item_id"), goalId)) {
            if (row[u"deleted_at"].isNull())
                live.append(QUuid(row[u"odyssey_id"].toString()));
        }
        return live;
    }

    // The goal is in `odysseyId` (none: in none) on the server and on both
    // devices, by one membership, and nothing waits to go up.
    void expectIn(std::optional<QUuid> odysseyId)
    {
        EXPECT_EQ(liveOnServer(), odysseyId ? QList<QUuid> { *odysseyId } : QList<QUuid> {})
            << "on the server";
        for (OdysseySyncDevice* device : { &a, &b }) {
            SCOPED_TRACE(device == &a ? "on A" : "on B");
            EXPECT_EQ(device->find<LocalGoal>(goalId)->odysseyId(), odysseyId);
            QList<QUuid> held;
            for (const LocalOdysseyItem* item : memberships(*device))
                held.append(item->odysseyId());
            EXPECT_EQ(held, odysseyId ? QList<QUuid> { *odysseyId } : QList<QUuid> {});
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty()) << "nothing waits to go up";
        }
    }

    const QUuid home = QUuid::createUuid();
    const QUuid spain = QUuid::createUuid();
    const QUuid japan = QUuid::createUuid();
};

// A moves the goal from Home to Spain, later B moves it to Japan or takes it
// out, neither having synced meanwhile: the later move stands everywhere,
// whichever syncs first, and the earlier one wins when it is the later.
TEST(OdysseySyncRoad, AnItemsLaterMoveToAnotherOdysseyWinsInEitherOrder)
{
    struct Move
    {
        const char* name;
        bool japanOnB;
        bool bLater;
    };
    const Move moves[] { { "B later moves it to Japan", true, true }, { "B later takes it out", false, true },
        { "A's move to Spain is the later", true, false } };
    for (const Move& move : moves) {
        for (const SyncOrder& order : bothOrders) {
            SCOPED_TRACE(std::string(move.name) + ", " + order.name);
            GoalInHome setup;
            at(move.bLater ? 600 : 60, setup.a, [&] { setup.moveTo(setup.a, setup.spain); });
            at(move.bLater ? 60 : 600, setup.b,
                [&] { setup.moveTo(setup.b, move.japanOnB ? std::optional(setup.japan) : std::nullopt); });
            syncInOrder(order, setup.a, setup.b);
            setup.expectIn(!move.bLater ? std::optional(setup.spain)
                    : move.japanOnB     ? std::optional(setup.japan)
                                        : std::nullopt);
        }
    }
}

// A removes the odyssey while it does not sync; B renames it later: the
// later change keeps the odyssey and its member everywhere, whichever syncs
// first. A removal later than the rename still takes both.
TEST(OdysseySyncRoad, AnOdysseyRemovedOfflineAndRenamedLaterElsewhereKeepsItsMembers)
{
    for (const bool renameLater : { true, false }) {
        for (const SyncOrder& order : bothOrders) {
            SCOPED_TRACE(std::string(renameLater ? "renamed later, " : "removed later, ") + order.name);
            GoalInHome setup;
            const auto removeOnA = [&] {
                for (OdysseyMember& member : OdysseyMembers::gather(setup.a.context(), setup.home))
                    member.release(Clock::now());
                LocalOdyssey* odyssey = setup.a.find<LocalOdyssey>(setup.home);
                odyssey->setDeletedAt(Clock::now());
                odyssey->setUpdatedAt(Clock::now());
                odyssey->setPending(true);
            };
            const auto renameOnB = [&] {
                LocalOdyssey* odyssey = setup.b.find<LocalOdyssey>(setup.home);
                odyssey->setTitle(QStringLiteral("Home, again"));
                odyssey->setUpdatedAt(Clock::now());
                odyssey->setPending(true);
            };
            at(renameLater ? 600 : 60, setup.a, removeOnA);
            at(renameLater ? 60 : 600, setup.b, renameOnB);
            syncInOrder(order, setup.a, setup.b);

            const QJsonArray row
                = serverRows(setup.a, QStringLiteral("odysseys"), QStringLiteral("id"), setup.home);
            ASSERT_EQ(row.size(), 1);
            EXPECT_EQ(row[0][u"deleted_at"].isNull(), renameLater) << "on the server";
            for (OdysseySyncDevice* device : { &setup.a, &setup.b }) {
                SCOPED_TRACE(device == &setup.a ? "on A" : "on B");
                const LocalOdyssey* odyssey = device->find<LocalOdyssey>(setup.home);
                const bool live = odyssey && !odyssey->deletedAt();
                EXPECT_EQ(live, renameLater);
                if (live) {
                    EXPECT_EQ(odyssey->title(), u"Home, again");
                }
            }
            setup.expectIn(renameLater ? std::optional(setup.home) : std::nullopt);
        }
    }
}

// Goals added to one odyssey on two devices take the same place: both list
// them in one order.
TEST(OdysseySyncRoad, MembersOfEqualPlaceAreListedInOneOrderOnEveryDevice)
{
    for (const SyncOrder& order : bothOrders) {
        SCOPED_TRACE(order.name);
        GoalInHome setup;
        const QUuid onA = QUuid::createUuid();
        const QUuid onB = QUuid::createUuid();
        for (auto [device, id] : { std::pair { &setup.a, onA }, { &setup.b, onB } }) {
            at(60, *device, [&, device = device, id = id] {
                auto* goal = device->context().create<LocalGoal>(id, QStringLiteral("Pack"), std::nullopt);
                goal->setOdysseyId(setup.spain);
                goal->setOdysseyOrder(1);
                goal->setPending(true);
                auto* item = device->context().create<LocalOdysseyItem>(
                    QUuid::createUuid(), setup.spain, id, QStringLiteral("goal"), 1);
                item->setUpdatedAt(Clock::now());
                item->setPending(true);
            });
        }
        syncInOrder(order, setup.a, setup.b);
        QList<QList<QUuid>> listed;
        for (OdysseySyncDevice* device : { &setup.a, &setup.b }) {
            QList<OdysseyMember> members = OdysseyMembers::gather(device->context(), setup.spain);
            OdysseyMembers::sort(members, GoalSortMode::manual);
            QList<QUuid> ids;
            for (const OdysseyMember& member : members)
                ids.append(member.id());
            listed.append(ids);
        }
        ASSERT_EQ(listed[0].size(), 2);
        EXPECT_EQ(listed[0], listed[1]) << "A and B list the members alike";
    }
}

// One goal with a time block of its own, on two devices.
struct BlockOnTwo : GoalOnTwo
{
    BlockOnTwo() { makeGoal(QStringLiteral("Write the report")); }

    // The goal's live blocks on the server, by their spans.
    QList<std::pair<QDateTime, QDateTime>> liveOnServer()
    {
        QList<std::pair<QDateTime, QDateTime>> live;
        for (const QJsonValue& row :
            serverRows(a, QStringLiteral("time_blocks"), QStringLiteral("entity_id"), goalId)) {
            if (row[u"deleted_at"].isNull())
                live.append({ QDateTime::fromString(row[u"start_date"].toString(), Qt::ISODateWithMs),
                    QDateTime::fromString(row[u"end_date"].toString(), Qt::ISODateWithMs) });
        }
        std::sort(live.begin(), live.end());
        return live;
    }

    static QList<std::pair<QDateTime, QDateTime>> spansOn(OdysseySyncDevice& device, const QUuid& goalId)
    {
        QList<std::pair<QDateTime, QDateTime>> spans;
        for (const LocalTimeBlock* block : device.all<LocalTimeBlock>()) {
            if (block->entityId() == goalId)
                spans.append({ block->startDate(), block->endDate() });
        }
        std::sort(spans.begin(), spans.end());
        return spans;
    }

    void expectSpans(const QList<std::pair<QDateTime, QDateTime>>& spans)
    {
        EXPECT_EQ(liveOnServer(), spans) << "on the server";
        for (OdysseySyncDevice* device : { &a, &b }) {
            SCOPED_TRACE(device == &a ? "on A" : "on B");
            EXPECT_EQ(spansOn(*device, goalId), spans);
            EXPECT_EQ(device->find<LocalGoal>(goalId)->timeBlocks().size(), spans.size())
                << "the goal lists each block once";
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty()) << "nothing waits to go up";
        }
    }

    const QDateTime start { QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc() };
};

// A block removed on A while it does not sync and moved later on B comes
// back everywhere with the move, whichever syncs first; a removal later than
// the move takes it.
TEST(OdysseySyncRoad, ATimeBlockRemovedOfflineAndMovedLaterElsewhereComesBack)
{
    for (const bool moveLater : { true, false }) {
        for (const SyncOrder& order : bothOrders) {
            SCOPED_TRACE(std::string(moveLater ? "moved later, " : "removed later, ") + order.name);
            BlockOnTwo setup;
            const QUuid blockId = QUuid::createUuid();
            at(7200, setup.a, [&] {
                setup.a.context().create<LocalTimeBlock>(blockId, setup.goalId, QStringLiteral("goal"),
                    setup.start, setup.start.addSecs(3600), 1, 1, Clock::now(), true);
            });
            setup.a.syncNow();
            setup.b.syncNow();
            ASSERT_NE(setup.b.find<LocalTimeBlock>(blockId), nullptr);

            at(moveLater ? 600 : 60, setup.a,
                [&] { setup.a.context().remove(setup.a.find<LocalTimeBlock>(blockId)); });
            const QDateTime moved = setup.start.addSecs(7200);
            at(moveLater ? 60 : 600, setup.b, [&] {
                LocalTimeBlock* block = setup.b.find<LocalTimeBlock>(blockId);
                block->setStartDate(moved);
                block->setEndDate(moved.addSecs(3600));
                block->setUpdatedAt(Clock::now());
                block->setPending(true);
            });
            syncInOrder(order, setup.a, setup.b);
            setup.expectSpans(moveLater ? QList { std::pair { moved, moved.addSecs(3600) } }
                                        : QList<std::pair<QDateTime, QDateTime>> {});
        }
    }
}

// One span split in two on A and in three on B, neither having synced:
// the later split stands on every device and the server, its time blocked once.
TEST(OdysseySyncRoad, OneSpanSplitOnTwoDevicesEndsAsTheLaterSplit)
{
    for (const bool threeLater : { true, false }) {
        for (const SyncOrder& order : bothOrders) {
            SCOPED_TRACE(
                std::string(threeLater ? "the split in three is later, " : "the split in two is later, ")
                + order.name);
            BlockOnTwo setup;
            const QDateTime end = setup.start.addSecs(3 * 3600);
            const auto split = [&](OdysseySyncDevice& device, qint64 parts) {
                return [&device, &setup, end, parts] {
                    ASSERT_TRUE(BlockSplitHandler(device.context())
                                    .splitBlock(setup.goalId, QStringLiteral("goal"), parts, setup.start, end)
                                    .ok());
                };
            };
            at(threeLater ? 600 : 60, setup.a, split(setup.a, 2));
            at(threeLater ? 60 : 600, setup.b, split(setup.b, 3));
            syncInOrder(order, setup.a, setup.b);
            const qint64 parts = threeLater ? 3 : 2;
            QList<std::pair<QDateTime, QDateTime>> spans;
            for (qint64 part = 0; part < parts; ++part)
                spans.append({ setup.start.addSecs(part * 3 * 3600 / parts),
                    setup.start.addSecs((part + 1) * 3 * 3600 / parts) });
            setup.expectSpans(spans);
        }
    }
}

} // namespace
