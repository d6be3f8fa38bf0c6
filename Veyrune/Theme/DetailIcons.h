#pragma once

#include <QColor>
#include <QIcon>

// The small line icons of the detail sections, by the names the sections
// use: the program's own symbols, in the colour given or in a grey that reads
// on light and dark surfaces alike, so an icon made before the scheme changes
// still fits after it.
namespace DetailIcons {

QColor secondaryInk();

enum class Name {
    trash,
    calendar,
    search,
    link,
    bell,
    envelope,
    envelopePerson,
    personMinus,
    clock,
    comment,
    info,
    pencil,
    app,
    sort,
    compass,
    plus
};

QIcon icon(Name name, const QColor& color = secondaryInk());

} // namespace DetailIcons
