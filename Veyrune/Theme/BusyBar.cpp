#include "BusyBar.h"

#include <QProgressBar>

QProgressBar* BusyBar::make(const QString& spokenName, int width, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setAccessibleName(spokenName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(width);
    bar->setFixedHeight(6);
    return bar;
}
