#pragma once

#include "Veyrune/Theme/PopoverFrame.h"

class QVBoxLayout;

// A small window that opens under a button and closes when the user clicks
// elsewhere or presses Escape, as the desktop's popovers do. Its content is
// built by the section that owns it; closed() lets the section's state know.
class Popover : public PopoverFrame
{
    Q_OBJECT

public:
    explicit Popover(const QString& name, QWidget* parent);

    QVBoxLayout* content() const { return m_content; }
    // Opens under `anchor` (above it without room below), kept on its screen,
    // from its leading edge or centred on it.
    void openBelow(
        QWidget* anchor, PopoverPlacement::Alignment alignment = PopoverPlacement::Alignment::Leading)
    {
        openBelow(anchor, anchor->rect(), alignment);
    }
    // Opens under `area` of `anchor` (a part of a widget that draws several).
    void openBelow(QWidget* anchor, const QRect& area,
        PopoverPlacement::Alignment alignment = PopoverPlacement::Alignment::Leading);

Q_SIGNALS:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QVBoxLayout* m_content;
};
