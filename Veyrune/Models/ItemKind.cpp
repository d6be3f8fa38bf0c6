#include "ItemKind.h"

namespace ItemKinds {

QList<ItemKind> allCases()
{
    return { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment,
        ItemKind::odyssey, ItemKind::reminder };
}

QList<ItemKind> exclusiveGroup()
{
    return { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment,
        ItemKind::odyssey };
}

QList<ItemKind> withNotes()
{
    return exclusiveGroup();
}

QString title(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
        return QStringLiteral("Goal");
    case ItemKind::task:
        return QStringLiteral("Task");
    case ItemKind::habit:
        return QStringLiteral("Habit");
    case ItemKind::event:
        return QStringLiteral("Event");
    case ItemKind::appointment:
        return QStringLiteral("Appointment");
    case ItemKind::odyssey:
        return QStringLiteral("Odyssey");
    case ItemKind::reminder:
        return QStringLiteral("Reminder");
    }
    return {};
}

} // namespace ItemKinds
