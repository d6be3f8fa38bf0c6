#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/PartnerCalls.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QDateTime monday = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime);

// An owner's habit with two days logged, shared by invitation: the road of a
// habit from its owner to the people invited to it and back.
class SharedHabitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.signIn(ownerAccount);
        partner.signIn(partnerAccount);
        viewer.signIn(viewerAccount);
        owner.context().insert(std::make_unique<LocalHabit>(
            habitId, QStringLiteral("Read daily"), QStringLiteral("Ten pages"), HabitType::positive));
        for (const auto& [id, day] :
            { std::pair { ownerMonday, monday }, std::pair { ownerTuesday, monday.addDays(1) } })
            log(owner, id, ownerAccount, day);
        owner.save();
        owner.syncNow();
    }
    void TearDown() override { Clock::reset(); }

    LocalHabitLog* log(
        ItemSyncDevice& device, const QUuid& id, const TestAccount& author, const QDateTime& day)
    {
        auto* made
            = device.context().insert(std::make_unique<LocalHabitLog>(id, habitId, author.userId, day));
        made->setCompleted(true);
        return made;
    }

    // The owner invites (by address, or by account for someone found by
    // name), the invitee accepts from its pending list and syncs.
    void share(ItemSyncDevice& invitee, const TestAccount& account, const QString& role, bool byAccount)
    {
        PartnerCalls calls(owner.client());
        const auto sent = runToEnd(byAccount
                ? calls.invite(ItemKind::habit, habitId, std::nullopt, account.userId, role)
                : calls.invite(ItemKind::habit, habitId, account.email.toUpper(), std::nullopt, role));
        ASSERT_TRUE(sent.ok()) << sent.error().description().toStdString();
        const auto pending = runToEnd(invitee.service().invitations().fetchPendingPartnerInvites());
        ASSERT_TRUE(pending.ok());
        const auto invite = std::find_if(pending->cbegin(), pending->cend(),
            [this](const PendingPartnerInvite& row) { return row.goalId == habitId; });
        ASSERT_NE(invite, pending->cend()) << "the invitation waits in the invitee's list";
        EXPECT_EQ(invite->invitedRole, role);
        ASSERT_TRUE(runToEnd(invitee.service().invitations().acceptPartnerInvite(invite->inviteToken)).ok());
        invitee.syncNow();
    }

    QList<QUuid> logIds(ItemSyncDevice& device)
    {
        QList<QUuid> ids;
        for (const LocalHabitLog* each : device.all<LocalHabitLog>()) {
            if (each->habitId() == habitId)
                ids.append(each->localId());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    const TestAccount ownerAccount = TestAccount::create();
    const TestAccount partnerAccount = TestAccount::create();
    const TestAccount viewerAccount = TestAccount::create();
    const QUuid habitId = QUuid::createUuid();
    const QUuid ownerMonday = QUuid::createUuid();
    const QUuid ownerTuesday = QUuid::createUuid();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    ItemSyncDevice owner;
    ItemSyncDevice partner { proxy.url() };
    ItemSyncDevice viewer;
};

TEST_F(SharedHabitTest, AnInvitedParticipantPullsTheHabitAndEveryLogAndOnlyItsOwnLogsGoBack)
{
    share(partner, partnerAccount, QStringLiteral("participant"), false);
    LocalHabit* copy = partner.find<LocalHabit>(habitId);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isShared());
    EXPECT_EQ(copy->partnerRole(), QStringLiteral("participant"));
    EXPECT_EQ(copy->habitOwnerId(), ownerAccount.userId);
    EXPECT_EQ(copy->title(), "Read daily");
    EXPECT_EQ(logIds(partner),
        (QList<QUuid> { std::min(ownerMonday, ownerTuesday), std::max(ownerMonday, ownerTuesday) }))
        << "the owner's logs come with the habit";
    EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty());

    // The participant logs its own Monday and touches the owner's: only its own goes up.
    const QUuid partnerMonday = QUuid::createUuid();
    log(partner, partnerMonday, partnerAccount, monday);
    LocalHabitLog* ownersLog = partner.find<LocalHabitLog>(ownerMonday);
    ownersLog->setValue(99);
    ownersLog->setUpdatedAt(Clock::now());
    ownersLog->setPending(true);
    partner.save();
    partner.syncNow();
    EXPECT_FALSE(owner.serverRow(QStringLiteral("habit_logs"), ownerMonday).value("value").toInteger() == 99)
        << "a partner's push never carries the owner's log";
    EXPECT_EQ(QUuid::fromString(
                  owner.serverRow(QStringLiteral("habit_logs"), partnerMonday).value("user_id").toString()),
        partnerAccount.userId);

    owner.syncNow();
    ASSERT_NE(owner.find<LocalHabitLog>(partnerMonday), nullptr) << "the participant's log reaches the owner";
    EXPECT_EQ(owner.find<LocalHabitLog>(partnerMonday)->userId(), partnerAccount.userId);
    EXPECT_NE(owner.find<LocalHabitLog>(ownerMonday), nullptr) << "the owner's own Monday stays beside it";

    const auto partners = runToEnd(PartnerCalls(owner.client()).fetchPartners<ItemKind::habit>(habitId));
    ASSERT_TRUE(partners.ok());
    ASSERT_EQ(partners->size(), 1);
    EXPECT_EQ(partners->front().userId, partnerAccount.userId);
    EXPECT_EQ(partners->front().role, "participant");
    EXPECT_EQ(partners->front().email, partnerAccount.email.toLower());
}

TEST_F(SharedHabitTest, AViewerInvitedByAccountReadsButItsEditIsRefusedAndKept)
{
    share(viewer, viewerAccount, QStringLiteral("viewer"), true);
    ASSERT_NE(viewer.find<LocalHabit>(habitId), nullptr);
    EXPECT_EQ(viewer.find<LocalHabit>(habitId)->partnerRole(), QStringLiteral("viewer"));

    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(5));
    LocalHabit* copy = viewer.find<LocalHabit>(habitId);
    copy->setTitle(QStringLiteral("A viewer's title"));
    copy->setUpdatedAt(Clock::now());
    copy->setPending(true);
    viewer.save();
    Clock::reset();
    LogCapture log;
    viewer.syncNow();
    EXPECT_TRUE(log.contains(QStringLiteral("habits refused row"))) << log.lines().join('\n').toStdString();
    EXPECT_EQ(owner.serverRow(QStringLiteral("habits"), habitId).value("title").toString(), "Read daily");
    EXPECT_TRUE(viewer.find<LocalHabit>(habitId)->pending()) << "refused, never taken for sent";
    EXPECT_EQ(runToEnd(viewer.service().unsentChanges()).description(),
        QStringLiteral("Habit \"A viewer's title\": the server does not let you change it"));
}

TEST_F(SharedHabitTest, APartnersOwnSettingsFollowItToItsOtherDeviceAndLeaveTheOwnersHabitAlone)
{
    share(viewer, viewerAccount, QStringLiteral("viewer"), true);
    // The viewer's second device opened the habit before the first stored any
    // settings, and made its row of no choice.
    ItemSyncDevice second;
    second.signIn(viewerAccount);
    second.syncNow();
    ASSERT_NE(second.find<LocalHabit>(habitId), nullptr);
    second.context().insert(LocalParticipantHabitSettings::unchosen(habitId, viewerAccount.userId));
    second.save();

    const QJsonObject ownersRow = owner.serverRow(QStringLiteral("habits"), habitId);
    const QDateTime start(QDate(2026, 4, 1), QTime(0, 0), Qt::UTC);
    auto* own = viewer.context().insert(
        std::make_unique<LocalParticipantHabitSettings>(habitId, viewerAccount.userId));
    own->setPriority(7);
    own->setDifficulty(2);
    own->setStartDate(start);
    viewer.save();
    viewer.syncNow();
    EXPECT_TRUE(runToEnd(viewer.service().unsentChanges()).isEmpty()) << "a viewer keeps settings of its own";
    EXPECT_EQ(owner.serverRow(QStringLiteral("habits"), habitId), ownersRow)
        << "the owner's row is untouched";

    second.syncNow();
    const QList<LocalParticipantHabitSettings*> rows = second.all<LocalParticipantHabitSettings>();
    ASSERT_EQ(rows.size(), 1) << "one row per habit and user";
    EXPECT_EQ(rows.front()->localId(), own->localId()) << "it took the server's id and values";
    EXPECT_EQ(rows.front()->priority(), 7);
    EXPECT_EQ(rows.front()->difficulty(), 2);
    EXPECT_EQ(rows.front()->startDate(), start);
    EXPECT_FALSE(rows.front()->pending());

    // The settings are each user's own, on habits they own or share: the
    // server refuses a row naming another account, and one from a stranger.
    const auto written = [this](ItemSyncDevice& device, const TestAccount& account) {
        const QJsonObject row { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
            { "habit_id", habitId.toString(QUuid::WithoutBraces) },
            { "user_id", account.userId.toString(QUuid::WithoutBraces) }, { "priority", 1 } };
        return runToEnd(device.client()
                            .from(QStringLiteral("participant_habit_settings"))
                            .upsert(QJsonArray { row }, QStringLiteral("habit_id,user_id"))
                            .execute())
            .ok();
    };
    EXPECT_FALSE(written(viewer, partnerAccount)) << "another account's row";
    EXPECT_FALSE(written(partner, partnerAccount)) << "a habit not shared with the writer";
    EXPECT_TRUE(written(viewer, viewerAccount));
}

TEST_F(SharedHabitTest, ALeavingPartnerAndARemovedOneLoseTheHabitAndItsLogs)
{
    share(partner, partnerAccount, QStringLiteral("participant"), false);
    share(viewer, viewerAccount, QStringLiteral("viewer"), true);
    ASSERT_FALSE(logIds(viewer).isEmpty());

    EXPECT_FALSE(
        runToEnd(PartnerCalls(viewer.client()).remove(ItemKind::habit, habitId, partnerAccount.userId)).ok())
        << "a partner removes nobody else";
    ASSERT_TRUE(
        runToEnd(PartnerCalls(partner.client()).remove(ItemKind::habit, habitId, partnerAccount.userId)).ok())
        << "a partner leaves";
    ASSERT_TRUE(
        runToEnd(PartnerCalls(owner.client()).remove(ItemKind::habit, habitId, viewerAccount.userId)).ok());
    EXPECT_FALSE(
        runToEnd(PartnerCalls(owner.client()).remove(ItemKind::habit, habitId, viewerAccount.userId)).ok())
        << "a removal that touched nothing is no success";

    // Reminder settings the partner made for the habit stay on its device, no
    // push sends them: their leaving costs the partner no change.
    partner.context().insert(std::make_unique<LocalHabitNotification>(
        QUuid::createUuid(), habitId, partnerAccount.userId, true, NotificationTiming::oneHour, false));
    partner.save();
    QSignalSpy notSent(&partner.service(), &SyncService::editNotSent);

    partner.syncNow();
    viewer.syncNow();
    for (ItemSyncDevice* device : { &partner, &viewer }) {
        EXPECT_EQ(device->find<LocalHabit>(habitId), nullptr);
        EXPECT_TRUE(logIds(*device).isEmpty()) << "the logs leave with the habit";
    }
    EXPECT_NE(owner.find<LocalHabit>(habitId), nullptr);
    EXPECT_TRUE(partner.all<LocalHabitNotification>().isEmpty()) << "its reminder settings leave with it";
    EXPECT_EQ(notSent.count(), 0) << "nothing of the partner's was lost";
}

TEST_F(SharedHabitTest, AFailedReadOfTheLinksRemovesNothing)
{
    share(partner, partnerAccount, QStringLiteral("coach"), false);
    proxy.setRule([](const QByteArray& line) {
        return line.contains("v_habit_partners_detailed") ? LoopbackProxy::Mode::Answer500
                                                          : LoopbackProxy::Mode::Forward;
    });
    partner.syncNow();
    proxy.setRule({});
    EXPECT_NE(partner.find<LocalHabit>(habitId), nullptr) << "a failed read is no empty list";
    EXPECT_EQ(logIds(partner).size(), 2);
}

TEST_F(SharedHabitTest, AHabitHandedToATeamReachesItsMembers)
{
    joinTeamOf(owner, ownerAccount, partner, partnerAccount);
    const auto teams = runToEnd(owner.service().teams().fetchTeams());
    ASSERT_TRUE(teams.ok());
    ASSERT_FALSE(teams->isEmpty());
    ASSERT_TRUE(runToEnd(owner.service().teams().assignTeam(
                             ItemKind::habit, habitId, teams->front().id, { partnerAccount.userId }))
                    .ok());
    partner.syncNow();
    ASSERT_NE(partner.find<LocalHabit>(habitId), nullptr);
    EXPECT_EQ(partner.find<LocalHabit>(habitId)->partnerRole(), QStringLiteral("participant"));
}

// The participant changes the habit's rows offline, its own row untouched,
// while the owner removes it: it ticks a day, adds a note or removes a day
// of the owner's. The copy leaves with the change. The participant is told
// once for the habit; nothing of it goes up or waits, and the owner's habit
// keeps its own days, and only those.
TEST_F(SharedHabitTest, AParticipantRemovedWhileChangingTheHabitOfflineIsToldOnce)
{
    struct Case
    {
        const char* name;
        QString table;
        // The change, and the id of the row it made or removed.
        std::function<QUuid()> change;
        // The row removed is the owner's: it stays on the server.
        bool removesOwners;
    };
    const Case cases[] = {
        { "a habit day added", QStringLiteral("habit_logs"),
            [this] {
                const QUuid id = QUuid::createUuid();
                log(partner, id, partnerAccount, monday.addDays(2));
                return id;
            },
            false },
        { "a note added", QStringLiteral("habit_notes"),
            [this] {
                const QUuid id = QUuid::createUuid();
                partner.context().insert(std::make_unique<LocalHabitNote>(id, QStringLiteral("Chapter three"),
                    habitId, partnerAccount.userId, std::nullopt, std::nullopt, std::nullopt));
                return id;
            },
            false },
        { "the owner's habit day removed", QStringLiteral("habit_logs"),
            [this] {
                partner.context().remove(partner.find<LocalHabitLog>(ownerMonday));
                return ownerMonday;
            },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        share(partner, partnerAccount, QStringLiteral("participant"), false);
        ASSERT_FALSE(this->HasFatalFailure());
        ASSERT_NE(partner.find<LocalHabit>(habitId), nullptr);
        ASSERT_NE(partner.find<LocalHabitLog>(ownerMonday), nullptr);
        const QUuid rowId = c.change();
        // The partner's own settings of the habit go with it too; a removal
        // is the only change it tells of.
        if (!c.removesOwners)
            partner.context().insert(LocalParticipantHabitSettings::unchosen(habitId, partnerAccount.userId));
        partner.save();
        ASSERT_TRUE(
            runToEnd(PartnerCalls(owner.client()).remove(ItemKind::habit, habitId, partnerAccount.userId))
                .ok());

        expectToldOnceNotSent(partner.service(),
            QStringLiteral(
                "Your change to the habit was not sent: you are no longer a partner of “Read daily”"),
            [&] {
                partner.syncNow();
                partner.syncNow();
            });
        EXPECT_EQ(partner.find<LocalHabit>(habitId), nullptr);
        const QList<LocalParticipantHabitSettings*> settings = partner.all<LocalParticipantHabitSettings>();
        EXPECT_TRUE(std::none_of(settings.cbegin(), settings.cend(),
            [this](const LocalParticipantHabitSettings* own) { return own->habitId() == habitId; }))
            << "the partner's own settings left with the habit";
        EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty()) << "nothing waits that cannot go";
        EXPECT_EQ(owner.serverRow(c.table, rowId).isEmpty(), !c.removesOwners)
            << (c.removesOwners ? "the owner's row stays" : "nothing of it reached the owner's habit");
        owner.syncNow();
        EXPECT_EQ(logIds(owner),
            (QList<QUuid> { std::min(ownerMonday, ownerTuesday), std::max(ownerMonday, ownerTuesday) }));
    }
}

} // namespace
