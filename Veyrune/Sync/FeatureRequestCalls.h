#pragma once

#include "Veyrune/Backend/FeatureRequestRecords.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QUuid>

class BackendClient;
class ModelContext;

// The feature-request board's calls: it is loaded when its screen shows and
// changed when the user acts, never by the sync cycle. What the backend
// answers is mirrored into LocalFeatureRequest rows, which the screen lists;
// the mirror is the server's, not a change of this device's, so it is never
// recorded for a push (none sends these rows).
// Each call finds its rows again by id after the network, so a screen that
// closed meanwhile leaves nothing dangling. Main thread only.
namespace FeatureRequestCalls {

inline const QString SendFailed = QStringLiteral("Failed to send feature request. Please try again.");

// Every live request and every readable vote; each request's count and
// whether the signed-in user voted. A failed read changes nothing.
QCoro::Task<void> fetch(BackendClient& client, ModelContext& context);

// Writes the rows into the store: new ones inserted, changed fields written
// (and only those, so an unchanged row notifies nobody), rows with a local
// change waiting left alone. Saves once.
void applyRemote(ModelContext& context, const QList<RemoteFeatureRequestDTO>& rows,
    const QHash<QUuid, qint64>& voteCounts, const QSet<QUuid>& votedByUser);

// A new request from the signed-in user; on success its row is in the store.
QCoro::Task<Result<void>> submit(
    BackendClient& client, ModelContext& context, QString title, QString description);

// Takes the user's vote back when there is one, casts it otherwise, then
// reloads. When whether the user voted cannot be learnt, nothing is sent.
QCoro::Task<Result<void>> toggleVote(BackendClient& client, ModelContext& context, QUuid requestId);

// An administrator's status change and deletion; a refusal (no row touched)
// fails like any other error and leaves the local row as it was.
QCoro::Task<Result<void>> updateStatus(
    BackendClient& client, ModelContext& context, QUuid requestId, QString status);
QCoro::Task<Result<void>> remove(BackendClient& client, ModelContext& context, QUuid requestId);

} // namespace FeatureRequestCalls
