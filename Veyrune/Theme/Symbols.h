#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QAbstractButton;
class QLabel;
class QPainter;
class QWidget;
class QWidget;

// The program's symbols by the names its screens use ("trophy", "flag.fill",
// "arrow.up.arrow.down" …): small monochrome drawings bundled with the
// program, drawn in whatever colour the screen gives them, sharp at every
// pixel density. Buttons and menus take the desktop's own icon where its
// icon theme has one of the same meaning.
namespace Symbols {

// Whether the program has a symbol of that name.
bool exists(const QString& name);
// The symbol in `color`, fitted into `size` logical pixels.
QPixmap pixmap(const QString& name, const QSize& size, const QColor& color, qreal devicePixelRatio);
void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color);
// The same over its own soft shadow in `shadow`, blurred `radius` all round
// without an offset: a mark that must stand out on any picture.
void paintShadowed(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color,
    const QColor& shadow, qreal radius);
// The chevron of something that opens and closes (a section, a card):
// right while closed, down while open, centred in `area`. It is stroked
// rather than drawn from a symbol, so its lines stay solid at small sizes.
void paintFold(QPainter& painter, const QRectF& area, bool open, const QColor& color);
// The symbol in one colour, for a button whose colour says something (a red stop).
QIcon tinted(const QString& name, const QColor& color);
// The symbol as a picture on `parent`, for one a user must see (a kind, a
// state, a level): in `hue`, shaded until it stands out from the page and the
// cards of parent's palette (3:1), centred in its label.
QLabel* label(const QString& name, const QColor& hue, int size, QWidget* parent);
// The symbol as a picture on `parent` in the text colour of what it sits on,
// `size` pixels square, drawn again whenever that colour changes.
QLabel* inkLabel(const QString& name, int size, QWidget* parent);
// A round dot in `hue` (a level, a kind) on `parent`: a pale hue keeps its
// fill inside an edge that stands out from the page (3:1).
QLabel* dot(const QColor& hue, int side, QWidget* parent);
// The desktop's icon of the same meaning, else the symbol in the palette's
// text colour (its disabled text colour when disabled).
QIcon icon(const QString& name, const QPalette& palette);
// Gives `button` that icon in its own palette's colours, drawn again whenever
// its palette changes, as when the scheme switches (once per button).
void setInkIcon(QAbstractButton& button, const QString& name);
// The same, with the symbol in the palette's secondary text colour.
void setSecondaryIcon(QAbstractButton& button, const QString& name);
// The same, with the symbol in `hue` shaded until it stands out from the
// button's palette (3:1), for a button whose colour says something.
void setMarkIcon(QAbstractButton& button, const QString& name, const QColor& hue);

// The program's own mark in its colours, `size` pixels square at the given
// pixel density (blank where the program's installation files are missing).
QPixmap programMark(int size, qreal devicePixelRatio);
// A letter in a faint circle of the host's button text colour: the badge of
// a sign-in provider without a picture of its own.
QIcon letterBadge(const QString& letter, int size, const QWidget& host);

} // namespace Symbols
