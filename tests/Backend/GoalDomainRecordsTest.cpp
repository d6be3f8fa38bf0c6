#include "RecordTestSupport.h"

#include "Veyrune/Backend/FeatureRequestRecords.h"
#include "Veyrune/Backend/ParticipantRecords.h"
#include "Veyrune/Backend/RemoteGoalActivityRecords.h"
#include "Veyrune/Backend/RemoteGoalCatalogRecords.h"
#include "Veyrune/Backend/RemoteGoalRecords.h"

namespace {

const QString goalFile = QStringLiteral("goal_domain_records.json");
const QString participantFile = QStringLiteral("participant_records.json");

QJsonObject only(const QJsonObject& row, const QStringList& keys)
{
    QJsonObject kept;
    for (const QString& key : keys)
        kept.insert(key, row.value(key));
    return kept;
}

} // namespace

TEST(GoalDomainRecordsTest, GoldenRowsDecode)
{
    expectReadGolden<RemoteGoalDTO>(goalFile, "RemoteGoalDTO", { "id", "user_id", "title", "updated_at" });
    expectReadGolden<RemoteStepDTO>(
        goalFile, "RemoteStepDTO", { "id", "goal_id", "title", "completed", "updated_at" });
    expectReadGolden<RemoteCategoryDTO>(
        goalFile, "RemoteCategoryDTO", { "id", "user_id", "name", "updated_at" });
    expectReadGolden<RemoteTagDTO>(goalFile, "RemoteTagDTO", { "id", "user_id", "name", "updated_at" });
    expectReadGolden<RemoteEntityTypeColorDTO>(
        goalFile, "RemoteEntityTypeColorDTO", { "id", "user_id", "entity_type", "color_hex", "updated_at" });
    expectReadGolden<RemoteGoalTagDTO>(goalFile, "RemoteGoalTagDTO", { "goal_id", "tag_id", "created_at" });
    expectReadGolden<RemoteGoalCategoryDTO>(
        goalFile, "RemoteGoalCategoryDTO", { "goal_id", "category_id", "created_at" });
    expectReadGolden<RemoteNoteAttachmentDTO>(goalFile, "RemoteNoteAttachmentDTO",
        { "id", "note_id", "user_id", "file_name", "file_path", "file_size", "mime_type", "file_extension",
            "moderation_status", "created_at", "updated_at" });
    expectReadGolden<RemoteTimerSessionDTO>(goalFile, "RemoteTimerSessionDTO",
        { "id", "user_id", "started_at", "duration_seconds", "was_completed", "pomodoro_cycles_completed",
            "break_time_seconds", "is_pomodoro_session", "created_at", "updated_at" });
    expectReadGolden<RemoteNotificationDTO>(goalFile, "RemoteNotificationDTO",
        { "id", "goal_id", "user_id", "is_enabled", "timing", "custom_minutes", "custom_hours", "custom_days",
            "custom_weeks", "has_alarm", "created_at", "updated_at" });
}

TEST(GoalDomainRecordsTest, ParticipantAndFeatureRequestRowsDecode)
{
    const QStringList base { "id", "goal_id", "user_id", "created_at", "updated_at" };
    expectReadGolden<RemoteParticipantProgressDTO>(
        participantFile, "RemoteParticipantProgressDTO", base + QStringList { "completed" });
    expectReadGolden<RemoteParticipantSettingsDTO>(participantFile, "RemoteParticipantSettingsDTO", base);
    expectReadGolden<RemoteFeatureRequestDTO>(participantFile, "RemoteFeatureRequestDTO",
        { "id", "user_id", "title", "description", "created_at", "updated_at" });
    expectReadGolden<RemoteFeatureRequestVoteDTO>(participantFile, "RemoteFeatureRequestVoteDTO",
        { "id", "feature_request_id", "user_id", "created_at" });
}

TEST(GoalDomainRecordsTest, KeyCountsMatchTheTables)
{
    EXPECT_EQ(RecordCoding::keys<RemoteGoalDTO>().size(), 45);
    EXPECT_EQ(RecordCoding::keys<RemoteStepDTO>().size(), 14);
    EXPECT_EQ(RecordCoding::keys<RemoteNoteDTO>().size(), 10);
    EXPECT_EQ(RecordCoding::keys<RemoteNoteAttachmentDTO>().size(), 16);
    EXPECT_EQ(RecordCoding::keys<RemoteTimerSessionDTO>().size(), 17);
    EXPECT_EQ(RecordCoding::keys<RemoteNotificationDTO>().size(), 17);
    EXPECT_EQ(RecordCoding::keys<RemoteParticipantProgressDTO>().size(), 10);
    EXPECT_EQ(RecordCoding::keys<RemoteParticipantSettingsDTO>().size(), 40);
    EXPECT_EQ(RecordCoding::keys<RemoteFeatureRequestDTO>().size(), 9);
}

TEST(GoalDomainRecordsTest, SparseRowsLeaveTheRestEmpty)
{
    const QJsonObject goal = goldenObject(goalFile, "RemoteGoalDTO", "backend");
    const Result<RemoteGoalDTO> minimal
        = RemoteGoalDTO::fromJson(only(goal, { "id", "user_id", "title", "updated_at" }));
    ASSERT_TRUE(minimal.ok()) << minimal.error().message.toStdString();
    EXPECT_EQ(emptyFields(*minimal).size(), 41);

    const QJsonObject settings = goldenObject(participantFile, "RemoteParticipantSettingsDTO", "backend");
    const Result<RemoteParticipantSettingsDTO> ownValues = RemoteParticipantSettingsDTO::fromJson(
        only(settings, { "id", "goal_id", "user_id", "created_at", "updated_at" }));
    ASSERT_TRUE(ownValues.ok());
    EXPECT_EQ(emptyFields(*ownValues).size(), 35);

    QJsonObject session = goldenObject(goalFile, "RemoteTimerSessionDTO", "backend");
    for (const char* key : { "goal_id", "task_id", "habit_id" })
        session.insert(key, QJsonValue::Null);
    EXPECT_TRUE(RemoteTimerSessionDTO::fromJson(session).ok());
}

TEST(GoalDomainRecordsTest, ValuesKeepTheirWireMeaning)
{
    const Result<RemoteNoteAttachmentDTO> attachment
        = RemoteNoteAttachmentDTO::fromJson(goldenObject(goalFile, "RemoteNoteAttachmentDTO", "backend"));
    ASSERT_TRUE(attachment.ok());
    EXPECT_EQ(attachment->fileSize, 3000000000LL);

    QJsonObject goal = goldenObject(goalFile, "RemoteGoalDTO", "backend");
    goal.insert("id", "5C0B9D5E-8A3F-4C1E-9B2A-0D4E6F8A1B3C");
    const Result<RemoteGoalDTO> upper = RemoteGoalDTO::fromJson(goal);
    goal.insert("id", "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c");
    const Result<RemoteGoalDTO> lower = RemoteGoalDTO::fromJson(goal);
    ASSERT_TRUE(upper.ok() && lower.ok());
    EXPECT_EQ(upper->id, lower->id);

    goal.insert("priority", "3");
    EXPECT_FALSE(RemoteGoalDTO::fromJson(goal).ok());
}

TEST(GoalDomainRecordsTest, ABareDateIsRefusedButTheSameDayCastToTimestamptzIsRead)
{
    QJsonObject step = goldenObject(goalFile, "RemoteStepDTO", "backend");
    step.insert("due_date", "2026-03-01");
    const Result<RemoteStepDTO> bare = RemoteStepDTO::fromJson(step);
    ASSERT_FALSE(bare.ok());
    EXPECT_THAT(bare.error().message.toStdString(), ::testing::HasSubstr("\"due_date\""));

    step.insert("due_date", "2026-03-01T00:00:00+00:00");
    const Result<RemoteStepDTO> cast = RemoteStepDTO::fromJson(step);
    ASSERT_TRUE(cast.ok());
    EXPECT_EQ(cast->dueDate, QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC));
}

TEST(GoalDomainRecordsTest, NoteIsAssembledFromTheNoteRowAndTheAuthorsPicture)
{
    const Result<RemoteNoteBasicDTO> basic = RemoteNoteBasicDTO::fromJson(
        goldenObject("sync_request_records.json", "RemoteNoteBasicDTO", "backend"));
    ASSERT_TRUE(basic.ok());

    const RemoteNoteDTO withPicture
        = RemoteNoteDTO::assemble(*basic, QStringLiteral("https://example.org/a.png"));
    EXPECT_EQ(withPicture.id, basic->id);
    EXPECT_EQ(withPicture.goalId, basic->goalId);
    EXPECT_EQ(withPicture.authorEmail, basic->authorEmail);
    EXPECT_EQ(withPicture.authorProfilePictureUrl, "https://example.org/a.png");
    EXPECT_EQ(withPicture.deletedAt, basic->deletedAt);

    EXPECT_FALSE(RemoteNoteDTO::assemble(*basic, std::nullopt).authorProfilePictureUrl);
}
