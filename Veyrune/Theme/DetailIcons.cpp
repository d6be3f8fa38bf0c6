#include "DetailIcons.h"

#include "Symbols.h"

#include "Veyrune/Theme/State/KindSymbols.h"

namespace {

QString symbolOf(DetailIcons::Name name)
{
    using DetailIcons::Name;
    switch (name) {
    case Name::trash:
        return QStringLiteral("trash");
    case Name::calendar:
        return QStringLiteral("calendar");
    case Name::search:
        return QStringLiteral("magnifyingglass");
    case Name::link:
        return QStringLiteral("link");
    case Name::info:
        return QStringLiteral("info.circle");
    case Name::pencil:
        return QStringLiteral("pencil");
    case Name::app:
        return QStringLiteral("app");
    case Name::sort:
        return QStringLiteral("arrow.up.arrow.down");
    case Name::odyssey:
        return KindSymbol<ItemFamily<ItemKind::odyssey>>::name.toString();
    case Name::plus:
        return QStringLiteral("plus.circle.fill");
    case Name::remove:
        return QStringLiteral("xmark.circle.fill");
    case Name::more:
        return QStringLiteral("ellipsis.circle");
    case Name::chosen:
        return QStringLiteral("checkmark.circle.fill");
    case Name::choose:
        return QStringLiteral("plus.circle");
    }
    return {};
}

} // namespace

namespace DetailIcons {

QColor secondaryInk()
{
    return QColor(0x7C, 0x7C, 0x80);
}

QIcon icon(Name name, const QColor& color)
{
    return Symbols::tinted(symbolOf(name), color);
}

void setMarkIcon(QAbstractButton& button, Name name, const QColor& hue)
{
    Symbols::setMarkIcon(button, symbolOf(name), hue);
}

} // namespace DetailIcons
