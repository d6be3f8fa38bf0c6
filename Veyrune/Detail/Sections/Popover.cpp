#include "Popover.h"

#include "Veyrune/Theme/SectionLook.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

Popover::Popover(const QString& name, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_content(new QVBoxLayout(this))
{
    setObjectName(name);
    setAccessibleName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    m_content->setContentsMargins(18, 14, 18, 14);
    m_content->setSpacing(10);
}

void Popover::openBelow(QWidget* anchor, const QRect& area)
{
    adjustSize();
    QPoint at = anchor->mapToGlobal(area.bottomLeft() + QPoint(0, 5));
    if (const QScreen* screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        if (at.y() + height() > room.bottom())
            at.setY(std::max(room.top(), anchor->mapToGlobal(area.topLeft()).y() - height() - 4));
    }
    move(at);
    show();
    activateWindow();
}

void Popover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

void Popover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, palette().color(QPalette::Window));
    painter.setPen(QPen(SectionLook::textTinted(*this, 0.18), 1));
    painter.drawPath(path);
}
