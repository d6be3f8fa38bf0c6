#pragma once

#include <QColor>
#include <QIcon>

// The small line icons of the detail sections, by the names the sections
// use: the program's own symbols, in the colour given or in a grey that reads
// on light and dark surfaces alike, so an icon made before the scheme changes
// still fits after it.
class QAbstractButton;

namespace DetailIcons {

QColor secondaryInk();

enum class Name {
    trash,
    calendar,
    search,
    link,
    info,
    pencil,
    app,
    sort,
    odyssey, // the program's own mark, the odyssey menu's label
    plus, // the filled one of an "Add" button
    remove, // a chip's or a row's filled cross
    more, // the circled ellipsis of a section's menu
    chosen, // the filled check of what is already chosen
    choose // the open plus of what can still be chosen
};

QIcon icon(Name name, const QColor& color = secondaryInk());
// Gives `button` the symbol in `hue`, shaded to stand out from its palette
// and drawn again whenever that palette changes (Symbols::setMarkIcon).
void setMarkIcon(QAbstractButton& button, Name name, const QColor& hue);

} // namespace DetailIcons
