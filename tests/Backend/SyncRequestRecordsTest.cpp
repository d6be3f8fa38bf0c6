#include "RecordTestSupport.h"

#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Backend/SyncRequestRecords.h"

#include <QTimeZone>

namespace {

const QString file = QStringLiteral("sync_request_records.json");

const QUuid goalId("5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c");

} // namespace

TEST(SyncRequestRecordsTest, GoldenReadRows)
{
    expectReadGolden<PartnerGoalIdRow>(file, "PartnerGoalIdRow", { "goal_id" });
    expectReadGolden<PartnerRoleRow>(file, "PartnerRoleRow", { "goal_id", "role" });
    expectReadGolden<RemoteNoteBasicDTO>(
        file, "RemoteNoteBasicDTO", { "id", "goal_id", "user_id", "text", "created_at", "updated_at" });
    expectReadGolden<ProfilePictureDTO>(file, "ProfilePictureDTO", { "id" });
    expectReadGolden<PublicUserRow>(file, "PublicUserRow", { "id" });
}

TEST(SyncRequestRecordsTest, GoldenWriteBodies)
{
    expectEncodesGolden<SoftDelete>(file, "SoftDelete");
    expectEncodesGolden<TaskPartnerInsert>(file, "TaskPartnerInsert");
    expectEncodesGolden<HabitPartnerInsert>(file, "HabitPartnerInsert");
    expectEncodesGolden<EventPartnerUpsert>(file, "EventPartnerUpsert");
    expectEncodesGolden<ConnectionEmailInsertPayload>(file, "ConnectionEmailInsertPayload");
    EXPECT_EQ(
        RecordCoding::keys<EventPartnerUpsert>(), (QStringList { "event_id", "user_id", "role", "status" }));
    EXPECT_EQ(RecordCoding::keys<TaskPartnerInsert>(),
        (QStringList { "task_id", "partner_user_id", "role", "status" }));
}

TEST(SyncRequestRecordsTest, SoftDeleteStampsOneInstantTwice)
{
    const QDateTime now(QDate(2026, 1, 5), QTime(11, 0, 0, 123), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(SoftDelete::at(now).toJson(),
        (QJsonObject {
            { "deleted_at", "2026-01-05T10:00:00.123Z" }, { "updated_at", "2026-01-05T10:00:00.123Z" } }));
}

TEST(SyncRequestRecordsTest, ProcedureParameters)
{
    const LogPartnerEventParams nudge { .goalId = goalId, .type = "nudge", .payload = {} };
    EXPECT_EQ(nudge.toJson(),
        (QJsonObject { { "p_goal_id", "5C0B9D5E-8A3F-4C1E-9B2A-0D4E6F8A1B3C" }, { "p_type", "nudge" },
            { "p_payload", QJsonObject {} } }));

    LogPartnerEventParams targeted = nudge;
    targeted.targetUserId = goalId;
    targeted.payload = { { "message", "Keep going" } };
    EXPECT_EQ(targeted.toJson().value("p_target_user_id"), "5C0B9D5E-8A3F-4C1E-9B2A-0D4E6F8A1B3C");
    EXPECT_EQ(targeted.toJson().value("p_payload"), (QJsonObject { { "message", "Keep going" } }));

    const CreatePartnerInviteParams invite { goalId, "friend@example.org", "coach", 7 };
    EXPECT_EQ(invite.toJson(),
        (QJsonObject { { "p_goal_id", "5C0B9D5E-8A3F-4C1E-9B2A-0D4E6F8A1B3C" },
            { "p_invitee_email", "friend@example.org" }, { "p_role", "coach" },
            { "p_expires_in_days", 7 } }));
    const CreateTaskPartnerInviteParams taskInvite { goalId, "friend@example.org", "viewer", 14 };
    EXPECT_EQ(taskInvite.toJson().keys(),
        (QStringList { "p_expires_in_days", "p_invitee_email", "p_role", "p_task_id" }));
    EXPECT_EQ(InviteTokenParams { "abc" }.toJson(), (QJsonObject { { "p_token", "abc" } }));
}

TEST(SyncRequestRecordsTest, PublicUserRowKeepsCreatedAtAsText)
{
    const Result<PublicUserRow> user = PublicUserRow::fromJson(
        QJsonObject { { "id", "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c" }, { "created_at", "not a date" } });
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(user->createdAt, "not a date");
    EXPECT_FALSE(user->email);
}
