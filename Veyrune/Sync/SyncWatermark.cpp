#include "SyncWatermark.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

std::optional<qint64> SyncWatermark::stored() const
{
    const std::optional<qint64> value = m_defaults.integer(m_key);
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

bool SyncWatermark::advance(qint64 horizon)
{
    const std::optional<qint64> before = stored();
    if (before && horizon <= *before)
        return false;
    m_defaults.set(m_key, horizon);
    return true;
}

void SyncWatermark::reset()
{
    m_defaults.remove(m_key);
}
