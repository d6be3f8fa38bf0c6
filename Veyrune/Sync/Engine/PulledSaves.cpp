#include "PulledSaves.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

PulledSaves::PulledSaves(ModelContext& store, QString what)
    : m_store(store)
    , m_what(std::move(what))
{ }

bool PulledSaves::save()
{
    if (!m_result)
        return false;
    Result<void> saved = m_store.save();
    if (saved)
        return true;
    Log::line(u"[Sync]", Log::Marker::Failed,
        QStringLiteral("%1 were not saved, the next sync reads them again: %2")
            .arg(m_what, saved.error().message));
    m_result = std::move(saved);
    return false;
}
