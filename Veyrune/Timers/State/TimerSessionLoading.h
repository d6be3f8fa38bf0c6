#pragma once

#include "TimedItem.h"
#include "TrackedSession.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

class BackendClient;
class CloudTimeCache;
class ModelContext;

namespace TimerSessionLoading {

struct Loaded
{
    enum class Source {
        Backend, // every device's sessions, as the backend holds them
        Local, // this device's stored sessions: the backend could not be read
        Nothing, // nobody is signed in, or the user changed meanwhile: keep what is shown
    };

    Source source = Source::Nothing;
    QList<TrackedSession> sessions; // newest first
};

// The timed sessions of one goal, task or habit, from the backend so that work
// timed on the user's other devices counts, else from this device's store. A
// refused token ("JWT" or "auth" in the error) gets one session refresh and
// one more try. A goal's sums from the backend also go into the cloud time cache.
//
// Takes only long-lived services, never the screen that asked, so the screen
// may go away while it runs.
QCoro::Task<Loaded> loadTimerSessions(
    BackendClient& client, ModelContext& context, CloudTimeCache& cache, ItemKind kind, QUuid itemId);

using Loader = std::function<QCoro::Task<Loaded>(ItemKind kind, QUuid itemId)>;
// loadTimerSessions over these services.
Loader loader(BackendClient& client, ModelContext& context, CloudTimeCache& cache);

// The item's sessions in this device's store, newest first; none when the store cannot be read.
QList<TrackedSession> loadLocalSessions(ModelContext& context, ItemKind kind, const QUuid& itemId);

} // namespace TimerSessionLoading
