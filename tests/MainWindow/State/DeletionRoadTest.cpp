#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"
#include "Sync/SyncTestSupport.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/MainWindow/State/Deletions.h"
#include "Veyrune/MainWindow/State/MainWindowQueries.h"
#include "Veyrune/Models/LocalTask.h"

#include <gtest/gtest.h>

// Against the local backend: a confirmed deletion is told to the server at
// once, before the item leaves the lists. The environment registers no sync
// domain, so no push could carry it.
namespace {

QJsonObject serverTask(BackendClient& client, const QUuid& id)
{
    const auto rows = runToEnd(
        client.from(QStringLiteral("tasks")).select(QStringLiteral("*")).eq(QStringLiteral("id"), id).rows());
    return rows.ok() && !rows->isEmpty() ? rows->first().toObject() : QJsonObject {};
}

} // namespace

TEST(DeletionRoadTest, AConfirmedTaskDeletionReachesTheServerAtOnce)
{
    UiEnvironment ui(QUrl(TestBackend::require().url));
    const QUuid user = ui.signInNewAccount();
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(runToEnd(ui.backend()
                             .from(QStringLiteral("tasks"))
                             .insert(QJsonObject { { "id", RecordCoding::uuidText(id) },
                                 { "user_id", RecordCoding::uuidText(user) }, { "title", "Leave me" } })
                             .execute())
                    .ok());
    LocalTask* task
        = ui.context().insert(std::make_unique<LocalTask>(id, QStringLiteral("Leave me"), std::nullopt));
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(serverTask(ui.backend(), id).value("deleted_at").isNull());

    MainWindowQueries queries(ui.context());
    Deletions deletions(ui.env(), queries);
    deletions.requestDelete(ItemKind::task, id);
    deletions.answerConfirmation(true);
    ASSERT_TRUE(spinUntil([&] { return task->deletedAt().has_value(); }));

    EXPECT_FALSE(serverTask(ui.backend(), id).value("deleted_at").isNull());
    // Still pending: the next push repeats it, which the server takes again.
    EXPECT_TRUE(task->pending());
}
