#include "GuardedItemDate.h"

#include "DetailState.h"

#include <QPointer>

#include <QTimer>
#include <tuple>

GuardedItemDate::GuardedItemDate(DetailState& state, Read read, Write write, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_read(std::move(read))
    , m_write(std::move(write))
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
    m_chosen = false;
    m_draft.set(stored());
}

void GuardedItemDate::setOpen(bool open)
{
    m_draft.setOpen(open, stored());
}

void GuardedItemDate::storedChanged(const std::optional<QDateTime>& now)
{
    if (m_state.isOwnWrite()) {
        // A recheck of an earlier restore must not undo what the screen just wrote.
        ++m_generation;
        m_chosen = true;
        m_draft.set(now);
        return;
    }
    if (m_draft.isOpen())
        return;
    const std::optional<QDateTime> chosen = m_draft.value();
    if (!chosen || !m_chosen) {
        // Only a date set on this screen is worth keeping: a draft that merely
        // mirrors what the screen loaded is older than the outside change.
        ++m_generation;
        m_chosen = false;
        m_draft.set(now);
        return;
    }
    if (now && now->toLocalTime().date() == chosen->toLocalTime().date()) {
        m_draft.set(now);
        return;
    }
    restore(*chosen);
}

void GuardedItemDate::restore(const QDateTime& chosen)
{
    const auto writeBack = [this, chosen] {
        DetailItem* item = m_state.item();
        if (!item)
            return;
        m_state.store([&] {
            m_write(*item, chosen);
            item->markPending();
        });
    };
    writeBack();
    Q_EMIT restored();
    QPointer<GuardedItemDate> self(this);
    const quint64 generation = ++m_generation;
    QTimer::singleShot(RecheckMs, this, [self, chosen, writeBack, generation] {
        if (self && self->m_generation == generation && self->stored() != std::optional<QDateTime>(chosen))
            writeBack();
    });
}
