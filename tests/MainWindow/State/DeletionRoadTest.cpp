#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"
#include "Sync/SyncTestSupport.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/MainWindow/State/Deletions.h"
#include "Veyrune/MainWindow/State/MainWindowQueries.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <gtest/gtest.h>

#include <functional>

// Against the local backend: a confirmed deletion is told to the server at
// once, before the item leaves the lists. The environment registers no sync
// domain, so no push could carry it.
namespace {

QJsonObject serverRow(BackendClient& client, const QString& table, const QUuid& id)
{
    const auto rows
        = runToEnd(client.from(table).select(QStringLiteral("*")).eq(QStringLiteral("id"), id).rows());
    return rows.ok() && !rows->isEmpty() ? rows->first().toObject() : QJsonObject {};
}

QJsonObject serverTask(BackendClient& client, const QUuid& id)
{
    return serverRow(client, QStringLiteral("tasks"), id);
}

// A kind whose deletion the window tells the server at once: its table, and
// its item as the user makes it here.
struct ToldKind
{
    const char* name;
    ItemKind kind;
    QString table;
    std::function<void(ModelContext&, const QUuid&)> make;
    std::function<bool(ModelContext&, const QUuid&)> markedDeleted;
};

template <typename Item>
bool isMarkedDeleted(ModelContext& context, const QUuid& id)
{
    const auto found = context.fetchUnique<Item>(id);
    return found.ok() && *found && (*found)->deletedAt().has_value() && (*found)->pending();
}

const std::vector<ToldKind>& toldKinds()
{
    static const std::vector<ToldKind> kinds {
        { "task", ItemKind::task, QStringLiteral("tasks"),
            [](ModelContext& context, const QUuid& id) {
                context.insert(std::make_unique<LocalTask>(id, QStringLiteral("Pack"), std::nullopt));
            },
            &isMarkedDeleted<LocalTask> },
        { "goal", ItemKind::goal, QStringLiteral("goals"),
            [](ModelContext& context, const QUuid& id) {
                context.insert(std::make_unique<LocalGoal>(id, QStringLiteral("Run"), std::nullopt));
            },
            &isMarkedDeleted<LocalGoal> },
        { "habit", ItemKind::habit, QStringLiteral("habits"),
            [](ModelContext& context, const QUuid& id) {
                context.insert(std::make_unique<LocalHabit>(
                    id, QStringLiteral("Walk"), std::nullopt, HabitType::positive));
            },
            &isMarkedDeleted<LocalHabit> },
        { "event", ItemKind::event, QStringLiteral("events"),
            [](ModelContext& context, const QUuid& id) {
                context.insert(std::make_unique<LocalEvent>(
                    id, QStringLiteral("Planning"), std::nullopt, std::nullopt, std::nullopt));
            },
            &isMarkedDeleted<LocalEvent> },
        { "appointment", ItemKind::appointment, QStringLiteral("appointments"),
            [](ModelContext& context, const QUuid& id) {
                context.insert(std::make_unique<LocalAppointment>(
                    id, QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt));
            },
            &isMarkedDeleted<LocalAppointment> },
    };
    return kinds;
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
    // Here as a sync brought it: the server has it.
    LocalTask* task = nullptr;
    {
        UnrecordedChanges pulled(ui.context());
        task = ui.context().insert(std::make_unique<LocalTask>(id, QStringLiteral("Leave me"), std::nullopt));
    }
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

// An item made here and deleted before its first upload was never on the
// server: its deletion is complete here, with no call and no error line, and
// stays pending for the push, which has nothing there to remove.
TEST(DeletionRoadTest, AnItemDeletedBeforeItsFirstUploadWritesNoError)
{
    UiEnvironment ui(QUrl(TestBackend::require().url));
    ui.signInNewAccount();
    MainWindowQueries queries(ui.context());
    Deletions deletions(ui.env(), queries);
    for (const ToldKind& kind : toldKinds()) {
        SCOPED_TRACE(kind.name);
        const QUuid id = QUuid::createUuid();
        kind.make(ui.context(), id);
        ASSERT_TRUE(ui.context().save().ok());
        LogCapture log;
        deletions.requestDelete(kind.kind, id);
        deletions.answerConfirmation(true);
        ASSERT_TRUE(spinUntil([&] { return kind.markedDeleted(ui.context(), id); }));
        EXPECT_TRUE(log.lines().filter(QStringLiteral("[ERROR]")).isEmpty())
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(serverRow(ui.backend(), kind.table, id).isEmpty());
    }
}
