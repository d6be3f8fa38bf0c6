#pragma once

#include "Veyrune/Theme/State/PopoverPlacement.h"

#include <QWidget>

#include <optional>

class QPropertyAnimation;

// The window of every popover that opens attached to a control: a rounded
// panel in the window colour with a hairline edge, and an arrow of the same
// fill and edge on the side that faces the control, pointing at it. The
// arrow's room is a margin on its side only, so the content sits the same
// whichever side the popover opens on. Until it is placed the arrow is on
// the top edge, in the middle.
//
// It fades in with the program's ease as it opens, and goes at once when it
// closes: a window still fading out would take the click or the key meant
// for what lies under it. A section's own menus (QMenu) open as the
// desktop's menus do.
class PopoverFrame : public QWidget
{
    Q_OBJECT

public:
    explicit PopoverFrame(QWidget* parent);

    // Sizes the popover to its content and moves it beside `anchor` (global
    // coordinates) on the anchor's screen, arrow and all; the caller shows it.
    // A press on the anchor while it is open only closes it.
    void placeBeside(const QRect& anchor, PopoverPlacement::Alignment alignment);
    // As large as its content asks, within its screen: a window's own
    // adjustSize() stops at two thirds of the screen, cutting a wide popover.
    void fitToContent();
    // Where `widget` lies on the screen, for anchoring to it.
    static QRect globalRect(const QWidget& widget);

    // A popover that hangs from its control without an arrow keeps only its panel.
    void hideArrow();
    bool isArrowShown() const { return m_arrowShown; }
    PopoverPlacement::Edge arrowEdge() const { return m_edge; }
    // The arrow's tip, in the popover's coordinates.
    QPoint arrowTip() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setArrowEdge(PopoverPlacement::Edge edge);
    // Where the desktop cannot show the clear parts round the outline, the window keeps to the outline.
    void cutToOutline();
    int arrowX() const;

    PopoverPlacement::Edge m_edge = PopoverPlacement::Edge::Top;
    bool m_arrowShown = true;
    // From the popover's left side; unset, the arrow sits in the middle.
    std::optional<int> m_arrowX;
    // The control it was placed beside, on the screen.
    QRect m_anchor;
    QPropertyAnimation* m_fadeIn;
};
