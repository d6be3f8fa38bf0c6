#include "BadgeButton.h"

#include "Symbols.h"

#include <QEvent>
#include <QPainter>

BadgeButton::BadgeButton(const QString& symbol, QWidget* parent)
    : QToolButton(parent)
    , m_symbol(symbol)
{
    setAutoRaise(true);
    setIconSize(QSize(20, 20));
    setIcon(Symbols::icon(symbol, palette()));
    setMinimumSize(34, 30);
}

void BadgeButton::setCount(qint64 count)
{
    m_count = count;
    update();
}

void BadgeButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        setIcon(Symbols::icon(m_symbol, palette()));
    QToolButton::changeEvent(event);
}

void BadgeButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (m_count < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() > 0 ? small.pointSizeF() * 0.7 : 9);
    small.setWeight(QFont::DemiBold);
    const QString text = QString::number(m_count);
    const QFontMetrics metrics(small);
    const int height = std::max(14, metrics.height());
    const int width = std::max(height, metrics.horizontalAdvance(text) + 6);
    const QRect badge(rect().right() - width, 1, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x3B, 0x30));
    painter.drawRoundedRect(badge, height / 2.0, height / 2.0);
    painter.setFont(small);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, text);
}
