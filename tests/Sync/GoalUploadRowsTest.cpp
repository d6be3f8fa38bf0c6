#include "GoalSyncTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/Goal/GoalUploadRows.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace GoalUploadRows;

namespace {

// Times of day are wall-clock times of the device: pin the zone to one with an
// offset, so that a UTC slip shows.
class GoalUploadRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousZone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override
    {
        qputenv("TZ", previousZone);
        tzset();
    }

    LocalGoal& newGoal()
    {
        return *device.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Learn Go"), std::nullopt));
    }

    QByteArray previousZone;
    GoalSyncDevice device;
    const QUuid user = QUuid::createUuid();
};

TEST_F(GoalUploadRowsTest, StatusMapsEverySpellingToTheFourServerValues)
{
    const QList<QPair<std::optional<QString>, QString>> cases {
        { std::nullopt, "todo" },
        { QString(), "todo" },
        { "   ", "todo" },
        { "To Do", "todo" },
        { "not started", "todo" },
        { "NEW", "todo" },
        { "  In Progress\n", "in_progress" },
        { "in_progress", "in_progress" },
        { "Active", "in_progress" },
        { "doing", "in_progress" },
        { "Blocked", "blocked" },
        { "ON HOLD", "blocked" },
        { "paused", "blocked" },
        { "Done", "done" },
        { "complete", "done" },
        { "Completed", "done" },
        { "finished", "done" },
        { "WIP", "todo" },
    };
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(status.value_or("<absent>").toStdString());
        EXPECT_EQ(normalizedUploadStatus(status), expected);
    }
    LocalGoal& goal = newGoal();
    goal.setStatus(QStringLiteral("On Hold"));
    EXPECT_EQ(goalUploadRow(goal, user).toJson().value("status").toString(), "blocked");
    EXPECT_EQ(goal.status(), QStringLiteral("On Hold")) << "the local status is never changed";
}

TEST_F(GoalUploadRowsTest, TimeOfDayTravelsAsOneConsistentSet)
{
    const QDateTime start(QDate(2026, 3, 2), QTime(7, 5, 9), Qt::LocalTime);
    const QDateTime end(QDate(2026, 3, 2), QTime(21, 30, 0), Qt::LocalTime);
    struct Case
    {
        const char* name;
        std::optional<QString> type;
        std::optional<QDateTime> start, end;
        QJsonValue typeColumn, startColumn, endColumn;
    };
    const QList<Case> cases {
        { "nothing set", std::nullopt, std::nullopt, std::nullopt, "morning", QJsonValue::Null,
            QJsonValue::Null },
        { "times without a type", std::nullopt, start, std::nullopt, QJsonValue::Null, QJsonValue::Null,
            QJsonValue::Null },
        { "custom pair", "custom", start, end, "custom", "07:05:09", "21:30:00" },
        { "custom with one time", "custom", start, std::nullopt, QJsonValue::Null, QJsonValue::Null,
            QJsonValue::Null },
        { "named type keeps no times", "evening", start, end, "evening", QJsonValue::Null, QJsonValue::Null },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalGoal& goal = newGoal();
        goal.setTimeOfDayType(c.type);
        goal.setCustomStartTime(c.start);
        goal.setCustomEndTime(c.end);
        const QJsonObject row = goalUploadRow(goal, user).toJson();
        EXPECT_EQ(row.value("time_of_day_type"), c.typeColumn);
        EXPECT_EQ(row.value("custom_start_time"), c.startColumn);
        EXPECT_EQ(row.value("custom_end_time"), c.endColumn);
    }
    ASSERT_TRUE(ColumnCodec::parseTimeOfDay(QStringLiteral("07:05:09")));
    EXPECT_EQ(ColumnCodec::parseTimeOfDay(QStringLiteral("07:05:09"))->toLocalTime().time(), QTime(7, 5, 9));
    EXPECT_FALSE(ColumnCodec::parseTimeOfDay(QStringLiteral("7pm")));
    EXPECT_FALSE(ColumnCodec::parseTimeOfDay(QString()));
}

TEST_F(GoalUploadRowsTest, BlockTimesGoAsACompactJsonArrayOfUtcSeconds)
{
    LocalGoal& goal = newGoal();
    EXPECT_EQ(goalUploadRow(goal, user).toJson().value("block_times"), QJsonValue::Null);
    goal.setBlockTimes({ QDateTime(QDate(2025, 3, 4), QTime(10, 30, 0, 999), Qt::LocalTime),
        QDateTime(QDate(2025, 3, 4), QTime(8, 0), QTimeZone::utc()) });
    const QString text = goalUploadRow(goal, user).toJson().value("block_times").toString();
    EXPECT_EQ(text, R"(["2025-03-04T09:30:00Z","2025-03-04T08:00:00Z"])");
    EXPECT_EQ(ColumnCodec::blockTimesFromJSON(text).size(), 2);
    EXPECT_EQ(
        ColumnCodec::blockTimesFromJSON(QStringLiteral(R"(["2025-03-04T09:30:00Z","soon"])")).size(), 1);
    EXPECT_TRUE(ColumnCodec::blockTimesFromJSON(QStringLiteral(R"({"a":1})")).isEmpty());
    EXPECT_TRUE(ColumnCodec::blockTimesFromJSON(QStringLiteral(R"([1,2])")).isEmpty());
}

TEST_F(GoalUploadRowsTest, EveryGoalRowCarriesAllKeysWithTheJsonValueKeysNullWhenEmpty)
{
    LocalGoal& goal = newGoal();
    const QJsonObject row = goalUploadRow(goal, user).toJson();
    EXPECT_EQ(row.size(), 44);
    EXPECT_FALSE(row.contains("next_due_day"));
    for (const char* key : { "target_duration_unit", "custom_start_time", "custom_end_time",
             "target_duration_custom_unit", "description", "deleted_at" }) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(row.contains(key));
        EXPECT_TRUE(row.value(key).isNull());
    }
    EXPECT_EQ(row.value("user_id").toString(), RecordCoding::uuidText(user));
    EXPECT_EQ(row.value("id").toString(), RecordCoding::uuidText(goal.localId()));
    EXPECT_EQ(row.value("auto_reschedule_on_miss"), QJsonValue(true));
    EXPECT_EQ(row.value("auto_reschedule_buffer_days"), QJsonValue(1));
}

TEST_F(GoalUploadRowsTest, OnlyOneOfTheTwoDurationUnitColumnsCarriesText)
{
    struct Case
    {
        std::optional<QString> unit, custom;
        QJsonValue unitColumn, customColumn;
    };
    const QList<Case> cases {
        { std::nullopt, "laps", QJsonValue::Null, QJsonValue::Null },
        { "custom", "  laps ", QJsonValue::Null, "  laps " },
        { "custom", "  \n", QJsonValue::Null, QJsonValue::Null },
        { "Custom", "laps", "Custom", QJsonValue::Null },
        { "hours", "laps", "hours", QJsonValue::Null },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit.value_or("<absent>").toStdString());
        LocalGoal& goal = newGoal();
        goal.setTargetDurationUnit(c.unit);
        goal.setTargetDurationCustomUnit(c.custom);
        const QJsonObject row = goalUploadRow(goal, user).toJson();
        EXPECT_EQ(row.value("target_duration_unit"), c.unitColumn);
        EXPECT_EQ(row.value("target_duration_custom_unit"), c.customColumn);
    }
}

TEST_F(GoalUploadRowsTest, StepRowsNameTheGoalThatHoldsThemAndAreNeverPending)
{
    LocalGoal& goal = newGoal();
    auto* step = device.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("Read"), 3));
    step->setGoal(&goal);
    auto* loose = device.context().insert(std::make_unique<LocalStep>(
        QUuid::createUuid(), goal.localId(), QStringLiteral("Loose"), std::nullopt));
    const QList<LocalGoal*> goals { &goal };
    const std::optional<StepUpload> row = stepUploadRow(*step, goals);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->goalId, goal.localId()) << "the holding goal, not the step's own goal id";
    EXPECT_FALSE(row->pending);
    EXPECT_EQ(row->order, 3);
    EXPECT_TRUE(row->toJson().value("deleted_at").isNull());
    EXPECT_FALSE(stepUploadRow(*loose, goals)) << "a step no goal holds is not sent";
}

TEST_F(GoalUploadRowsTest, SettingsCustomTimesTravelAsLocalWallClockText)
{
    auto* settings = device.context().insert(
        std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), QUuid::createUuid(), user));
    EXPECT_TRUE(participantSettingsUploadRow(*settings).toJson().value("custom_start_time").isNull());
    settings->setCustomStartTime(QDateTime(QDate(2026, 1, 1), QTime(7, 5, 9), Qt::LocalTime));
    EXPECT_EQ(
        participantSettingsUploadRow(*settings).toJson().value("custom_start_time").toString(), "07:05:09");
}

TEST_F(GoalUploadRowsTest, AGoalSharedByAnotherOwnerIsNeverPushed)
{
    LocalGoal& goal = newGoal();
    goal.setIsShared(true);
    goal.setGoalOwnerId(QUuid::createUuid());
    EXPECT_FALSE(canPushGoal(goal, user));
    goal.setGoalOwnerId(user);
    EXPECT_TRUE(canPushGoal(goal, user));
    goal.setGoalOwnerId(std::nullopt);
    EXPECT_TRUE(canPushGoal(goal, user)) << "no owner recorded counts as own";
    EXPECT_FALSE(canPushGoal(goal, QUuid())) << "signed out";
}

TEST_F(GoalUploadRowsTest, NextDueDayIsTheEarliestOpenDueDayAtUtcMidnight)
{
    LocalGoal& goal = newGoal();
    goal.setTargetDate(QDateTime(QDate(2024, 5, 20), QTime(12, 0), QTimeZone::utc()));
    auto* open = device.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), goal.localId(), QStringLiteral("Open"), 1));
    open->setGoal(&goal);
    open->setDueDate(QDateTime(QDate(2024, 5, 10), QTime(1, 30), QTimeZone(7200)));
    auto* done = device.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), goal.localId(), QStringLiteral("Done"), 2));
    done->setGoal(&goal);
    done->setDueDate(QDateTime(QDate(2024, 5, 1), QTime(8, 0), QTimeZone::utc()));
    done->setCompleted(true);
    EXPECT_EQ(computeNextDueDay(goal), QDateTime(QDate(2024, 5, 9), QTime(0, 0), QTimeZone::utc()));
    open->setCompleted(true);
    EXPECT_EQ(computeNextDueDay(goal), QDateTime(QDate(2024, 5, 20), QTime(0, 0), QTimeZone::utc()));
    goal.setTargetDate(std::nullopt);
    EXPECT_FALSE(computeNextDueDay(goal));
}

TEST_F(GoalUploadRowsTest, GoalTitlesSortInPlainCaseSensitiveOrder)
{
    LocalGoal& upper = newGoal();
    upper.setTitle(QStringLiteral("Zebra"));
    LocalGoal& lower = newGoal();
    lower.setTitle(QStringLiteral("apple"));
    EXPECT_TRUE(goalTitleOrder(upper, lower)) << "upper case sorts first";
    EXPECT_FALSE(goalTitleOrder(lower, upper));
    EXPECT_FALSE(goalTitleOrder(upper, upper));
}

} // namespace
