#include "Popover.h"

#include <QVBoxLayout>

Popover::Popover(const QString& name, QWidget* parent)
    : PopoverFrame(parent)
    , m_content(new QVBoxLayout(this))
{
    setObjectName(name);
    setAccessibleName(name);
    m_content->setContentsMargins(18, 14, 18, 14);
    m_content->setSpacing(10);
}

void Popover::openBelow(QWidget* anchor, const QRect& area, PopoverPlacement::Alignment alignment)
{
    placeBeside(QRect(anchor->mapToGlobal(area.topLeft()), area.size()), alignment);
    show();
    activateWindow();
}

void Popover::hideEvent(QHideEvent* event)
{
    PopoverFrame::hideEvent(event);
    Q_EMIT closed();
}
