#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QPalette;

// A theme of the program, stored by its raw value under "selectedTheme".
// Each derives three colours; "classic" takes them from the desktop's palette.
enum class VeyruneTheme { Classic, Dark, Ocean, Forest };

namespace VeyruneThemes {

QList<VeyruneTheme> all();
QString rawValue(VeyruneTheme theme);
// The theme whose raw value is exactly `raw` (case matters); classic otherwise.
VeyruneTheme fromRawValue(const QString& raw);

// Accents (selection, links, the focused control).
QColor accentColor(VeyruneTheme theme, const QPalette& palette);
// The base fill of the panels.
QColor backgroundColor(VeyruneTheme theme, const QPalette& palette);
// The fill of rows, cards and similar surfaces on a panel.
QColor surfaceColor(VeyruneTheme theme, const QPalette& palette);

} // namespace VeyruneThemes
