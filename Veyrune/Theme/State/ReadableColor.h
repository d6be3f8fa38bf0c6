#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>

// A named colour (purple, a status's green) kept in its hue but
// shaded until text in it reaches a contrast ratio against a background:
// darker on light backgrounds, lighter on dark ones.
namespace ReadableColor {

// WCAG 2 contrast ratio of two opaque colours (1 to 21).
double contrast(const QColor& a, const QColor& b);

// `hue` shaded until it reaches `ratio` against `background` (4.5 for text).
QColor against(const QColor& hue, const QColor& background, double ratio = 4.5);

// `tint` at `opacity` laid over `base`, opaque.
QColor blend(const QColor& base, const QColor& tint, double opacity);

// `from` turned `share` of the way into `to`, its opacity too (a fill eased
// between two looks); a clear colour has no hue of its own and fades in with
// the other's.
QColor between(const QColor& from, const QColor& to, double share);

// A badge's patch: `hue` at `opacity` over `base`, and the shade of `hue` that reads on it as text.
struct Tinted
{
    QColor fill;
    QColor text;
};
Tinted tinted(const QColor& hue, const QColor& base, double opacity = 0.15);

// A symbol, dot or check mark in `hue`, shaded until it stands out at 3:1
// from both the window and the field colour of `palette`, so it reads on the
// page and on the cards alike.
QColor mark(const QColor& hue, const QPalette& palette);
// The same for a mark on one ground of its own (a tinted band).
QColor markOn(const QColor& hue, const QColor& ground);
// Words in `hue` (a red Remove, a green due date), shaded in the same way until they read at 4.5:1.
QColor text(const QColor& hue, const QPalette& palette);

// The page's hint colour (a field's placeholder), shaded until it reads on
// each of `fills` laid over the page's window colour: a field whose fill
// moves between looks keeps its hint readable on all of them. Opaque, in
// whole 8-bit channels, as it will be painted.
QColor hintOn(const QPalette& page, std::initializer_list<QColor> fills);

// The empty part of a progress bar: `ink` faint over `ground`, deepened until it stands out at 3:1.
QColor track(const QColor& ground, const QColor& ink);

} // namespace ReadableColor
