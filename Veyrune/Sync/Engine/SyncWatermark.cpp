#include "SyncWatermark.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

std::optional<qint64> stampOf(std::optional<qint64> value)
{
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<qint64> SyncWatermark::stored() const
{
    const Result<std::optional<QString>> kept = m_store.storedValue(m_key);
    if (!kept)
        return std::nullopt;
    if (!*kept)
        return stampOf(m_settings.integer(m_key));
    bool isNumber = false;
    const qint64 value = (*kept)->toLongLong(&isNumber);
    return isNumber ? stampOf(value) : std::nullopt;
}

bool SyncWatermark::advance(qint64 horizon)
{
    const std::optional<qint64> before = stored();
    if (before && horizon <= *before)
        return false;
    stage(horizon);
    if (const Result<void> saved = m_store.save(); !saved) {
        Log::line(u"[SyncService]", Log::Marker::Failed,
            QStringLiteral("Could not store the watermark %1: %2").arg(m_key, saved.error().message));
        return false;
    }
    forgetSettingsValue();
    return true;
}

void SyncWatermark::stage(qint64 horizon)
{
    if (const std::optional<qint64> before = stored(); before && horizon <= *before)
        return;
    m_store.setStoredValue(m_key, QString::number(horizon));
}

void SyncWatermark::reset()
{
    m_store.setStoredValue(m_key, std::nullopt);
    if (const Result<void> saved = m_store.save(); !saved)
        Log::line(u"[SyncService]", Log::Marker::Failed,
            QStringLiteral("Could not reset the watermark %1: %2").arg(m_key, saved.error().message));
    forgetSettingsValue();
}

void SyncWatermark::forgetSettingsValue()
{
    // Saving the settings file costs a flush to disk: only when it holds one.
    if (m_settings.contains(m_key))
        m_settings.remove(m_key);
}
