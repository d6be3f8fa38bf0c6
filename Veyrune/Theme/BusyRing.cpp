#include "BusyRing.h"

#include "TextStyle.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr double TurnsPerSecond = 1.25;

} // namespace

BusyRing::BusyRing(const QString& spokenName, QColor color, int side, QWidget* parent)
    : QProgressBar(parent)
    , m_color(std::move(color))
    , m_side(side)
{
    setAccessibleName(spokenName);
    setRange(0, 0);
    setTextVisible(false);
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    m_frames.setInterval(33);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

QColor BusyRing::color() const
{
    return m_color.isValid() ? m_color : TextStyle::color(TextStyle::Color::Secondary, palette());
}

void BusyRing::changeEvent(QEvent* event)
{
    QProgressBar::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

void BusyRing::showEvent(QShowEvent* event)
{
    QProgressBar::showEvent(event);
    m_clock.start();
    m_frames.start();
}

void BusyRing::hideEvent(QHideEvent* event)
{
    QProgressBar::hideEvent(event);
    m_frames.stop();
}

void BusyRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max(1.5, m_side / 8.0);
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QColor ink = color();
    QColor track = ink;
    track.setAlphaF(0.3);
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(box);
    const double seconds = m_clock.isValid() ? m_clock.elapsed() / 1000.0 : 0.0;
    const double angle = std::fmod(seconds * TurnsPerSecond * 360.0, 360.0);
    painter.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise: a quarter turning clockwise.
    painter.drawArc(box, int(-angle * 16), 90 * 16);
}
