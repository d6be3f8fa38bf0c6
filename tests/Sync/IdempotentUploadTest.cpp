#include "GoalSyncTestSupport.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Sync/Domains/Goal/GoalUploadRows.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

QJsonObject serverRow(TestDevice& device, const QString& table, const QUuid& id)
{
    auto rows = runToEnd(
        device.client().from(table).select(QStringLiteral("*")).eq(QStringLiteral("id"), id).rows());
    EXPECT_TRUE(rows.ok());
    return rows && !rows->isEmpty() ? rows->first().toObject() : QJsonObject {};
}

QCoro::Task<BackendResult<QJsonValue>> upsertOne(TestDevice& device, QString table, QJsonObject row)
{
    QJsonArray rows;
    rows.append(row);
    co_return co_await device.client().from(table).upsert(rows, QStringLiteral("id")).execute();
}

// Another client wrote the rows with only the columns it knows; this device
// pulled them and sends them back unchanged (a retry whose first answer was
// lost). The server must keep the rows as they were, stamps included, or
// every device would read them again as changed.
TEST(IdempotentUpload, AnUnchangedRowSentBackLeavesTheServerRowAsItWas)
{
    const TestAccount account = TestAccount::create();
    GoalSyncDevice writer;
    writer.signIn(account);
    const QUuid goalId = QUuid::createUuid();
    const QUuid stepId = QUuid::createUuid();
    const QString stamp = QStringLiteral("2026-02-01T10:00:00.000Z");
    ASSERT_TRUE(
        runToEnd(upsertOne(writer, QStringLiteral("goals"),
                     QJsonObject { { "id", RecordCoding::uuidText(goalId) },
                         { "user_id", RecordCoding::uuidText(account.userId) }, { "title", "Sparse" },
                         { "time_of_day_type", "evening" }, { "status", "todo" }, { "updated_at", stamp } }))
            .ok());
    ASSERT_TRUE(runToEnd(upsertOne(writer, QStringLiteral("goal_steps"),
                             QJsonObject { { "id", RecordCoding::uuidText(stepId) },
                                 { "goal_id", RecordCoding::uuidText(goalId) }, { "title", "Sparse step" },
                                 { "updated_at", stamp } }))
                    .ok());
    const QJsonObject goalBefore = serverRow(writer, QStringLiteral("goals"), goalId);
    const QJsonObject stepBefore = serverRow(writer, QStringLiteral("goal_steps"), stepId);

    GoalSyncDevice device;
    device.signIn(account);
    device.syncNow();
    LocalGoal* goal = device.find<LocalGoal>(goalId);
    ASSERT_NE(goal, nullptr);
    const QList<LocalGoal*> goals { goal };
    const std::optional<StepUpload> step
        = GoalUploadRows::stepUploadRow(*device.find<LocalStep>(stepId), GoalUploadRows::stepOwners(goals));
    ASSERT_TRUE(step);
    ASSERT_TRUE(runToEnd(upsertOne(device, QStringLiteral("goals"),
                             GoalUploadRows::goalUploadRow(*goal, account.userId).toJson()))
                    .ok());
    ASSERT_TRUE(runToEnd(upsertOne(device, QStringLiteral("goal_steps"), step->toJson())).ok());

    EXPECT_EQ(serverRow(writer, QStringLiteral("goals"), goalId), goalBefore);
    EXPECT_EQ(serverRow(writer, QStringLiteral("goal_steps"), stepId), stepBefore);
}

} // namespace
