#include "SyncWatermark.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

namespace {

constexpr qint64 FutureSetBackMs = 2000;

} // namespace

QDateTime SyncWatermark::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

std::optional<QDateTime> SyncWatermark::stored() const
{
    const std::optional<QDateTime> value = m_defaults.date(m_key);
    // The distant past is how a reset is written: it means "never synced".
    if (!value || !value->isValid() || *value <= distantPast())
        return std::nullopt;
    return value->toUTC();
}

QDateTime SyncWatermark::lastSyncAt() const
{
    return stored().value_or(distantPast());
}

bool SyncWatermark::pullBackFromFuture()
{
    const std::optional<QDateTime> value = stored();
    const QDateTime now = Clock::now().toUTC();
    if (!value || *value <= now)
        return false;
    m_defaults.set(m_key, now.addMSecs(-FutureSetBackMs));
    return true;
}

std::optional<QDateTime> SyncWatermark::lowerBound() const
{
    const std::optional<QDateTime> value = stored();
    if (!value)
        return std::nullopt;
    return value->addMSecs(-OverlapMs);
}

bool SyncWatermark::advance(const QDateTime& newestRowChange)
{
    if (!newestRowChange.isValid())
        return false;
    const QDateTime candidate = newestRowChange.toUTC().addMSecs(-OverlapMs);
    if (candidate <= lastSyncAt())
        return false;
    m_defaults.set(m_key, candidate);
    return true;
}

void SyncWatermark::reset()
{
    m_defaults.remove(m_key);
    m_defaults.set(m_key, distantPast());
}
