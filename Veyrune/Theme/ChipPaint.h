#pragma once

#include <QColor>
#include <QRectF>

class QEvent;
class QPainter;
class QPalette;

// The pill every chip is drawn as, written once for the chips one switches
// (ToggleChip) and the chips that open a menu (MenuChip).
namespace ChipPaint {

// An unchosen chip's patch on `palette`'s window: a faint wash of the text
// colour, a little stronger under the pointer and while pressed.
QColor restFill(const QPalette& palette, bool hovered, bool pressed);
// The same on a chip whose screen asks for its own wash at rest (0.04 above).
QColor restFill(const QPalette& palette, bool hovered, bool pressed, double restWash);
// A patch that is no control (a badge, a linked category): `fill` alone, with
// round ends, or with corners of `radius` where one is given.
void patch(QPainter& painter, const QRectF& area, const QColor& fill, qreal radius = -1);
// The patch in `fill`, its edge in `edge`, and the focus ring inside it when
// `ringed`; round-ended, or with corners of `radius` where one is given.
void pill(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& edge, bool ringed,
    const QPalette& palette, qreal radius = -1);

} // namespace ChipPaint

// Whether the keyboard brought the focus to a chip (Tab, Backtab, a
// shortcut, or a key pressed on it), so only keyboard use draws the ring; a
// click or a screen's first focus leaves none.
class KeyboardFocus
{
public:
    // Follows the chip's focus, key and mouse events; says whether the ring changed.
    bool follow(const QEvent& event);
    bool on() const { return m_on; }

private:
    bool m_on = false;
};
