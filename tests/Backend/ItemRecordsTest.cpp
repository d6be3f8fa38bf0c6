#include "RecordTestSupport.h"

#include "Veyrune/Backend/AppReferenceRecords.h"
#include "Veyrune/Backend/ItemSummaryRecords.h"
#include "Veyrune/Backend/NoteReadStatusRecords.h"
#include "Veyrune/Backend/OdysseyRecords.h"
#include "Veyrune/Backend/ReminderRecords.h"

namespace {

const QString file = QStringLiteral("item_records.json");

QJsonObject backendRow(const QString& record)
{
    return goldenObject(file, record, QStringLiteral("backend"));
}

} // namespace

TEST(ItemRecordsTest, GoldenRowsDecodeEncodeAndRoundTrip)
{
    expectTwoWayGolden<GoalAppRefDTO>(file, "GoalAppRefDTO",
        { "id", "goal_id", "user_id", "app_name", "app_path", "created_at", "updated_at" });
    expectTwoWayGolden<HabitAppDTO>(
        file, "HabitAppDTO", { "id", "habit_id", "app_name", "app_path", "created_at", "updated_at" });
    expectTwoWayGolden<OdysseyDTO>(
        file, "OdysseyDTO", { "id", "user_id", "title", "created_at", "updated_at" });
    expectTwoWayGolden<OdysseyItemDTO>(
        file, "OdysseyItemDTO", { "id", "odyssey_id", "item_id", "item_type", "created_at", "updated_at" });
    expectTwoWayGolden<OdysseyNoteDTO>(
        file, "OdysseyNoteDTO", { "id", "odyssey_id", "user_id", "text", "created_at", "updated_at" });
    expectTwoWayGolden<NoteReadStatusDTO>(
        file, "NoteReadStatusDTO", { "note_id", "user_id", "last_seen_at" });
    expectTwoWayGolden<ReminderDTO>(file, "ReminderDTO",
        { "id", "user_id", "title", "target_date", "repeats_enabled", "status", "created_at", "updated_at" });
    expectTwoWayGolden<ReminderNotificationDTO>(file, "ReminderNotificationDTO",
        { "id", "reminder_id", "user_id", "is_enabled", "timing", "custom_minutes", "custom_hours",
            "custom_days", "custom_weeks", "has_alarm", "created_at", "updated_at" });
}

TEST(ItemRecordsTest, KeyCountsMatchTheTables)
{
    EXPECT_EQ(RecordCoding::keys<GoalAppRefDTO>().size(), 15);
    EXPECT_EQ(RecordCoding::keys<HabitAppDTO>().size(), 14);
    EXPECT_FALSE(RecordCoding::keys<HabitAppDTO>().contains("user_id"));
    EXPECT_EQ(RecordCoding::keys<OdysseyDTO>().size(), 18);
    EXPECT_EQ(RecordCoding::keys<OdysseyItemDTO>().size(), 7);
    EXPECT_FALSE(RecordCoding::keys<OdysseyItemDTO>().contains("deleted_at"));
    EXPECT_EQ(RecordCoding::keys<OdysseyNoteDTO>().size(), 11);
    EXPECT_EQ(RecordCoding::keys<ReminderDTO>().size(), 31);
    EXPECT_EQ(RecordCoding::keys<ReminderNotificationDTO>().size(), 14);
    EXPECT_EQ(
        RecordCoding::keys<NoteReadStatusDTO>(), (QStringList { "note_id", "user_id", "last_seen_at" }));
}

TEST(ItemRecordsTest, AppReferenceNumbersReadAsTheirFieldTypes)
{
    QJsonObject row = backendRow("GoalAppRefDTO");
    row.insert("custom_x", 120);
    row.insert("target_monitor_index", 2);
    row.insert("bundle_identifier", QJsonValue::Null);
    row.remove("window_layout");
    const Result<GoalAppRefDTO> app = GoalAppRefDTO::fromJson(row);
    ASSERT_TRUE(app.ok());
    EXPECT_EQ(app->custom_x, 120.0);
    EXPECT_EQ(app->target_monitor_index, 2);
    EXPECT_FALSE(app->bundle_identifier);
    EXPECT_FALSE(app->window_layout);

    row.insert("target_monitor_index", 2.5);
    EXPECT_FALSE(GoalAppRefDTO::fromJson(row).ok());
}

TEST(ItemRecordsTest, ClearedFieldsAreSentAsNull)
{
    // An update built from a reminder whose location was removed must clear the
    // server's column, so the key is sent with null rather than left out.
    const Result<ReminderDTO> stored = ReminderDTO::fromJson(backendRow("ReminderDTO"));
    ASSERT_TRUE(stored.ok());
    ReminderDTO cleared = *stored;
    cleared.location.reset();
    cleared.deleted_at.reset();
    const QJsonObject sent = cleared.toJson();
    EXPECT_EQ(sent.size(), 31);
    EXPECT_TRUE(sent.value("location").isNull());
    EXPECT_TRUE(sent.value("deleted_at").isNull());

    OdysseyDTO odyssey = *OdysseyDTO::fromJson(backendRow("OdysseyDTO"));
    odyssey.description.reset();
    EXPECT_TRUE(odyssey.toJson().value("description").isNull());
}

TEST(ItemRecordsTest, NotificationKeepsAnUnknownTimingText)
{
    QJsonObject row = backendRow("ReminderNotificationDTO");
    row.insert("timing", "fortnightly");
    row.insert("fire_at", QJsonValue::Null);
    const Result<ReminderNotificationDTO> notification = ReminderNotificationDTO::fromJson(row);
    ASSERT_TRUE(notification.ok());
    EXPECT_EQ(notification->timing, "fortnightly");
    EXPECT_FALSE(notification->fire_at);
}

TEST(ItemRecordsTest, SummaryReadsTheBackendRowThroughSnakeCaseConversion)
{
    const QJsonObject row = backendRow("ItemSummaryDTO");
    ASSERT_TRUE(row.contains("start_date"));

    const Result<EventBasicDTO> converted = EventBasicDTO::fromRow(row);
    ASSERT_TRUE(converted.ok());
    EXPECT_TRUE(converted->startDate.has_value());
    EXPECT_EQ(converted->toJson(), goldenObject(file, "ItemSummaryDTO", "client"));

    const Result<AppointmentBasicDTO> unconverted = AppointmentBasicDTO::fromJson(row);
    ASSERT_TRUE(unconverted.ok());
    EXPECT_FALSE(unconverted->startDate.has_value());

    QJsonObject capitalTitle = row;
    capitalTitle.insert("Title", capitalTitle.take("title"));
    const Result<EventBasicDTO> failed = EventBasicDTO::fromRow(capitalTitle);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "missing key \"title\"");
}

TEST(ItemRecordsTest, SummaryEncodesAndRoundTrips)
{
    // Never sent, so never an upload's text: its own JSON leaves out what it lacks.
    for (const QString& variant : { QStringLiteral("client"), QStringLiteral("client_minimal") }) {
        const QJsonObject golden = goldenObject(file, "ItemSummaryDTO", variant);
        const Result<ItemSummaryDTO> summary = ItemSummaryDTO::fromJson(golden);
        ASSERT_TRUE(summary.ok()) << summary.error().message.toStdString();
        EXPECT_EQ(summary->toJson(), golden) << variant.toStdString();
    }
    QJsonObject clientRow = goldenObject(file, "ItemSummaryDTO", "client");
    expectPresenceRules<ItemSummaryDTO>(clientRow, { "id", "title" });
}

TEST(ItemRecordsTest, ReadStatusListsKeepTheirGoodRows)
{
    QJsonObject nullSeen = backendRow("NoteReadStatusDTO");
    nullSeen.insert("last_seen_at", QJsonValue::Null);
    QJsonObject extra = backendRow("NoteReadStatusDTO");
    extra.insert("id", "00000009-abcd-4ef0-9abc-def000000009");
    extra.insert("created_at", "2026-01-01T00:00:00Z");

    LogCapture log;
    EXPECT_TRUE(
        RecordCoding::decodeList<GoalNoteReadStatusDTO>(QJsonArray {}, u"goal_note_read_status").isEmpty());
    const QList<TaskNoteReadStatusDTO> statuses = RecordCoding::decodeList<TaskNoteReadStatusDTO>(
        QJsonArray { backendRow("NoteReadStatusDTO"), nullSeen, extra }, u"task_note_read_status");
    EXPECT_EQ(statuses.size(), 2);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("task_note_read_status"));
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("\"last_seen_at\""));
}
