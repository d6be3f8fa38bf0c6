#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>

class BackendClient;
class LocalCategory;
class LocalEntityTypeColor;
class LocalTag;

// The user's categories, tags and item-kind colours on the server, one call at
// a time: what the push's first stages and the detail screens' editors send.
// The store is left alone; what a failure means locally is the caller's.
class CatalogCalls
{
public:
    explicit CatalogCalls(BackendClient& client)
        : m_client(client)
    { }

    // Each answers how many rows the server wrote back; an empty list sends
    // nothing. Rows go under `userId` whoever the local row names.
    QCoro::Task<BackendResult<int>> upsertCategories(QList<LocalCategory*> categories, QUuid userId);
    QCoro::Task<BackendResult<int>> upsertTags(QList<LocalTag*> tags, QUuid userId);
    // Two colours of one entity type would refuse the whole request: the newer goes.
    QCoro::Task<BackendResult<int>> upsertEntityTypeColors(QList<LocalEntityTypeColor*> colors, QUuid userId);

    // One row for the signed-in user, logged on failure; a write the server
    // did not take (no row back) is a failure.
    QCoro::Task<BackendResult<void>> upsertCategoryDirect(LocalCategory* category);
    QCoro::Task<BackendResult<void>> upsertTagDirect(LocalTag* tag);

    // The row and, with it on the server, every goal link that points at it
    // (also links on other people's goals the caller cannot see). Only its
    // owner deletes it: anyone else's call is a failure and leaves the links.
    // Logged on failure.
    QCoro::Task<BackendResult<void>> deleteTag(QUuid tagId);
    QCoro::Task<BackendResult<void>> deleteCategory(QUuid categoryId);

private:
    QCoro::Task<BackendResult<void>> upsertDirect(
        std::function<QCoro::Task<BackendResult<int>>(QUuid)> upsert, QString table, QString logName);
    QCoro::Task<BackendResult<void>> deleteEntry(QString table, QUuid id, QString logName);

    BackendClient& m_client;
};
