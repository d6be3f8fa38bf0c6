#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QString>
#include <QStringView>

template <ItemKind K>
struct ItemFamily;

// The program's symbol of a family's items, wherever a kind is offered by
// its picture (the view switcher, the creation menu, an odyssey's cards).
template <typename Family>
struct KindSymbol;

template <>
struct KindSymbol<ItemFamily<ItemKind::goal>>
{
    static constexpr QStringView name = u"trophy";
};

template <>
struct KindSymbol<ItemFamily<ItemKind::task>>
{
    static constexpr QStringView name = u"checkmark.circle";
};

template <>
struct KindSymbol<ItemFamily<ItemKind::habit>>
{
    static constexpr QStringView name = u"repeat.circle";
};

template <>
struct KindSymbol<ItemFamily<ItemKind::event>>
{
    static constexpr QStringView name = u"party.popper";
};

template <>
struct KindSymbol<ItemFamily<ItemKind::appointment>>
{
    static constexpr QStringView name = u"calendar.badge.clock";
};

template <>
struct KindSymbol<ItemFamily<ItemKind::odyssey>>
{
    static constexpr QStringView name = u"veyrune.circle.fill";
};

template <>
struct KindSymbol<ItemFamily<ItemKind::reminder>>
{
    static constexpr QStringView name = u"bell.fill";
};

namespace KindSymbols {

// The symbol of the kind's family, for a kind known only at run time.
QString of(ItemKind kind);

} // namespace KindSymbols
