#include "StorageQuota.h"

#include <algorithm>
#include <utility>

StorageQuota::StorageQuota(Usage perAccount)
    : m_limit(perAccount)
{ }

qint64 StorageQuota::blocksOf(qint64 size)
{
    return std::max<qint64>(1, (size + BlockBytes - 1) / BlockBytes) * BlockBytes;
}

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
    const QString& account, qint64 size, const std::function<Usage()>& stored)
{
    const qint64 bytes = blocksOf(size);
    Usage underWay;
    {
        const std::lock_guard lock(m_mutex);
        Usage& held = m_underWay[account];
        held.bytes += bytes;
        held.objects += 1;
        underWay = held;
    }
    // From here on the upload counts for any other upload of the account.
    Reservation reservation(*this, account, bytes);
    // An upload stored meanwhile may count twice (stored and still under
    // way) for a moment: an account near its bound may be refused once too
    // often, never let past it.
    const Usage committed = stored();
    const Usage used { committed.bytes + underWay.bytes - bytes, committed.objects + underWay.objects - 1 };
    if (used.bytes + bytes > m_limit.bytes || used.objects + 1 > m_limit.objects)
        return Full { used, m_limit };
    return reservation;
}

void StorageQuota::release(const QString& account, qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_underWay.find(account);
    if (found == m_underWay.end())
        return;
    found->bytes -= bytes;
    found->objects -= 1;
    if (found->objects <= 0)
        m_underWay.erase(found);
}
