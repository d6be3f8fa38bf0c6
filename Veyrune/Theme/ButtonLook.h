#pragma once

#include <QColor>
#include <QMargins>

#include <optional>

class QAbstractButton;
class QWidget;

// The program's button looks beside the standard one, painted by
// VeyruneStyle from the palette in force (so a switch between light and dark
// re-shades them at once) instead of a style sheet per screen.
namespace ButtonLook {

enum class Look {
    standard, // the style's rounded flat button with its 3:1 edge
    filled, // the screen's main action: a patch of its hue under white words
    tinted, // a bordered button in a hue: a wash of it under its words, edged in it
    card, // a button whose face is a card holding its own texts (an option, an example)
    link, // words alone from the leading edge (a title that opens its item), underlined under the pointer
          // and from the keyboard
};

enum class Shape {
    rounded, // the corners every button has
    capsule, // round ends, for an action that floats over a page
    wide, // a card's rounder corners, for a tall button across a column
};

// Fills the button with `hue` (the palette's highlight when invalid),
// shaded until its `words` (white unless given: a light button on a dark
// toast takes the toast's colour) read on it (4.5:1); it gets an edge only
// where the fill itself does not stand out from the page.
void setFilled(QAbstractButton& button, const QColor& hue = {}, Shape shape = Shape::rounded,
    const QColor& words = Qt::white);
// The colours of a bordered button tinted with `hue` on `ground`: the hue at
// 15 % over the ground, its words in the hue shaded to read on that wash at
// 4.5:1, its edge in the hue shaded to stand out from the ground at 3:1. The
// style paints the tinted look with them, and buttons that paint themselves
// (a row's capsule) take the same colours.
struct Tint
{
    QColor fill;
    QColor words;
    QColor edge;
};
Tint tintOf(const QColor& hue, const QColor& ground);
// The tinted look on `ground` (the palette's window when invalid: give the
// colour actually behind the button where the page paints its own).
void setTinted(QAbstractButton& button, const QColor& hue, const QColor& ground = {});
// The tinted look's colours for the button, on its palette's window unless given a ground.
Tint tintOf(const QWidget& widget);

enum class Surface {
    solid,
    glass, // translucent over what is behind, as the program's glass cards are
};

// A quiet patch a little off the page with the controls' 3:1 edge; the
// button lays out its own texts inside, or its words start at its leading
// edge. A capsule is an action and centres its words; a capsule of a square
// button is a circle.
void setCard(QAbstractButton& button, Shape shape = Shape::rounded, Surface surface = Surface::solid);
// A card edged in `hue` instead of the neutral edge, shaded to stand out at 3:1.
void setCardEdge(QAbstractButton& button, const QColor& hue);
// A card whose patch is grey at `opacity` over the page (a sheet's quiet
// rows) in place of the raised patch.
void setCardWash(QAbstractButton& button, double opacity);
// A card whose corners have `radius` in place of the cards' usual ones (a
// modal's option rows, an example's row).
void setCardRadius(QAbstractButton& button, qreal radius);

void setLink(QAbstractButton& button);

// Room of its own round a button's symbol and words, in place of the style's
// margins: a button that stands alone under a card keeps a roomier label.
void setPadding(QAbstractButton& button, const QMargins& padding);
std::optional<QMargins> paddingOf(const QWidget* widget);
// Room of its own between a push button's symbol and its words, in place of the style's 4.
void setSymbolGap(QAbstractButton& button, int gap);
std::optional<int> symbolGapOf(const QWidget* widget);

// A button at work (BusyBar turning on it): disabled until the work ends, its filled patch keeps its
// hue, so the white ring on it reads; a faded patch would say only that it cannot be pressed.
void setAtWork(QAbstractButton& button, bool atWork);
bool isAtWork(const QWidget* widget);

// A tool button whose words say it opens a menu: the style draws no arrow of its own.
void hideMenuArrow(QAbstractButton& button);
bool hidesMenuArrow(const QWidget* widget);

Look lookOf(const QWidget* widget);
// The filled look's hue as set (invalid: the highlight).
QColor hueOf(const QWidget* widget);
QColor wordsOf(const QWidget* widget);
Shape shapeOf(const QWidget* widget);
Surface surfaceOf(const QWidget* widget);
// The card's grey wash as set; 0 for the raised patch.
double washOf(const QWidget* widget);
// The card's corner radius as set; none for the cards' usual corners.
std::optional<qreal> cardRadiusOf(const QWidget* widget);

} // namespace ButtonLook
