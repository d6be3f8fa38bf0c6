#include "RecordTestSupport.h"

#include "Veyrune/Backend/GoalActivityUploads.h"
#include "Veyrune/Backend/GoalDomainUploads.h"
#include "Veyrune/Backend/GoalUpload.h"
#include "Veyrune/Backend/ParticipantRecords.h"

#include <QTimeZone>

namespace {

const QString file = QStringLiteral("goal_upload_records.json");

const QUuid goalId("5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c");
const QUuid userId("0b8a1f4e-2c3d-4e5f-8a9b-1c2d3e4f5a6b");

GoalUpload bareGoal()
{
    GoalUpload goal;
    goal.id = goalId;
    goal.userId = userId;
    goal.title = "Read";
    goal.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(11, 0, 0, 250), QTimeZone("Europe/Berlin"));
    return goal;
}

} // namespace

TEST(GoalUploadRecordsTest, GoldenUploads)
{
    expectEncodesGolden<GoalUpload>(file, "GoalUpload");
    expectEncodesGolden<StepUpload>(file, "StepUpload");
    expectEncodesGolden<CategoryUpload>(file, "CategoryUpload");
    expectEncodesGolden<TagUpload>(file, "TagUpload");
    expectEncodesGolden<EntityTypeColorUpload>(file, "EntityTypeColorUpload");
    expectEncodesGolden<LinkUpload>(file, "LinkUpload");
    expectEncodesGolden<CatLinkUpload>(file, "CatLinkUpload");
    expectEncodesGolden<TimerSessionUpload>(file, "TimerSessionUpload");
    expectEncodesGolden<NoteUpload>(file, "NoteUpload");
    expectEncodesGolden<NotificationUpload>(file, "NotificationUpload");
    expectEncodesGolden<ParticipantProgressUpload>(file, "ParticipantProgressUpload");
    expectEncodesGolden<ParticipantSettingsUpload>(file, "ParticipantSettingsUpload");
}

TEST(GoalUploadRecordsTest, KeyCountsMatchTheTables)
{
    EXPECT_EQ(RecordCoding::keys<GoalUpload>().size(), 44);
    EXPECT_FALSE(RecordCoding::keys<GoalUpload>().contains("next_due_day"));
    EXPECT_EQ(RecordCoding::keys<StepUpload>().size(), 14);
    EXPECT_EQ(RecordCoding::keys<CategoryUpload>().size(), 5);
    EXPECT_EQ(RecordCoding::keys<TagUpload>().size(), 4);
    EXPECT_EQ(RecordCoding::keys<EntityTypeColorUpload>().size(), 5);
    EXPECT_EQ(RecordCoding::keys<TimerSessionUpload>().size(), 16);
    EXPECT_FALSE(RecordCoding::keys<TimerSessionUpload>().contains("deleted_at"));
    EXPECT_EQ(RecordCoding::keys<NoteUpload>().size(), 10);
    EXPECT_EQ(RecordCoding::keys<NotificationUpload>().size(), 17);
    EXPECT_EQ(RecordCoding::keys<LinkUpload>(), (QStringList { "goal_id", "tag_id", "created_at" }));
    EXPECT_EQ(RecordCoding::keys<CatLinkUpload>(), (QStringList { "goal_id", "category_id", "created_at" }));
    EXPECT_EQ(RecordCoding::keys<ParticipantProgressUpload>().size(), 9);
    EXPECT_EQ(RecordCoding::keys<ParticipantSettingsUpload>().size(), 39);
}

TEST(GoalUploadRecordsTest, EveryRowOfABatchCarriesTheSameKeys)
{
    GoalUpload full = bareGoal();
    full.description = "Twenty pages";
    full.categoryId = QUuid::createUuid();
    full.customStartTime = "07:30:00";
    full.blockTimes = R"(["2026-01-05T07:00:00Z","2026-01-06T07:00:00Z"])";

    const QJsonObject sparse = bareGoal().toJson();
    const QJsonObject rich = full.toJson();
    EXPECT_EQ(sparse.keys(), rich.keys());
    EXPECT_EQ(sparse.size(), 44);
    for (const char* cleared :
        { "description", "status", "category_id", "custom_start_time", "custom_end_time",
            "target_duration_unit", "target_duration_custom_unit", "block_times", "deleted_at" })
        EXPECT_TRUE(sparse.value(cleared).isNull()) << cleared;
    EXPECT_EQ(rich.value("custom_start_time"), "07:30:00");
    EXPECT_EQ(rich.value("block_times"), R"(["2026-01-05T07:00:00Z","2026-01-06T07:00:00Z"])");
}

TEST(GoalUploadRecordsTest, IdsAreUpperCaseAndTimesUtcWithMilliseconds)
{
    const QJsonObject goal = bareGoal().toJson();
    EXPECT_EQ(goal.value("id"), "5C0B9D5E-8A3F-4C1E-9B2A-0D4E6F8A1B3C");
    EXPECT_EQ(goal.value("user_id"), "0B8A1F4E-2C3D-4E5F-8A9B-1C2D3E4F5A6B");
    EXPECT_EQ(goal.value("updated_at"), "2026-01-05T10:00:00.250Z");
}

TEST(GoalUploadRecordsTest, StepAndProgressRowsWrittenByHand)
{
    StepUpload step;
    step.id = QUuid("11111111-2222-4333-8444-555555555555");
    step.goalId = goalId;
    step.title = "Chapter one";
    step.completed = true;
    step.order = 2;
    step.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC);
    const QJsonObject sent = step.toJson();
    EXPECT_EQ(sent.value("pending"), false);
    EXPECT_EQ(sent.value("completed"), true);
    EXPECT_EQ(sent.value("order"), 2);
    EXPECT_TRUE(sent.value("deleted_at").isNull());
    EXPECT_TRUE(sent.value("due_date").isNull());

    const ParticipantProgressUpload wholeGoal { .id = QUuid::createUuid(),
        .goalId = goalId,
        .userId = userId,
        .completed = false,
        .createdAt = QDateTime::currentDateTimeUtc(),
        .updatedAt = QDateTime::currentDateTimeUtc() };
    EXPECT_TRUE(wholeGoal.toJson().value("step_id").isNull());
}
