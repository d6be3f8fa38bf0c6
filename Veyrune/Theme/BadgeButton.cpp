#include "BadgeButton.h"

#include "Symbols.h"
#include "TextStyle.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

BadgeButton::BadgeButton(const QString& symbol, QWidget* parent)
    : QToolButton(parent)
    , m_symbol(symbol)
{
    setAutoRaise(true);
    setIconSize(QSize(20, 20));
    setIcon(Symbols::icon(symbol, palette()));
}

void BadgeButton::setCount(qint64 count)
{
    m_count = count;
    // The badge's number is read with the button's name, as it is seen beside its symbol.
    setAccessibleDescription(count >= 1 ? QString::number(count) : QString());
    updateGeometry();
    update();
}

void BadgeButton::setBadgeFrame(int minimumSide, int offset)
{
    m_minimumSide = minimumSide;
    m_offset = offset;
    updateGeometry();
    update();
}

QFont BadgeButton::countFont() const
{
    return TextStyle::font(TextStyle::Size::Caption2, QFont::DemiBold, font());
}

QRectF BadgeButton::badgeAround(QPointF symbolCentre) const
{
    if (m_count < 1)
        return {};
    const QFontMetrics metrics(countFont());
    const qreal height = std::max(m_minimumSide, metrics.height());
    const qreal width = std::max<qreal>(height, metrics.horizontalAdvance(QString::number(m_count)) + 6);
    const QPointF centre = symbolCentre + QPointF(m_offset, -m_offset);
    return { centre.x() - width / 2, centre.y() - height / 2, width, height };
}

QRectF BadgeButton::badgeRect() const
{
    return badgeAround(QRectF(rect()).center());
}

QSize BadgeButton::sizeHint() const
{
    // Room for the disc on every side of the symbol, so the button keeps the
    // symbol centred and nothing of the disc is cut off.
    const QSize plain = QToolButton::sizeHint().expandedTo(QSize(34, 30));
    const QRectF disc = badgeAround(QPointF(0, 0));
    if (disc.isEmpty())
        return plain;
    const qreal halfWidth = std::max(-disc.left(), disc.right());
    const qreal halfHeight = std::max(-disc.top(), disc.bottom());
    return plain.expandedTo(QSize(qCeil(halfWidth * 2) + 2, qCeil(halfHeight * 2) + 2));
}

QSize BadgeButton::minimumSizeHint() const
{
    return sizeHint();
}

void BadgeButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        setIcon(Symbols::icon(m_symbol, palette()));
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QToolButton::changeEvent(event);
}

void BadgeButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    const QRectF badge = badgeRect();
    if (badge.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x3B, 0x30));
    painter.drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
    painter.setFont(countFont());
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, QString::number(m_count));
}
