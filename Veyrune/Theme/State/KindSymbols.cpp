#include "KindSymbols.h"

namespace KindSymbols {

QString of(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
        return QStringLiteral("trophy");
    case ItemKind::task:
        return QStringLiteral("checkmark.circle");
    case ItemKind::habit:
        return QStringLiteral("repeat.circle");
    case ItemKind::event:
        return QStringLiteral("party.popper");
    case ItemKind::appointment:
        return QStringLiteral("calendar.badge.clock");
    case ItemKind::reminder:
        return QStringLiteral("bell.fill");
    case ItemKind::odyssey:
        return QStringLiteral("veyrune.circle.fill");
    }
    return {};
}

} // namespace KindSymbols
