#pragma once

#include <QFont>

class QPalette;
class QWidget;

// The text styles screens name (caption, footnote, headline; the secondary
// colour, an error in red) on the desktop's own font and palette. Colours
// are worked out from the palette around the widget and again whenever the
// desktop's palette changes, so they read well in light and dark.
namespace TextStyle {

enum class Size { Caption, Footnote, Body, Headline };
enum class Color { Secondary, Error, Notice, Link };

void setSize(QWidget& widget, Size size, QFont::Weight weight = QFont::Normal);
// The widget's text (its WindowText, Text and ButtonText) in that colour.
void setColor(QWidget& widget, Color color);

// The colour itself, for painting: against `around`, the palette it sits on.
QColor color(Color color, const QPalette& around);

} // namespace TextStyle
