#include "GoalSyncTestSupport.h"
#include "LoopbackProxy.h"
#include "Platform/Backend/LiveBackend.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/PeopleCalls.h"

#include "Support/TestBackend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

// The direct calls behind sharing, against the local backend: partner lists
// and activity, nudges and removals, soft deletions of goal steps and notes,
// the participant's own settings, and the invitations waiting for an answer.

namespace {

QString text(const QUuid& id)
{
    return RecordCoding::uuidText(id);
}

class SharingCallsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner = TestAccount::create();
        partner = TestAccount::create();
        ownerDevice.signIn(owner);
        partnerDevice.signIn(partner);
    }

    // A row the owner writes through the REST interface; the written row.
    QJsonObject insert(TestDevice& device, const QString& table, const QJsonObject& row)
    {
        auto written = runToEnd(device.client().from(table).insert(row).select(QStringLiteral("*")).rows());
        EXPECT_TRUE(written.ok()) << table.toStdString() << ": "
                                  << (written ? "" : written.error().description().toStdString());
        return written && !written->isEmpty() ? written->first().toObject() : QJsonObject();
    }

    QUuid item(const QString& table, const QString& title = QStringLiteral("Shared"))
    {
        const QUuid id = QUuid::createUuid();
        insert(ownerDevice, table,
            { { "id", text(id) }, { "user_id", text(owner.userId) }, { "title", title } });
        return id;
    }

    void link(const QString& table, const QString& itemColumn, const QString& partnerColumn,
        const QUuid& item, const QUuid& who, const QString& role,
        const QString& status = QStringLiteral("active"))
    {
        // Written by the database, as an accepted invitation leaves it: nobody
        // names a partner of their own item directly.
        LiveBackend::queryDatabase(
            QStringLiteral("INSERT INTO public.%1 (%2, %3, role, status) "
                           "VALUES ('%4', '%5', '%6', '%7')")
                .arg(table, itemColumn, partnerColumn, text(item), text(who), role, status));
    }

    QJsonArray rows(TestDevice& device, const QString& table, const QString& column, const QUuid& value)
    {
        auto read
            = runToEnd(device.client().from(table).select(QStringLiteral("*")).eq(column, value).rows());
        EXPECT_TRUE(read.ok());
        return read ? *read : QJsonArray();
    }

    TestAccount owner;
    TestAccount partner;
    TestDevice ownerDevice;
    TestDevice partnerDevice;
};

TEST_F(SharingCallsTest, PartnerListsKeepLiveLinksOldestFirst)
{
    const QUuid goal = item(QStringLiteral("goals"));
    const std::pair<const char*, bool> statuses[] = { { "active", true }, { "pending", false },
        { "accepted", true }, { "declined", false }, { "Active", false } };
    QList<QUuid> live;
    for (const auto& [status, kept] : statuses) {
        const TestAccount someone = TestAccount::create();
        link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"),
            goal, someone.userId, QStringLiteral("viewer"), QString::fromLatin1(status));
        if (kept)
            live.append(someone.userId);
    }
    const auto partners = runToEnd(ownerDevice.service().partners().fetchPartners<ItemKind::goal>(goal));
    ASSERT_TRUE(partners.ok()) << partners.error().description().toStdString();
    QList<QUuid> listed;
    for (const PartnerLinkRow& row : *partners)
        listed.append(row.userId);
    EXPECT_EQ(listed, live);
}

// A partner reads the name of the owner of what is shared with it, which
// no partner list carries; a stranger's profile stays unread.
TEST_F(SharingCallsTest, APartnerReadsTheOwnersProfileAndNoStrangers)
{
    const QUuid goal = item(QStringLiteral("goals"));
    link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"), goal,
        partner.userId, QStringLiteral("editor"));
    LiveBackend::queryDatabase(
        QStringLiteral("UPDATE public.profiles SET display_name = 'Olga Owner' WHERE id = '%1'")
            .arg(text(owner.userId)));
    const TestAccount stranger = TestAccount::create();
    const auto found
        = runToEnd(partnerDevice.service().people().fetchProfiles({ owner.userId, stranger.userId }));
    ASSERT_TRUE(found.ok()) << found.error().description().toStdString();
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first().id, owner.userId);
    EXPECT_EQ(found->first().displayName, u"Olga Owner");
    const auto none = runToEnd(partnerDevice.service().people().fetchProfiles({}));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(SharingCallsTest, ActivityComesNewestFirstUpToTheLimit)
{
    const QUuid event = item(QStringLiteral("events"));
    QJsonArray activity;
    const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(8, 0), QTimeZone::utc());
    for (int i = 0; i < 60; ++i) {
        activity.append(QJsonObject { { "event_id", text(event) }, { "actor_user_id", text(owner.userId) },
            { "type", "comment" }, { "payload", QJsonObject { { "n", QString::number(i) } } },
            { "created_at", RecordCoding::dateText(start.addSecs(60 * i)) } });
    }
    ASSERT_TRUE(
        runToEnd(ownerDevice.client().from(QStringLiteral("event_partner_events")).insert(activity).execute())
            .ok());
    const auto feed = runToEnd(ownerDevice.service().partners().fetchActivity<ItemKind::event>(event, 50));
    ASSERT_TRUE(feed.ok()) << feed.error().description().toStdString();
    ASSERT_EQ(feed->size(), 50);
    EXPECT_EQ(feed->first().payload->value("n"), u"59");
    EXPECT_EQ(feed->last().payload->value("n"), u"10");
}

TEST_F(SharingCallsTest, ANudgeIsWrittenByThePartnerInItsOwnName)
{
    const QUuid goal = item(QStringLiteral("goals"));
    link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"), goal,
        partner.userId, QStringLiteral("viewer"));
    ASSERT_TRUE(runToEnd(partnerDevice.service().partners().nudge(ItemKind::goal, goal, std::nullopt)).ok());
    ASSERT_TRUE(runToEnd(partnerDevice.service().partners().nudge(ItemKind::goal, goal, owner.userId)).ok());
    const auto feed = runToEnd(ownerDevice.service().partners().fetchActivity<ItemKind::goal>(goal, 50));
    ASSERT_TRUE(feed.ok());
    ASSERT_EQ(feed->size(), 2);
    EXPECT_EQ(feed->at(1).actorUserId, partner.userId);
    EXPECT_FALSE(feed->at(1).targetUserId) << "a nudge to everyone names nobody";
    EXPECT_EQ(feed->at(1).payload, RecordCoding::StringMap()) << "an empty payload";
    EXPECT_EQ(feed->at(0).targetUserId, owner.userId);
    EXPECT_EQ(feed->at(0).type, u"nudge");

    const TestAccount stranger = TestAccount::create();
    TestDevice strangerDevice;
    strangerDevice.signIn(stranger);
    EXPECT_FALSE(
        runToEnd(strangerDevice.service().partners().nudge(ItemKind::goal, goal, std::nullopt)).ok());
}

TEST_F(SharingCallsTest, RemovingAPartnerEndsTheLinkAndRecordsWhoDidIt)
{
    const QUuid goal = item(QStringLiteral("goals"));
    const QUuid event = item(QStringLiteral("events"));
    link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"), goal,
        partner.userId, QStringLiteral("editor"));
    link(QStringLiteral("event_partners"), QStringLiteral("event_id"), QStringLiteral("user_id"), event,
        partner.userId, QStringLiteral("editor"));

    const QDateTime before = ownerDevice.service().lastSyncAttemptTime();
    ASSERT_TRUE(runToEnd(ownerDevice.service().partners().remove(ItemKind::goal, goal, partner.userId)).ok());
    EXPECT_NE(ownerDevice.service().lastSyncAttemptTime(), before) << "a goal removal syncs";
    ASSERT_TRUE(
        runToEnd(ownerDevice.service().partners().remove(ItemKind::event, event, partner.userId)).ok());
    EXPECT_TRUE(
        rows(ownerDevice, QStringLiteral("goal_partners"), QStringLiteral("goal_id"), goal).isEmpty());
    EXPECT_TRUE(
        rows(ownerDevice, QStringLiteral("event_partners"), QStringLiteral("event_id"), event).isEmpty());

    const QJsonObject goalRemoval
        = rows(ownerDevice, QStringLiteral("goal_partner_events"), QStringLiteral("goal_id"), goal)
              .first()
              .toObject();
    EXPECT_EQ(goalRemoval.value("type").toString(), u"partner_removed");
    EXPECT_TRUE(goalRemoval.value("target_user_id").isNull());
    EXPECT_EQ(goalRemoval.value("payload").toObject(),
        QJsonObject({ { "removed_user_id", text(partner.userId) }, { "remover_user_id", text(owner.userId) },
            { "message", "Partner removed from goal" } }));
    const QJsonObject eventRemoval
        = rows(ownerDevice, QStringLiteral("event_partner_events"), QStringLiteral("event_id"), event)
              .first()
              .toObject();
    EXPECT_EQ(QUuid::fromString(eventRemoval.value("target_user_id").toString()), partner.userId);
    EXPECT_EQ(
        eventRemoval.value("payload").toObject().value("message").toString(), u"Partner removed from event");

    const auto again
        = runToEnd(ownerDevice.service().partners().remove(ItemKind::goal, goal, partner.userId));
    EXPECT_FALSE(again.ok()) << "removing someone who is no partner touches nothing, and says so";
    EXPECT_EQ(
        rows(ownerDevice, QStringLiteral("goal_partner_events"), QStringLiteral("goal_id"), goal).size(), 1);
}

// A partner leaves on its own: the link goes, and the server records the
// leaving in the partner's name although it shares the goal no more.
TEST_F(SharingCallsTest, APartnerMayLeaveButNotRemoveOthers)
{
    const QUuid goal = item(QStringLiteral("goals"));
    const TestAccount other = TestAccount::create();
    link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"), goal,
        partner.userId, QStringLiteral("editor"));
    link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"), goal,
        other.userId, QStringLiteral("viewer"));

    EXPECT_FALSE(
        runToEnd(partnerDevice.service().partners().remove(ItemKind::goal, goal, other.userId)).ok());
    ASSERT_TRUE(
        runToEnd(partnerDevice.service().partners().remove(ItemKind::goal, goal, partner.userId)).ok());
    const auto left = runToEnd(ownerDevice.service().partners().fetchPartners<ItemKind::goal>(goal));
    ASSERT_EQ(left->size(), 1);
    EXPECT_EQ(left->first().userId, other.userId);
    const auto feed = runToEnd(ownerDevice.service().partners().fetchActivity<ItemKind::goal>(goal, 50));
    ASSERT_TRUE(feed.ok());
    ASSERT_EQ(feed->size(), 1);
    EXPECT_EQ(feed->first().type, u"partner_removed");
    EXPECT_EQ(feed->first().actorUserId, partner.userId);
}

// The invitation form's road: an address is invited in a role, the invitee
// accepts from the pending list, and the goal's partners and activity show it.
TEST_F(SharingCallsTest, AnInvitationByAddressEndsInTheGoalsPartners)
{
    const QUuid goal = item(QStringLiteral("goals"), QStringLiteral("Marathon"));
    const auto sent = runToEnd(ownerDevice.service().partners().invite(
        ItemKind::goal, goal, partner.email.toUpper(), std::nullopt, "Coach"));
    ASSERT_TRUE(sent.ok()) << sent.error().description().toStdString();
    const auto again = runToEnd(
        ownerDevice.service().partners().invite(ItemKind::goal, goal, partner.email, std::nullopt, "viewer"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *sent) << "a second invitation to a waiting address renews the first";

    const auto pending = runToEnd(partnerDevice.service().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1);
    EXPECT_EQ(pending->first().goalTitle, u"Marathon");
    EXPECT_EQ(pending->first().invitedRole, u"viewer");
    ASSERT_TRUE(
        runToEnd(partnerDevice.service().invitations().acceptPartnerInvite(pending->first().inviteToken))
            .ok());

    const auto partners = runToEnd(ownerDevice.service().partners().fetchPartners<ItemKind::goal>(goal));
    ASSERT_TRUE(partners.ok());
    ASSERT_EQ(partners->size(), 1);
    EXPECT_EQ(partners->first().userId, partner.userId);
    const auto feed = runToEnd(ownerDevice.service().partners().fetchActivity<ItemKind::goal>(goal, 50));
    ASSERT_TRUE(feed.ok());
    QStringList types;
    for (const PartnerEventRow& event : *feed)
        types.append(event.type);
    EXPECT_TRUE(types.contains(u"invite_sent"_qs)) << types.join(u", ").toStdString();

    const auto refused = runToEnd(partnerDevice.service().partners().invite(
        ItemKind::goal, goal, "third@example.test", std::nullopt, "editor"));
    EXPECT_FALSE(refused.ok()) << "a viewer invites nobody";
    const auto unknownRole = runToEnd(ownerDevice.service().partners().invite(
        ItemKind::goal, goal, "third@example.test", std::nullopt, "boss"));
    EXPECT_FALSE(unknownRole.ok());
}

// The owner's category and tag on a goal reach its editor with the links, so
// the chips have names; only the owner deletes them, and with them every link.
TEST_F(SharingCallsTest, ThePartnerPullsTheCategoriesLinkedToASharedGoalAndOnlyTheOwnerDeletesThem)
{
    const QUuid goal = item(QStringLiteral("goals"), QStringLiteral("Marathon"));
    const QUuid category = QUuid::createUuid();
    const QUuid tag = QUuid::createUuid();
    insert(ownerDevice, QStringLiteral("categories"),
        { { "id", text(category) }, { "user_id", text(owner.userId) }, { "name", "Health" },
            { "color_hex", "#33AA55" } });
    insert(ownerDevice, QStringLiteral("tags"),
        { { "id", text(tag) }, { "user_id", text(owner.userId) }, { "name", "outdoors" } });
    insert(ownerDevice, QStringLiteral("goal_categories"),
        { { "goal_id", text(goal) }, { "category_id", text(category) } });
    insert(ownerDevice, QStringLiteral("goal_tags"), { { "goal_id", text(goal) }, { "tag_id", text(tag) } });
    link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"), goal,
        partner.userId, QStringLiteral("editor"));

    GoalSyncDevice editor;
    editor.signIn(partner);
    editor.syncNow();
    ASSERT_NE(editor.find<LocalCategory>(category), nullptr) << "the chip has its category";
    EXPECT_EQ(editor.find<LocalCategory>(category)->name(), "Health");
    ASSERT_NE(editor.find<LocalTag>(tag), nullptr);
    EXPECT_EQ(editor.find<LocalTag>(tag)->userId(), owner.userId) << "the owner's tag stays the owner's";
    editor.syncNow();
    EXPECT_TRUE(runToEnd(editor.service().unsentChanges()).isEmpty())
        << "nothing of the owner's goes up as the editor's";

    EXPECT_FALSE(runToEnd(editor.service().catalog().deleteCategory(category)).ok())
        << "only its owner deletes it";
    EXPECT_EQ(rows(ownerDevice, QStringLiteral("goal_categories"), QStringLiteral("goal_id"), goal).size(), 1)
        << "a refused deletion leaves the link";
    ASSERT_TRUE(runToEnd(ownerDevice.service().catalog().deleteCategory(category)).ok());
    EXPECT_TRUE(
        rows(ownerDevice, QStringLiteral("goal_categories"), QStringLiteral("goal_id"), goal).isEmpty());
}

TEST_F(SharingCallsTest, TheGoalsTargetIsWrittenAtOnceAndClearedWhole)
{
    const QUuid goal = item(QStringLiteral("goals"));
    const auto target = [&] {
        const QJsonObject row
            = rows(ownerDevice, QStringLiteral("goals"), QStringLiteral("id"), goal).first().toObject();
        return QStringList { row.value("target_duration_value").toVariant().toString(),
            row.value("target_duration_unit").toString(), row.value("target_duration_per").toString() };
    };
    // Later than the goal's row (the server keeps a later stored edit), and
    // within the minute past its clock that the server lets a stamp run ahead.
    const QDateTime changedAt = QDateTime::currentDateTimeUtc().addSecs(20);
    ASSERT_TRUE(runToEnd(ownerDevice.service().appReferences().writeGoalTargetDuration(goal,
                             TargetDuration { 90, DurationUnit::minutes, DurationPer::week, {} }, changedAt))
                    .ok());
    EXPECT_EQ(target(), (QStringList { "90", "minutes", "week" }));
    const QJsonObject row
        = rows(ownerDevice, QStringLiteral("goals"), QStringLiteral("id"), goal).first().toObject();
    EXPECT_EQ(RecordCoding::parseDate(row.value("updated_at").toString()), changedAt)
        << "the row changed when the goal here did, not when the call arrived";
    ASSERT_TRUE(runToEnd(ownerDevice.service().appReferences().writeGoalTargetDuration(
                             goal, std::nullopt, changedAt.addSecs(20)))
                    .ok());
    EXPECT_EQ(target(), (QStringList { "", "", "" }));

    EXPECT_FALSE(runToEnd(partnerDevice.service().appReferences().writeGoalTargetDuration(goal,
                              TargetDuration { 1, DurationUnit::hours, DurationPer::day, {} }, changedAt))
                     .ok())
        << "a goal the user cannot write is no silent success";
}

TEST_F(SharingCallsTest, UpsertingAPartnerMakesOneActiveLinkInTheNewRole)
{
    const QUuid goal = item(QStringLiteral("goals"));
    link(QStringLiteral("goal_partners"), QStringLiteral("goal_id"), QStringLiteral("partner_user_id"), goal,
        partner.userId, QStringLiteral("viewer"), QStringLiteral("declined"));
    ASSERT_TRUE(runToEnd(
        ownerDevice.service().partners().add(ItemKind::goal, goal, partner.userId, QStringLiteral("editor")))
                    .ok());
    const QJsonArray links
        = rows(ownerDevice, QStringLiteral("goal_partners"), QStringLiteral("goal_id"), goal);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].toObject().value("role").toString(), u"editor");
    EXPECT_EQ(links[0].toObject().value("status").toString(), u"active");
}

TEST_F(SharingCallsTest, ASoftDeletionStampsBothTimesAlike)
{
    const QUuid goal = item(QStringLiteral("goals"));
    const QUuid step = QUuid::createUuid();
    insert(ownerDevice, QStringLiteral("goal_steps"),
        { { "id", text(step) }, { "goal_id", text(goal) }, { "title", "Run" } });
    const LocalStep local(step, goal, QStringLiteral("Run"), 1);
    ASSERT_TRUE(runToEnd(ownerDevice.service().goals().softDeleteStep(local.localId())).ok());
    const QJsonObject row
        = rows(ownerDevice, QStringLiteral("goal_steps"), QStringLiteral("id"), step).first().toObject();
    EXPECT_FALSE(row.value("deleted_at").isNull());
    EXPECT_EQ(RecordCoding::parseDate(row.value("deleted_at").toString()),
        RecordCoding::parseDate(row.value("updated_at").toString()));
}

// The server cannot be reached when the step is deleted: one log line, and
// the deletion still reaches the server with the next push.
TEST_F(SharingCallsTest, AFailedStepDeletionGoesWithTheNextPush)
{
    LoopbackProxy proxy(QUrl(TestBackend::require().url));
    GoalSyncDevice device(proxy.url());
    device.signIn(owner);
    const QUuid goalId = QUuid::createUuid();
    auto* goal = device.context().insert(
        std::make_unique<LocalGoal>(goalId, QStringLiteral("Marathon"), std::nullopt));
    auto* step = device.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), goalId, QStringLiteral("Buy shoes"), 1));
    step->setGoal(goal);
    ASSERT_TRUE(device.context().save().ok());
    device.syncNow();
    const QUuid stepId = step->localId();
    ASSERT_EQ(rows(ownerDevice, QStringLiteral("goal_steps"), QStringLiteral("id"), stepId).size(), 1);

    proxy.setMode(LoopbackProxy::Mode::Refuse);
    LogCapture log;
    const auto failed = runToEnd(device.service().goals().softDeleteStep(step->localId()));
    EXPECT_FALSE(failed.ok());
    device.context().remove(step);
    ASSERT_TRUE(device.context().save().ok());
    const QStringList lines = log.lines().filter(QStringLiteral("[Sync][ERROR] Soft-delete step "));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(text(stepId)));

    proxy.setMode(LoopbackProxy::Mode::Forward);
    device.syncNow();
    const QJsonArray server = rows(ownerDevice, QStringLiteral("goal_steps"), QStringLiteral("id"), stepId);
    ASSERT_EQ(server.size(), 1);
    EXPECT_FALSE(server[0].toObject().value("deleted_at").isNull()) << "the deletion reached the server";
}

TEST_F(SharingCallsTest, SavingParticipantSettingsKeepsOnePendingRow)
{
    const QUuid goal = QUuid::createUuid();
    Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));
    partnerDevice.service().participants().save(goal);
    Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 5), QTimeZone::utc()));
    partnerDevice.service().participants().save(goal);
    Clock::reset();
    const auto settings = partnerDevice.context().fetch<LocalParticipantSettings>();
    ASSERT_TRUE(settings.ok());
    ASSERT_EQ(settings->size(), 1);
    EXPECT_EQ(settings->first()->goalId(), goal);
    EXPECT_EQ(settings->first()->userId(), partner.userId);
    EXPECT_TRUE(settings->first()->pending());
    EXPECT_EQ(settings->first()->updatedAt(), QDateTime(QDate(2026, 3, 2), QTime(9, 5), QTimeZone::utc()));

    (void)runToEnd(partnerDevice.client().auth().signOut());
    partnerDevice.service().participants().save(QUuid::createUuid());
    EXPECT_EQ(partnerDevice.context().fetch<LocalParticipantSettings>()->size(), 1)
        << "nothing without a signed-in user";
}

// Parentheses, an apostrophe and ILIKE wildcards in the address travel quoted
// and escaped inside the "or" filter and are bound by the server.
TEST_F(SharingCallsTest, PendingInvitationsAreFoundWhateverTheAddressHolds)
{
    const QString address = QStringLiteral("o'neil(%1)_100%@example.test")
                                .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    TestDevice device;
    {
        BackendClient client(QUrl(TestBackend::require().url), TestBackend::require().anonKey,
            std::make_shared<MemorySessionStore>());
        ASSERT_TRUE(runToEnd(client.auth().signUp(address, QStringLiteral("secret123"))).ok());
    }
    device.signIn(TestAccount { address, QStringLiteral("secret123"), {} });
    const QUuid goal = item(QStringLiteral("goals"), QStringLiteral("Marathon"));
    const QUuid event = item(QStringLiteral("events"), QStringLiteral("Offsite"));
    for (const auto& [type, id] : { std::pair { "goal", goal }, std::pair { "event", event } }) {
        insert(ownerDevice, QStringLiteral("partner_invites"),
            { { "item_type", type }, { "item_id", text(id) }, { "inviter_user_id", text(owner.userId) },
                { "invitee_email", address.toUpper() }, { "role", "editor" },
                { "item_title", "Copied title" } });
    }

    const auto partners = runToEnd(device.service().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(partners.ok()) << partners.error().description().toStdString();
    ASSERT_EQ(partners->size(), 1);
    EXPECT_EQ(partners->first().goalTitle, u"Copied title") << "the invitee cannot read the goal yet";
    const auto events = runToEnd(device.service().invitations().fetchPendingEventInvites());
    ASSERT_TRUE(events.ok()) << events.error().description().toStdString();
    ASSERT_EQ(events->size(), 1);
    EXPECT_EQ(events->first().role, u"editor");

    const auto accepted = runToEnd(
        device.service().invitations().acceptPartnerInvite(ItemKind::event, events->first().inviteId));
    ASSERT_TRUE(accepted.ok()) << accepted.error().description().toStdString();
    EXPECT_EQ(*accepted, event);
    ASSERT_TRUE(
        runToEnd(device.service().invitations().declinePartnerInvite(partners->first().inviteToken)).ok());
    EXPECT_TRUE(runToEnd(device.service().invitations().fetchPendingPartnerInvites())->isEmpty());
    EXPECT_FALSE(
        runToEnd(device.service().invitations().acceptPartnerInvite(partners->first().inviteToken)).ok())
        << "an answered invitation is refused with an error";
}

TEST_F(SharingCallsTest, TeamInvitationsNameTheInviterAndAreAnsweredByTheMember)
{
    const QUuid team = QUuid::createUuid();
    insert(ownerDevice, QStringLiteral("teams"),
        { { "id", text(team) }, { "owner_id", text(owner.userId) }, { "name", "Climbers" } });
    const auto invite = [&] {
        return QUuid::fromString(insert(ownerDevice, QStringLiteral("team_members"),
            { { "team_id", text(team) }, { "user_id", text(partner.userId) }, { "email", partner.email },
                { "invited_by", text(owner.userId) }, { "role", "member" } })
                                     .value("id")
                                     .toString());
    };
    const QUuid first = invite();
    const auto pending = runToEnd(partnerDevice.service().invitations().fetchPendingTeamInvites());
    ASSERT_TRUE(pending.ok()) << pending.error().description().toStdString();
    ASSERT_EQ(pending->size(), 1);
    EXPECT_EQ(pending->first().teamName, u"Climbers");
    EXPECT_EQ(pending->first().inviterEmail, owner.email) << "the inviter, not the member";
    ASSERT_TRUE(runToEnd(partnerDevice.service().invitations().acceptTeamInvite(first)).ok());
    EXPECT_EQ(rows(ownerDevice, QStringLiteral("team_members"), QStringLiteral("id"), first)[0]
                  .toObject()
                  .value("status")
                  .toString(),
        u"accepted");
    EXPECT_TRUE(runToEnd(partnerDevice.service().invitations().fetchPendingTeamInvites())->isEmpty());

    ASSERT_TRUE(runToEnd(partnerDevice.service().invitations().deleteTeamMember(first)).ok());
    EXPECT_TRUE(rows(ownerDevice, QStringLiteral("team_members"), QStringLiteral("id"), first).isEmpty());
}

} // namespace
