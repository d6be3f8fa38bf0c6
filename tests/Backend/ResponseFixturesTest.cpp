#include "RecordTestSupport.h"

#include "Veyrune/Backend/AppReferenceRecords.h"
#include "Veyrune/Backend/ReminderRecords.h"

TEST(ResponseFixturesTest, GoalAppsResponseKeepsEveryGoodRow)
{
    LogCapture log;
    const Result<QList<GoalAppRefDTO>> apps
        = RecordCoding::decodeList<GoalAppRefDTO>(goldenResponse("goal_apps"), u"goal_apps");
    ASSERT_TRUE(apps.ok());
    ASSERT_EQ(apps->size(), 2);

    const GoalAppRefDTO& editor = apps->at(0);
    EXPECT_EQ(editor.id, QUuid("3F2A8C1E-5B7D-4E9F-A1C3-D5E7F9B2C4A6"));
    EXPECT_EQ(editor.app_path, "/usr/share/applications/org.gnome.TextEditor.desktop");
    EXPECT_EQ(editor.target_monitor_index, 1);
    EXPECT_EQ(editor.custom_x, 0.0);
    EXPECT_EQ(editor.custom_width, 960.5);
    EXPECT_EQ(editor.created_at, QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0, 123), Qt::UTC));
    EXPECT_FALSE(editor.deleted_at);

    const GoalAppRefDTO& files = apps->at(1);
    EXPECT_EQ(files.app_name, "Files");
    EXPECT_FALSE(files.bundle_identifier);
    EXPECT_FALSE(files.window_layout);
    EXPECT_EQ(files.created_at, QDateTime(QDate(2026, 1, 7), QTime(8, 30), Qt::UTC));
    EXPECT_EQ(files.toJson().value("goal_id"), "8D4B2F6A-1C3E-4A5B-9D7F-0E2C4A6B8D1F");

    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0],
        "[Sync][ERROR] Skipped row 1 of goal_apps that could not be decoded: missing key \"app_path\"");
}

TEST(ResponseFixturesTest, ReminderNotificationWithANullCountIsSkipped)
{
    LogCapture log;
    const Result<QList<ReminderNotificationDTO>> notifications
        = RecordCoding::decodeList<ReminderNotificationDTO>(
            goldenResponse("reminder_notifications"), u"reminder_notifications");
    ASSERT_TRUE(notifications.ok());
    ASSERT_EQ(notifications->size(), 1);
    EXPECT_EQ(notifications->at(0).custom_hours, 1);
    EXPECT_EQ(notifications->at(0).fire_at, QDateTime(QDate(2026, 2, 1), QTime(7, 45), Qt::UTC));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("null value for key \"custom_days\""));
}
