#pragma once

#include "DetailIcons.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QLabel;
class QLayout;
class QPainterPath;
class QPalette;
class QPushButton;
class QToolButton;
class QWidget;
class ThemeManager;

// The small vocabulary of the detail sections' look, written once: caption
// and secondary text, the theme's tint, the named colours of the texts that
// say "late" or "on track", and the flat buttons of the cards. Everything
// follows the desktop's palette; colours are the theme's or named.
namespace SectionLook {

constexpr int CardRadius = 12;
constexpr int CardPaddingV = 12;
constexpr int CardPaddingH = 22;

// Plain text in the palette's secondary colour.
QLabel* secondaryLabel(const QString& text, QWidget* parent);
// Plain text a size smaller, for captions under a row.
QLabel* captionLabel(const QString& text, QWidget* parent);
void makeCaption(QLabel& label);
// "mint", "red", "green" … from the program's colour names.
QColor named(const QString& name);
// The tint of the theme the user chose.
QColor tint(const ThemeManager& theme, const QWidget& widget);
// A borderless button that draws only its text or icon, with a pointing hand.
QToolButton* flatButton(const QString& text, const QString& objectName, QWidget* parent);
// A push button in the capsule look of the cards' "Add", "Invite" and the like.
QPushButton* capsuleButton(const QString& text, const QString& objectName, QWidget* parent);
// A button that shows one of the sections' icons (in the secondary text
// colour); `name` is its accessible name and tooltip.
QToolButton* iconButton(
    DetailIcons::Name icon, const QString& name, const QString& objectName, QWidget* parent);
// A trash button that deletes or removes something: the icon in red,
// shaded until it reads on the button's background.
QToolButton* deleteButton(const QString& name, const QString& objectName, QWidget* parent);
// One half of a stepper beside an amount: the program's `symbol` ("plus",
// "minus") small on a narrow face; `name` is its accessible name.
QToolButton* stepButton(
    const QString& symbol, const QString& name, const QString& objectName, QWidget* parent);
// One of the sections' icons as a picture.
QLabel* iconLabel(DetailIcons::Name icon, QWidget* parent);
// Menu buttons draw no arrow of their own; their label says what they open.
void hideMenuIndicator(QToolButton& button);
// Empties a list of rows that is about to be built again. The old rows leave
// the window at once but are deleted only once control returns to the event
// loop: the click that caused the rebuild may still be running in one of
// their buttons.
void clearRows(QLayout& layout);
// Text colour at `alpha` of the palette's text colour.
QColor textTinted(const QWidget& widget, double alpha);
// The darkened backdrop of a focused field: black at `opacity`.
QColor focusBackdrop(double opacity);
// The fill of a field that darkens on focus: `focusBackdrop` in a dark scheme. Black would bury a
// light scheme's dark words: there the field takes the text tint at `lightWash` instead.
QColor focusDarkened(const QWidget& widget, double opacity, double lightWash);
QColor textTinted(const QPalette& palette, double alpha);
// The outline of a rounded card (`card` along the middle of the line), as
// the ring to fill: the same pixels as stroking the edge with a pen of
// `width`, at a fraction of a stroke's cost.
QPainterPath outlineRing(const QRectF& card, qreal radius, qreal width = 1);
// The widget's text (a button's too) in `color` (a caption in mint, an error in red), shaded to 4.5:1 on its
// background.
void setTextColor(QWidget& widget, const QColor& color);

} // namespace SectionLook
