#include "GuardedItemDate.h"

#include "DetailState.h"

GuardedItemDate::GuardedItemDate(DetailState& state, Read read, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_read(std::move(read))
{
    m_state.watch<std::optional<QDateTime>>(
        m_read, [this](const std::optional<QDateTime>& now) { storedChanged(now); });
}

std::optional<QDateTime> GuardedItemDate::stored() const
{
    DetailItem* item = m_state.item();
    return item ? m_read(*item) : std::nullopt;
}

void GuardedItemDate::seed()
{
    m_draft.set(stored());
}

void GuardedItemDate::setOpen(bool open)
{
    m_draft.setOpen(open, stored());
    if (!open)
        m_draft.set(stored());
}

void GuardedItemDate::storedChanged(const std::optional<QDateTime>& now)
{
    if (m_draft.isOpen() && !m_state.isOwnWrite())
        return;
    m_draft.set(now);
}
