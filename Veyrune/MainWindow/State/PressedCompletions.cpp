#include "PressedCompletions.h"

void PressedCompletions::press(ItemKind kind, const QUuid& id)
{
    QSet<QUuid>& ids = m_pressed[kind];
    if (ids.contains(id))
        return;
    ids.insert(id);
    Q_EMIT pressed();
}

bool PressedCompletions::isPressed(ItemKind kind, const QUuid& id) const
{
    return m_pressed.value(kind).contains(id);
}

void PressedCompletions::release(ItemKind kind, const QUuid& id)
{
    m_pressed[kind].remove(id);
}
