#pragma once

#include <QColor>
#include <QIcon>

// The small line icons of the detail sections, drawn here so that they show
// the same on every desktop (an icon theme may lack them, and the offscreen
// platform has none). Each is drawn in the colour given, at any size.
namespace DetailIcons {

enum class Name { trash, calendar, search, link, bell, envelope, personMinus, clock, comment, info, pencil, app, sort, compass };

QIcon icon(Name name, const QColor& color);

} // namespace DetailIcons
