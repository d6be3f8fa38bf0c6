#pragma once

#include "PopoverFrame.h"

#include <QColor>

// A clicked item's popover: one row with a symbol in the item's colour, its
// title (plain text, wrapping, never cut) and a chevron. Pressing the row
// (a click, Return or Space) closes the popover and reports it; clicking
// elsewhere or Escape only closes it.
class ItemPopover : public PopoverFrame
{
    Q_OBJECT

public:
    ItemPopover(const QString& symbol, const QColor& color, const QString& title, QWidget* parent = nullptr);

    // Shows the popover under `anchor` (global coordinates), its arrow on the
    // anchor's bottom edge (above it, arrow on its top edge, without room
    // below), with the row ready for the keyboard.
    void showBelow(const QRect& anchor);

Q_SIGNALS:
    void rowPressed();
    void dismissed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    bool m_pressed = false;
};
