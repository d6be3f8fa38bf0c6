#include "StatusSelectionGlow.h"

#include "GlowPainter.h"

#include <QEvent>
#include <QPainter>

StatusSelectionGlow::StatusSelectionGlow(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

int StatusSelectionGlow::margin()
{
    return 20;
}

void StatusSelectionGlow::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void StatusSelectionGlow::follow(QWidget* target)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (!m_target) {
        hide();
        return;
    }
    m_target->installEventFilter(this);
    trackTarget();
}

bool StatusSelectionGlow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            trackTarget();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StatusSelectionGlow::trackTarget()
{
    if (!m_target || !parentWidget())
        return;
    const int m = margin();
    const QPoint origin = m_target->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(QRect(origin, m_target->size()).adjusted(-m, -m, m, m));
    setVisible(m_target->isVisibleTo(parentWidget()));
    stackUnder(m_target);
}

void StatusSelectionGlow::paintEvent(QPaintEvent*)
{
    if (!m_target || !m_color.isValid())
        return;
    const qreal m = margin();
    const QRectF capsule = QRectF(rect()).adjusted(m, m, -m, -m);
    QPainter painter(this);
    GlowPainter::paint(painter, QRectF(rect()), GlowPainter::capsule(capsule),
        { { m_color, 0.3, 16 }, { Qt::white, 0.35, 32 }, { m_color, 0.15, 10 }, { m_color, 0.6, 18 },
            { m_color, 0.65, 8, 6 } },
        1.0, devicePixelRatioF());
}
