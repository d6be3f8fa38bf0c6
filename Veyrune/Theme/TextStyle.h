#pragma once

#include "Veyrune/Platform/Foundation/TextStyleSize.h"

#include <QFont>
#include <QStringList>

class QPalette;
class QWidget;

// The text styles every screen names (caption, footnote, headline, title;
// the secondary colour, an error in red) on the desktop's own font and
// palette, so they follow the user's font size. Colours are worked out from
// the palette around the widget and again whenever the desktop's palette
// changes, so they read well in light and dark.
namespace TextStyle {

enum class Color { Secondary, Error, Notice, Link };

// `base` at the size's scale and weight (a headline is demi-bold).
QFont font(Size size, const QFont& base);
// The application's font at that size.
QFont font(Size size);
// `base` (or the application's font) at the size's scale in `weight` instead of the size's own.
QFont font(Size size, QFont::Weight weight, const QFont& base);
QFont font(Size size, QFont::Weight weight);
// `base` at the size's scale, slanted: a quote's author, a line that stands in for what is missing.
QFont slanted(Size size, const QFont& base);
// `base` `scale` times its size, in points or in pixels as it is given: a
// picker drawn larger than the words beside it.
QFont scaled(const QFont& base, qreal scale);
// Below every named size, nine points to the body's thirteen: the time in a
// week block's narrow column.
QFont smallest(const QFont& base);
// The count on an unread badge, eight points to the body's thirteen, semibold.
QFont badgeCount(const QFont& base);
// The large figures of a countdown, read from across the room, in `family`'s face.
QFont display(const QFont& family);
// The widget's font at that size; a weight other than normal overrides the size's own.
void setSize(QWidget& widget, Size size, QFont::Weight weight = QFont::Normal);
// A count that changes as it runs (a timer's time) keeps its digits of one
// width, so it does not shake: the widget's font where its digits are of one
// width already, the desktop's fixed-width font at its size and weight otherwise.
void keepDigitsOfOneWidth(QWidget& widget);
// The widget's text (its WindowText, Text and ButtonText) in that colour.
void setColor(QWidget& widget, Color color);

// The colour itself, for painting: against `around`, the palette it sits on.
QColor color(Color color, const QPalette& around);

// `text` in `font` wrapped at word boundaries (within a word too long for a
// line) into at most `maxLines` lines `width` wide; the last line shown ends
// in an ellipsis where more was left.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines);

} // namespace TextStyle
