#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QString>

class BackendClient;
class ModelContext;
class PushRefusals;
class SyncRegistry;
class UserDefaults;

// One kind's domain pulled or pushed at once, outside the sync cycle: an
// accepted invitation brings its item, an invitation flow sends its item
// first. A full read, and no watermark moves. Signed out, or a kind whose
// domain is not registered: nothing is done and nothing fails.
class DomainRuns
{
public:
    // `refusals`: where a push records what the server refused.
    DomainRuns(ModelContext& store, UserDefaults& defaults, BackendClient& client, SyncRegistry& registry,
        PushRefusals& refusals)
        : m_store(store)
        , m_defaults(defaults)
        , m_client(client)
        , m_registry(registry)
        , m_refusals(refusals)
    { }

    QCoro::Task<void> pull(ItemKind kind);
    QCoro::Task<BackendResult<void>> push(ItemKind kind);

private:
    enum class Phase { Pull, Push };
    QCoro::Task<BackendResult<void>> run(ItemKind kind, Phase phase);

    ModelContext& m_store;
    UserDefaults& m_defaults;
    BackendClient& m_client;
    SyncRegistry& m_registry;
    PushRefusals& m_refusals;
};
