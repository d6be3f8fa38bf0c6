#include "BusyBar.h"

#include "BusyRing.h"
#include "ButtonLook.h"
#include "Symbols.h"
#include "Veyrune/Theme/State/ThemeColors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QWidgetAction>

namespace {

constexpr int BesideGap = 4; // between the ring and a busy button's words

QColor inkOf(BusyBar::Indicator indicator)
{
    return indicator == BusyBar::Indicator::WhiteRing ? ThemeColors::onFill() : QColor();
}

BusyRing* ringIn(QAbstractButton& button, const QString& spokenName, BusyBar::Indicator indicator)
{
    if (auto* ring = button.findChild<BusyRing*>(QString(), Qt::FindDirectChildrenOnly))
        return ring;
    auto* ring = new BusyRing(spokenName, inkOf(indicator), BusyRing::SmallSide, &button);
    auto* layout = new QHBoxLayout(&button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ring, 0, Qt::AlignCenter);
    return ring;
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

void BusyBar::label(
    QAbstractButton& button, bool busy, const QString& text, const QString& spokenName, Indicator indicator)
{
    ButtonLook::setAtWork(button, busy);
    if (!busy) {
        button.setText(text);
        if (auto* ring = button.findChild<BusyRing*>(QString(), Qt::FindDirectChildrenOnly))
            ring->hide();
        return;
    }
    if (!button.text().isEmpty())
        button.setMinimumWidth(button.sizeHint().width());
    button.setText(QString());
    ringIn(button, spokenName, indicator)->show();
}

void BusyBar::besideWords(QAbstractButton& button, bool busy, const QString& spokenName, Indicator indicator)
{
    ButtonLook::setAtWork(button, busy);
    auto* shown
        = button.findChild<QProgressBar*>(QStringLiteral("busyBesideWords"), Qt::FindDirectChildrenOnly);
    if (!busy) {
        if (shown)
            shown->hide();
        return;
    }
    if (!shown) {
        shown = new BusyRing(spokenName, inkOf(indicator), button.fontMetrics().height(), &button);
        shown->setObjectName(QStringLiteral("busyBesideWords"));
        // The indicator, then room as wide as the words and the indicator
        // again, centred together: the words stay where the button centres them.
        auto* layout = new QHBoxLayout(&button);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addStretch(1);
        layout->addWidget(shown, 0, Qt::AlignVCenter);
        layout->addSpacing(0);
        layout->addStretch(1);
    }
    auto* layout = static_cast<QHBoxLayout*>(button.layout());
    const int words = button.fontMetrics().horizontalAdvance(button.text());
    layout->itemAt(2)->spacerItem()->changeSize(
        2 * BesideGap + words + shown->width(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout->invalidate();
    shown->show();
}

QWidgetAction* BusyBar::menuEntry(QMenu& menu, const QString& symbol, const QString& text)
{
    auto* entry = new QWidgetAction(&menu);
    entry->setText(text);
    entry->setEnabled(false);
    auto* row = new QWidget(&menu);
    row->setEnabled(false);
    auto* layout = new QHBoxLayout(row);
    const int inset = menu.style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, &menu) + 8;
    layout->setContentsMargins(inset, 4, inset, 4);
    layout->setSpacing(6);
    layout->addWidget(new BusyRing(text, QColor(), BusyRing::SmallSide, row));
    auto* icon = new QLabel(row);
    const int side = menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu);
    icon->setPixmap(Symbols::icon(symbol, menu.palette()).pixmap(side, side, QIcon::Disabled));
    layout->addWidget(icon);
    layout->addWidget(new QLabel(text, row), 1);
    entry->setDefaultWidget(row);
    return entry;
}
