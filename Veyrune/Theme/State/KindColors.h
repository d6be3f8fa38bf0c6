#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QColor>
#include <QStringView>

template <ItemKind K>
struct ItemFamily;

// The colour a family's items take where neither their category nor the
// person gave one: the calendar's chips, the timeline, the filter lists.
template <typename Family>
struct KindColor;

template <>
struct KindColor<ItemFamily<ItemKind::goal>>
{
    static constexpr QStringView name = u"yellow";
};

template <>
struct KindColor<ItemFamily<ItemKind::task>>
{
    static constexpr QStringView name = u"blue";
};

template <>
struct KindColor<ItemFamily<ItemKind::habit>>
{
    static constexpr QStringView name = u"teal";
};

template <>
struct KindColor<ItemFamily<ItemKind::event>>
{
    static constexpr QStringView name = u"purple";
};

template <>
struct KindColor<ItemFamily<ItemKind::appointment>>
{
    static constexpr QStringView name = u"green";
};

template <>
struct KindColor<ItemFamily<ItemKind::odyssey>>
{
    static constexpr QStringView name = u"indigo";
};

template <>
struct KindColor<ItemFamily<ItemKind::reminder>>
{
    static constexpr QStringView name = u"orange";
};

namespace KindColors {

// The colour of the kind's family, for a kind known only at run time.
QColor of(ItemKind kind);

} // namespace KindColors
