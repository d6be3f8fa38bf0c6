#include "RingSpinner.h"

#include <QPainter>

RingSpinner::RingSpinner(
    double outerDegreesPerSecond, double middleDegreesPerSecond, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_outerSpeed(outerDegreesPerSecond)
    , m_middleSpeed(middleDegreesPerSecond)
    , m_color(std::move(color))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_frames.setInterval(33);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void RingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_clock.start();
    m_frames.start();
}

void RingSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_frames.stop();
}

RingSpinner::Rotations RingSpinner::rotationsAt(double seconds) const
{
    return { seconds * m_outerSpeed, seconds * m_middleSpeed, 0.0 };
}

void RingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Rotations turned = rotationsAt(m_clock.isValid() ? m_clock.elapsed() / 1000.0 : 0.0);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const struct
    {
        qreal radius;
        qreal angle;
        qreal span;
        qreal width;
    } rings[] {
        { side * 0.45, turned.outer, 270, side * 0.035 },
        { side * 0.33, turned.middle, 200, side * 0.03 },
        { side * 0.21, turned.inner, 120, side * 0.025 },
    };
    for (const auto& ring : rings) {
        QColor faint = m_color;
        faint.setAlphaF(0.18);
        painter.setPen(QPen(faint, ring.width));
        const QRectF box(-ring.radius, -ring.radius, 2 * ring.radius, 2 * ring.radius);
        painter.drawEllipse(box);
        painter.setPen(QPen(m_color, ring.width, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise.
        painter.drawArc(box, int(-ring.angle * 16), int(ring.span * 16));
    }
}
