#include "ToggleSwitch.h"

#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr QSize TrackSize(38, 22);
constexpr qreal KnobInset = 2.5;
} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

QSize ToggleSwitch::sizeHint() const
{
    return TrackSize;
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track
        = QRectF(QPointF(0, 0), QSizeF(TrackSize))
              .translated((width() - TrackSize.width()) / 2.0, (height() - TrackSize.height()) / 2.0)
              .adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    QColor ink = palette().color(QPalette::WindowText);
    QColor fill = ink;
    fill.setAlphaF(0.18f);
    if (isChecked())
        fill = m_tint.isValid() ? m_tint : palette().color(QPalette::Highlight);
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    QPainterPath shape;
    shape.addRoundedRect(track, radius, radius);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette()), 1.5));
        painter.drawPath(shape);
    }

    const qreal diameter = track.height() - 2 * KnobInset;
    const qreal x = isChecked() ? track.right() - KnobInset - diameter : track.left() + KnobInset;
    const QRectF knob(x, track.top() + KnobInset, diameter, diameter);
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.18f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(knob.translated(0, 0.75));
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(knob);
}
