#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QPalette;
class QWidget;

// A widget whose clickable parts are painted, not child widgets (the
// calendar's blocks and chips). Each part is still a control for screen
// readers and desktop automation: an accessible child with a name, a place
// and a press action that does what a click does.
class PaintedParts
{
public:
    virtual ~PaintedParts() = default;

    virtual int partCount() const = 0;
    // In the widget's coordinates.
    virtual QRect partRect(int index) const = 0;
    virtual QString partName(int index) const = 0;
    virtual void activatePart(int index) = 0;
    // The part the keyboard is on, while the widget has the focus; -1 for none.
    virtual int focusedPart() const { return -1; }

protected:
    // Makes the parts reachable. The widget's face on the bus is made the
    // first time anything asks for it, as early as its own constructor
    // naming it, so this runs before that.
    PaintedParts();

    // Tells a screen reader that the keyboard moved onto part `index` of `widget`.
    static void announceFocus(QWidget& widget, int index);
    // The theme's focus ring round the part the keyboard is on.
    static void paintFocusRing(QPainter& painter, const QPalette& palette, const QRectF& part);
};
