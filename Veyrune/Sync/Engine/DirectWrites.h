#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUuid>

#include <optional>

// What the direct calls share: a write that must prove it touched a row. Row
// security and a missing row both turn an update or delete into a no-op the
// server calls success; the caller must see it as a failure.
namespace DirectWrites {

BackendError noRowChanged(const QString& table);

// Runs the update or delete, asking the touched rows back; none is a failure.
QCoro::Task<BackendResult<void>> provedWrite(QueryBuilder query, QString table);

// Marks one row deleted on the server ("deleted_at" and "updated_at" now) and
// proves it; a failure is logged as "[Sync][ERROR] Soft-delete <what> <id>: …"
// and answered, so the caller can keep its deletion pending for the next push.
QCoro::Task<BackendResult<void>> softDelete(BackendClient& client, QString table, QUuid id, QString what);
// The same without the log line, for a caller that words its own.
QCoro::Task<BackendResult<void>> softDeleteRow(BackendClient& client, QString table, QUuid id);

// The error of a call that needs the signed-in user and has none.
BackendError notSignedIn(const QString& message);

// The error of a call made for a kind it has no meaning for ("No partner
// link of a Reminder here"); nothing was sent.
BackendError refusedFor(ItemKind kind, const QString& what);

} // namespace DirectWrites
