#include "CatalogCalls.h"

#include "Veyrune/Sync/Domains/Goal/GoalUploadRows.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/Engine/PushStage.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Backend/RemoteGoalCatalogRecords.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>

namespace {

// One request with every row, asking the written rows back and counting those
// that read as the table's record.
template <typename Returned>
QCoro::Task<BackendResult<int>> upsertReturningCount(
    BackendClient& client, QString table, QString onConflict, QList<PushRow> rows)
{
    if (rows.isEmpty())
        co_return 0;
    const QList<PushRow> batch = PushStage::onePerConflictKey(rows, onConflict);
    const BackendResult<QList<Returned>> written = co_await client.from(table)
                                                       .upsertText(PushStage::bodyOf(batch), onConflict)
                                                       .select()
                                                       .template decodeRows<Returned>();
    if (!written)
        co_return written.error();
    co_return int(written->size());
}

// The rows of `models` under `userId`, built by `build`, in one upsert.
template <typename Returned, typename Model, typename Upload>
QCoro::Task<BackendResult<int>> upsertModels(BackendClient& client, QString table, QString onConflict,
    QList<Model*> models, QUuid userId, Upload (*build)(const Model&, const QUuid&))
{
    QList<PushRow> rows;
    for (Model* model : models)
        rows.append(PushRow::of(build(*model, userId), nullptr, RecordFields::updatedAtOf(*model)));
    co_return co_await upsertReturningCount<Returned>(client, table, onConflict, rows);
}

// A direct upsert's outcome: the server must have written the row back.
BackendResult<void> directWriteOutcome(
    const BackendResult<int>& written, const QString& table, const QString& logName)
{
    BackendResult<void> outcome;
    if (!written)
        outcome = written.error();
    else if (*written == 0)
        outcome = DirectWrites::noRowChanged(table);
    if (!outcome)
        Log::line(u"[Sync][ERROR]", {}, QStringLiteral("%1: %2").arg(logName, outcome.error().description()));
    return outcome;
}

} // namespace

QCoro::Task<BackendResult<int>> CatalogCalls::upsertCategories(QList<LocalCategory*> categories, QUuid userId)
{
    co_return co_await upsertModels<RemoteCategoryDTO>(m_client, QStringLiteral("categories"),
        QStringLiteral("id"), categories, userId, &GoalUploadRows::categoryUploadRow);
}

QCoro::Task<BackendResult<int>> CatalogCalls::upsertTags(QList<LocalTag*> tags, QUuid userId)
{
    co_return co_await upsertModels<RemoteTagDTO>(
        m_client, QStringLiteral("tags"), QStringLiteral("id"), tags, userId, &GoalUploadRows::tagUploadRow);
}

QCoro::Task<BackendResult<int>> CatalogCalls::upsertEntityTypeColors(
    QList<LocalEntityTypeColor*> colors, QUuid userId)
{
    co_return co_await upsertModels<RemoteEntityTypeColorDTO>(m_client, QStringLiteral("entity_type_colors"),
        QStringLiteral("user_id,entity_type"), colors, userId, &GoalUploadRows::entityTypeColorUploadRow);
}

QCoro::Task<BackendResult<void>> CatalogCalls::upsertDirect(
    std::function<QCoro::Task<BackendResult<int>>(QUuid)> upsert, QString table, QString logName)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("No authenticated user for ") + logName);
    const BackendResult<int> written = co_await upsert(*user);
    co_return directWriteOutcome(written, table, logName);
}

QCoro::Task<BackendResult<void>> CatalogCalls::upsertCategoryDirect(LocalCategory* category)
{
    co_return co_await upsertDirect(
        [this, category](QUuid user) { return upsertCategories({ category }, user); },
        QStringLiteral("categories"), QStringLiteral("upsertCategoryDirect"));
}

QCoro::Task<BackendResult<void>> CatalogCalls::upsertTagDirect(LocalTag* tag)
{
    co_return co_await upsertDirect([this, tag](QUuid user) { return upsertTags({ tag }, user); },
        QStringLiteral("tags"), QStringLiteral("upsertTagDirect"));
}

QCoro::Task<BackendResult<void>> CatalogCalls::deleteEntry(QString table, QUuid id, QString logName)
{
    // The links go with the row (their foreign keys cascade), so a refused
    // deletion, proved by no row coming back, touches none of them.
    QueryBuilder removal = m_client.from(table);
    removal.remove().eq(QStringLiteral("id"), id);
    const BackendResult<void> removed = co_await DirectWrites::provedWrite(removal, table);
    if (!removed)
        Log::line(u"[Sync][ERROR]", {},
            QStringLiteral("%1(%2): %3").arg(logName, uuidText(id), removed.error().description()));
    co_return removed;
}

QCoro::Task<BackendResult<void>> CatalogCalls::deleteTag(QUuid tagId)
{
    co_return co_await deleteEntry(QStringLiteral("tags"), tagId, QStringLiteral("deleteTag"));
}

QCoro::Task<BackendResult<void>> CatalogCalls::deleteCategory(QUuid categoryId)
{
    co_return co_await deleteEntry(
        QStringLiteral("categories"), categoryId, QStringLiteral("deleteCategory"));
}
