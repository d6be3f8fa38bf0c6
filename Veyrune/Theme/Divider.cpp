#include "Divider.h"

#include <QFrame>

QFrame* Divider::line(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QFrame* Divider::upright(QWidget* parent, int height)
{
    QFrame* line = Divider::line(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(height);
    return line;
}
