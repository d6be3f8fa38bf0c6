#include "ScrollPage.h"

#include <QScrollArea>

void ScrollPage::dress(QAbstractScrollArea& area, const QString& name, Fill fill)
{
    area.setFrameShape(QFrame::NoFrame);
    area.setAccessibleName(name);
    if (fill == Fill::SeeThrough)
        area.viewport()->setAutoFillBackground(false);
}

QScrollArea* ScrollPage::wrap(QWidget* content, const QString& name, QWidget* parent, Fill fill)
{
    auto* area = new QScrollArea(parent);
    dress(*area, name, fill);
    area->setWidgetResizable(true);
    if (fill == Fill::SeeThrough)
        content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}
