#include "StorageQuota.h"

#include <utility>

StorageQuota::StorageQuota(qint64 bytesPerAccount)
    : m_limit(bytesPerAccount)
{ }

StorageQuota::Reservation::Reservation(StorageQuota& quota, QString account, qint64 bytes)
    : m_quota(&quota)
    , m_account(std::move(account))
    , m_bytes(bytes)
{ }

StorageQuota::Reservation::Reservation(Reservation&& other) noexcept
    : m_quota(std::exchange(other.m_quota, nullptr))
    , m_account(std::move(other.m_account))
    , m_bytes(other.m_bytes)
{ }

StorageQuota::Reservation::~Reservation()
{
    if (m_quota)
        m_quota->release(m_account, m_bytes);
}

std::variant<StorageQuota::Reservation, StorageQuota::Full> StorageQuota::reserve(
    const QString& account, qint64 bytes, const std::function<qint64()>& stored)
{
    qint64 underWay = 0;
    {
        const std::lock_guard lock(m_mutex);
        underWay = (m_underWay[account] += bytes);
    }
    // From here on the bytes count for any other upload of the account.
    Reservation reservation(*this, account, bytes);
    // An upload stored meanwhile may count twice (stored and still under
    // way) for a moment: an account near its bound may be refused once too
    // often, never let past it.
    const qint64 used = stored() + underWay - bytes;
    if (used + bytes > m_limit)
        return Full { used, m_limit };
    return reservation;
}

void StorageQuota::release(const QString& account, qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_underWay.find(account);
    if (found == m_underWay.end())
        return;
    *found -= bytes;
    if (*found <= 0)
        m_underWay.erase(found);
}
