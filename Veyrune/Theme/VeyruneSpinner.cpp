#include "VeyruneSpinner.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Arcs of one ring: `count` of them, evenly spaced, each `span` degrees long.
void drawRing(QPainter& painter, qreal radius, qreal width, int count, qreal span, double rotation)
{
    QPen pen = painter.pen();
    pen.setWidthF(width);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    for (int i = 0; i < count; ++i) {
        // Qt measures angles counter-clockwise in sixteenths of a degree.
        const qreal start = -(rotation + i * 360.0 / count);
        painter.drawArc(circle, qRound(start * 16), qRound(-span * 16));
    }
}

} // namespace

VeyruneSpinner::VeyruneSpinner(double outerDegreesPerSecond, double middleDegreesPerSecond, QWidget* parent)
    : QWidget(parent)
    , m_outerSpeed(outerDegreesPerSecond)
    , m_middleSpeed(middleDegreesPerSecond)
{
    setObjectName(QStringLiteral("spinner"));
    setAccessibleName(QStringLiteral("Loading"));
    m_frames.setInterval(33);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

double VeyruneSpinner::rotationAt(double degreesPerSecond, qint64 elapsedMs)
{
    const double turned = std::fmod(degreesPerSecond * double(elapsedMs) / 1000.0, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
}

void VeyruneSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_shown.start();
    m_frames.start();
}

void VeyruneSpinner::hideEvent(QHideEvent* event)
{
    m_frames.stop();
    m_shown.invalidate();
    QWidget::hideEvent(event);
}

void VeyruneSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    drawRing(painter, side * 0.44, side * 0.06, 3, 90, outerRotation());
    drawRing(painter, side * 0.31, side * 0.06, 2, 120, middleRotation());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawEllipse(QPointF(0, 0), side * 0.13, side * 0.13);
}
