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
    area->setWidget(content);
    // Set after handing the content over: the area turns its widget's fill on.
    if (fill == Fill::SeeThrough)
        content->setAutoFillBackground(false);
    return area;
}
