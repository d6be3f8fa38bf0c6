#include "PulledSaves.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

PulledSaves::PulledSaves(ModelContext& store, QString what)
    : PulledSaves(store,
        FailureLine {
            QStringLiteral("[Sync] ❌ %1 were not saved, the next sync reads them again: ").arg(what) })
{ }

PulledSaves::PulledSaves(ModelContext& store, FailureLine failureLine)
    : m_store(store)
    , m_failureLine(std::move(failureLine.text))
{ }

PulledSaves PulledSaves::loggedAs(ModelContext& store, QString failureLine)
{
    return PulledSaves(store, FailureLine { std::move(failureLine) });
}

bool PulledSaves::save()
{
    if (!m_result)
        return false;
    Result<void> saved = m_store.save();
    if (saved)
        return true;
    Log::write(m_failureLine + saved.error().message);
    m_result = std::move(saved);
    return false;
}
