#include "RenditionSlots.h"

#include "ServerBusy.h"

bool RenditionSlots::canTake(Group group, const QStringList& holders) const
{
    const int index = int(group);
    if (m_taken[index] >= PerGroup)
        return false;
    for (const QString& holder : holders) {
        if (m_held[index].value(holder) >= PerHolder)
            return false;
    }
    return true;
}

RenditionSlots::Slot RenditionSlots::acquire(
    Group group, const QStringList& holders, std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    if (!m_freed.wait_for(lock, wait, [&] { return canTake(group, holders); }))
        throw ServerBusy::because(
            QStringLiteral("Too many pictures are being scaled; try again in a moment"));
    ++m_taken[int(group)];
    for (const QString& holder : holders)
        ++m_held[int(group)][holder];
    lock.unlock();
    return Slot(*this, group, holders);
}

void RenditionSlots::release(Group group, const QStringList& holders)
{
    {
        std::lock_guard lock(m_mutex);
        const int index = int(group);
        --m_taken[index];
        for (const QString& holder : holders) {
            if (--m_held[index][holder] == 0)
                m_held[index].remove(holder);
        }
    }
    // Waiters differ in holder: the one woken may be at its share.
    m_freed.notify_all();
}

RenditionSlots::Slot::Slot(RenditionSlots& slots, Group group, QStringList holders)
    : m_slots(slots)
    , m_group(group)
    , m_holders(std::move(holders))
{ }

RenditionSlots::Slot::~Slot()
{
    m_slots.release(m_group, m_holders);
}
