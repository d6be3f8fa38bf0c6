#include "AccountLook.h"

#include "Veyrune/Theme/ButtonLook.h"

#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace AccountLook {

QPixmap logo(int size, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/desktop/veyrune.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

QIcon letterBadge(const QString& letter, int size, const QWidget& host)
{
    const qreal ratio = host.devicePixelRatioF();
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = host.palette().color(QPalette::ButtonText);
    QColor fill = ink;
    fill.setAlphaF(0.12f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0, 0, size, size));
    QFont font = host.font();
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(size * 3 / 5);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

void styleBlackButton(QPushButton& button)
{
    ButtonLook::setFilled(button, Qt::black);
}

void setHairlineColor(QFrame& line)
{
    QPalette palette = line.palette();
    QColor ink = palette.color(QPalette::WindowText);
    ink.setAlphaF(0.15f);
    palette.setColor(QPalette::WindowText, ink);
    line.setPalette(palette);
}

} // namespace AccountLook
