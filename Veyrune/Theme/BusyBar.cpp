#include "BusyBar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QProgressBar>

namespace {

constexpr int LabelInset = 12;

QProgressBar* barIn(QAbstractButton& button, const QString& spokenName)
{
    if (auto* bar = button.findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly))
        return bar;
    auto* bar = BusyBar::make(spokenName, QWIDGETSIZE_MAX, &button);
    auto* layout = new QHBoxLayout(&button);
    layout->setContentsMargins(LabelInset, 0, LabelInset, 0);
    layout->addWidget(bar, 1, Qt::AlignVCenter);
    return bar;
}

} // namespace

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

void BusyBar::label(QAbstractButton& button, bool busy, const QString& text, const QString& spokenName)
{
    if (!busy) {
        button.setText(text);
        if (auto* bar = button.findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly))
            bar->hide();
        return;
    }
    if (!button.text().isEmpty())
        button.setMinimumWidth(button.sizeHint().width());
    button.setText(QString());
    barIn(button, spokenName)->show();
}
