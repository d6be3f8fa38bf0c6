#include "SyncTestSupport.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// One signed-in device per account; the calls go straight to the backend.
class DirectCallsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        me = TestAccount::create();
        other = TestAccount::create();
        mine.signIn(me);
        theirs.signIn(other);
    }

    void setProfile(TestDevice& device, const TestAccount& account, const QJsonObject& values)
    {
        auto updated = runToEnd(device.client()
                                    .from(QStringLiteral("profiles"))
                                    .update(values)
                                    .eq(QStringLiteral("id"), account.userId)
                                    .select(QStringLiteral("id"))
                                    .rows());
        ASSERT_TRUE(updated.ok() && updated->size() == 1);
    }

    QUuid serverGoal(const QString& title)
    {
        QJsonObject row { { "id", RecordCoding::uuidText(QUuid::createUuid()) },
            { "user_id", RecordCoding::uuidText(me.userId) }, { "title", title } };
        auto written = runToEnd(
            mine.client().from(QStringLiteral("goals")).insert(row).select(QStringLiteral("id")).rows());
        EXPECT_TRUE(written.ok());
        return QUuid::fromString(row.value("id").toString());
    }

    TestAccount me;
    TestAccount other;
    TestDevice mine;
    TestDevice theirs;
};

TEST_F(DirectCallsTest, ConnectionEmailsAreStoredNormalisedOnceAndNeverEmpty)
{
    SyncService& service = mine.service();
    ASSERT_TRUE(
        runToEnd(service.people().addConnectionEmail(QStringLiteral("  Work.Me@Example.TEST \n"))).ok());
    ASSERT_TRUE(runToEnd(service.people().addConnectionEmail(QStringLiteral("work.me@example.test"))).ok())
        << "adding an address again, in any case, succeeds";
    auto emails = runToEnd(service.people().fetchConnectionEmails());
    ASSERT_TRUE(emails.ok());
    EXPECT_EQ(*emails, QStringList { QStringLiteral("work.me@example.test") });

    EXPECT_FALSE(runToEnd(service.people().addConnectionEmail(QStringLiteral("   "))).ok())
        << "an empty address is refused";
    EXPECT_EQ(runToEnd(service.people().fetchConnectionEmails())->size(), 1);

    ASSERT_TRUE(
        runToEnd(service.people().deleteConnectionEmail(QStringLiteral(" WORK.me@example.test"))).ok());
    EXPECT_TRUE(runToEnd(service.people().fetchConnectionEmails())->isEmpty());
    EXPECT_FALSE(
        runToEnd(service.people().deleteConnectionEmail(QStringLiteral("work.me@example.test"))).ok())
        << "a delete that removed nothing says so";

    (void)runToEnd(mine.client().auth().signOut());
    auto signedOut = runToEnd(service.people().fetchConnectionEmails());
    ASSERT_FALSE(signedOut.ok());
    EXPECT_EQ(signedOut.error().message, QStringLiteral("No authenticated user for connection emails fetch"));
}

TEST_F(DirectCallsTest, ProfileSearchByNameEscapesWildcardsSkipsSelfAndHonoursDiscoverability)
{
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    setProfile(theirs, other, { { "display_name", QStringLiteral("Ann %1 100%_real").arg(tag) } });
    setProfile(mine, me, { { "display_name", QStringLiteral("Me %1 1000 real").arg(tag) } });

    auto found
        = runToEnd(mine.service().people().fetchConnectedProfiles(QStringLiteral("  %1 100%_ ").arg(tag)));
    ASSERT_TRUE(found.ok()) << found.error().description().toStdString();
    ASSERT_EQ(found->size(), 1) << "\"%\" and \"_\" are matched literally, and the searcher is never listed";
    EXPECT_EQ(found->first().id, other.userId);
    EXPECT_EQ(found->first().isDiscoverable, true);
    EXPECT_FALSE(found->first().connectionEmail);

    EXPECT_TRUE(runToEnd(mine.service().people().fetchConnectedProfiles(QStringLiteral(" \t ")))->isEmpty());

    setProfile(theirs, other, { { "is_discoverable", false } });
    auto hidden = runToEnd(mine.service().people().fetchConnectedProfiles(tag));
    ASSERT_TRUE(hidden.ok());
    EXPECT_TRUE(hidden->isEmpty()) << "someone who chose not to be found is not found";
}

TEST_F(DirectCallsTest, ProfileSearchByConnectionEmail)
{
    const QString address
        = QStringLiteral("found-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(runToEnd(theirs.service().people().addConnectionEmail(address)).ok());

    auto found = runToEnd(mine.service().people().fetchConnectedProfiles(address.toUpper()));
    ASSERT_TRUE(found.ok()) << found.error().description().toStdString();
    ASSERT_EQ(found->size(), 1) << "another user's connection address finds them, in any letter case";
    EXPECT_EQ(found->first().id, other.userId);
    EXPECT_EQ(found->first().connectionEmail, address);

    auto self = runToEnd(theirs.service().people().fetchConnectedProfiles(address));
    ASSERT_TRUE(self.ok());
    EXPECT_TRUE(self->isEmpty()) << "one's own address finds no one";

    setProfile(theirs, other, { { "is_discoverable", false } });
    EXPECT_TRUE(runToEnd(mine.service().people().fetchConnectedProfiles(address))->isEmpty());
}

TEST_F(DirectCallsTest, PendingInvitationsFindTheInviteeWhateverTheCaseOfTheAddress)
{
    auto none = runToEnd(mine.service().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(none.ok()) << none.error().description().toStdString();
    EXPECT_TRUE(none->isEmpty());

    const QUuid goal = QUuid::createUuid();
    auto invited = runToEnd(
        theirs.client()
            .from(QStringLiteral("partner_invites"))
            .insert(QJsonObject { { "item_type", "goal" }, { "item_id", RecordCoding::uuidText(goal) },
                { "inviter_user_id", RecordCoding::uuidText(other.userId) },
                { "invitee_email", me.email.toUpper() }, { "role", "viewer" },
                { "item_title", "Shared plan" } })
            .execute());
    ASSERT_TRUE(invited.ok()) << invited.error().description().toStdString();
    auto pending = runToEnd(mine.service().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok()) << pending.error().description().toStdString();
    ASSERT_EQ(pending->size(), 1);
    EXPECT_EQ(pending->first().goalId, goal);
    EXPECT_EQ(pending->first().invitedRole, QStringLiteral("viewer"));

    (void)runToEnd(mine.client().auth().signOut());
    auto signedOut = runToEnd(mine.service().invitations().fetchPendingPartnerInvites());
    ASSERT_FALSE(signedOut.ok());
    EXPECT_EQ(signedOut.error().message, QStringLiteral("User not authenticated"));
}

TEST_F(DirectCallsTest, SoftDeleteProvesItTouchedTheGoal)
{
    const QUuid goal = serverGoal(QStringLiteral("To delete"));
    ASSERT_TRUE(runToEnd(mine.service().goals().softDeleteGoal(goal)).ok());
    auto row = runToEnd(mine.client()
                            .from(QStringLiteral("goals"))
                            .select(QStringLiteral("deleted_at,updated_at"))
                            .eq(QStringLiteral("id"), goal)
                            .object());
    ASSERT_TRUE(row.ok());
    EXPECT_FALSE(row->value("deleted_at").isNull());
    EXPECT_EQ(RecordCoding::parseDate(row->value("deleted_at").toString()),
        RecordCoding::parseDate(row->value("updated_at").toString()));

    LogCapture log;
    EXPECT_FALSE(runToEnd(theirs.service().goals().softDeleteGoal(goal)).ok())
        << "another user's goal is filtered out by row security: no row changed is a failure";
    EXPECT_FALSE(runToEnd(mine.service().goals().softDeleteGoal(QUuid::createUuid())).ok());
    EXPECT_TRUE(log.contains("[Sync][ERROR] Soft-delete goal"));
}

TEST_F(DirectCallsTest, DeletingATagTakesItsLinksFirst)
{
    const QUuid goal = serverGoal(QStringLiteral("Tagged"));
    const QUuid tag = QUuid::createUuid();
    auto tagWritten
        = runToEnd(mine.client()
                       .from(QStringLiteral("tags"))
                       .insert(QJsonObject { { "id", RecordCoding::uuidText(tag) },
                           { "user_id", RecordCoding::uuidText(me.userId) }, { "name", "urgent" } })
                       .execute());
    ASSERT_TRUE(tagWritten.ok()) << tagWritten.error().description().toStdString();
    auto linkWritten = runToEnd(mine.client()
                                    .from(QStringLiteral("goal_tags"))
                                    .insert(QJsonObject { { "goal_id", RecordCoding::uuidText(goal) },
                                        { "tag_id", RecordCoding::uuidText(tag) } })
                                    .execute());
    ASSERT_TRUE(linkWritten.ok()) << linkWritten.error().description().toStdString();

    ASSERT_TRUE(runToEnd(mine.service().catalog().deleteTag(tag)).ok());
    auto links = runToEnd(mine.client()
                              .from(QStringLiteral("goal_tags"))
                              .select(QStringLiteral("tag_id"))
                              .eq("tag_id", tag)
                              .rows());
    ASSERT_TRUE(links.ok());
    EXPECT_TRUE(links->isEmpty());

    LogCapture log;
    EXPECT_FALSE(runToEnd(mine.service().catalog().deleteTag(tag)).ok())
        << "the tag is gone: nothing deleted is a failure";
    EXPECT_TRUE(log.contains("[Sync][ERROR] deleteTag(" + RecordCoding::uuidText(tag) + "):"));
}

TEST_F(DirectCallsTest, UsersRowIsReadForTheSignedInUserOnly)
{
    auto row = runToEnd(mine.service().people().fetchUserRow());
    ASSERT_TRUE(row.ok()) << row.error().description().toStdString();
    EXPECT_TRUE(row->has_value()) << "every account has its users row";

    (void)runToEnd(mine.client().auth().signOut());
    auto signedOut = runToEnd(mine.service().people().fetchUserRow());
    ASSERT_TRUE(signedOut.ok());
    EXPECT_FALSE(signedOut->has_value());
}

TEST_F(DirectCallsTest, ParticipantCopyIsMadeOnceFromTheLocalGoal)
{
    ModelContext& context = mine.context();
    const QUuid goalId = QUuid::createUuid();
    LocalGoal* goal = context.create<LocalGoal>(goalId, QStringLiteral("Shared goal"), std::nullopt);
    goal->setPriority(3);
    goal->setRepeatsMode(QStringLiteral("advanced"));
    goal->setRepeatsEndType(QStringLiteral("after_count"));
    ASSERT_TRUE(context.save().ok());

    LocalParticipantSettings* copy = mine.service().participants().getOrCreate(goalId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->userId(), me.userId);
    EXPECT_EQ(copy->title(), QStringLiteral("Shared goal"));
    EXPECT_FALSE(copy->desc());
    EXPECT_EQ(copy->priority(), 3);
    EXPECT_EQ(copy->repeatsMode(), QStringLiteral("advanced"));
    EXPECT_NE(copy->repeatsEndType(), std::optional<QString>(QStringLiteral("after_count")))
        << "the end of the repetition is not part of the copy";
    EXPECT_TRUE(copy->pending());
    EXPECT_FALSE(context.hasChanges()) << "the copy is saved";

    goal->setPriority(1);
    EXPECT_EQ(mine.service().participants().getOrCreate(goalId), copy) << "made once, then kept";
    EXPECT_EQ(copy->priority(), 3);

    const QUuid unknownGoal = QUuid::createUuid();
    LocalParticipantSettings* bare = mine.service().participants().getOrCreate(unknownGoal);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->goalId(), unknownGoal);
    EXPECT_FALSE(bare->title());
    EXPECT_TRUE(bare->pending());

    (void)runToEnd(mine.client().auth().signOut());
    EXPECT_EQ(mine.service().participants().getOrCreate(QUuid::createUuid()), nullptr);
}

} // namespace
