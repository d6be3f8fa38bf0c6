#include "ItemKind.h"

namespace ItemKinds {

QString settingsName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
    case ItemKind::participant:
        return QStringLiteral("Goal");
    case ItemKind::task:
        return QStringLiteral("Task");
    case ItemKind::event:
        return QStringLiteral("Event");
    case ItemKind::appointment:
        return QStringLiteral("Appointment");
    case ItemKind::habit:
        return QStringLiteral("Habit");
    case ItemKind::odyssey:
        return QStringLiteral("Odyssey");
    case ItemKind::reminder:
        return QStringLiteral("Reminder");
    }
    return {};
}

} // namespace ItemKinds
