#include "PrioritySliderView.h"

#include "Veyrune/Theme/State/LevelColor.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int PulseMs = 1600;
constexpr qreal HandleDiameter = 18;

} // namespace

PrioritySliderView::PrioritySliderView(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , m_pulse(new QVariantAnimation(this))
{
    setRange(1, 10);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    m_pulse->setStartValue(0.0);
    m_pulse->setKeyValueAt(0.5, 1.0);
    m_pulse->setEndValue(0.0);
    m_pulse->setDuration(PulseMs * 2);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& phase) {
        m_glow.glowUp = phase.toDouble();
        update();
    });
    connect(this, &QSlider::sliderMoved, this, [this](int level) { Q_EMIT moved(level); });
    refreshGlow();
}

QColor PrioritySliderView::sliderColor() const
{
    return m_scale(value());
}

void PrioritySliderView::setScale(LevelColor::Scale scale)
{
    m_scale = scale;
    refreshGlow();
    update();
}

void PrioritySliderView::setInFocus(bool inFocus)
{
    if (m_glow.inFocus == inFocus)
        return;
    m_glow.inFocus = inFocus;
    refreshGlow();
}

void PrioritySliderView::setPulsing(bool pulsing)
{
    if (m_pulsing == pulsing)
        return;
    m_pulsing = pulsing;
    refreshGlow();
}

void PrioritySliderView::setGlowRecipe(GlowPainter::Recipe recipe)
{
    m_glow.recipe = recipe;
    update();
}

void PrioritySliderView::setAccent(const QColor& accent)
{
    m_glow.accent = accent;
    update();
}

QSize PrioritySliderView::sizeHint() const
{
    return { 200, 36 };
}

QSize PrioritySliderView::minimumSizeHint() const
{
    return { 80, 36 };
}

void PrioritySliderView::refreshGlow()
{
    m_glow.fraction = qBound(0.0, double(value() - minimum()) / double(qMax(1, maximum() - minimum())), 1.0);
    m_glow.color = sliderColor();
    // The pulse runs only while there is a glow to pulse.
    const bool pulsing = m_pulsing && m_glow.opacity() > 0 && isVisible();
    if (pulsing && m_pulse->state() != QAbstractAnimation::Running)
        m_pulse->start();
    else if (!pulsing) {
        m_pulse->stop();
        m_glow.glowUp = m_pulsing ? 0 : 1;
    }
    update();
}

void PrioritySliderView::commitIfChanged(int before)
{
    if (value() != before)
        Q_EMIT committed(value());
}

void PrioritySliderView::mousePressEvent(QMouseEvent* event)
{
    m_pressValue = value();
    QSlider::mousePressEvent(event);
}

void PrioritySliderView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool dragged = isSliderDown();
    QSlider::mouseReleaseEvent(event);
    if (dragged)
        Q_EMIT committed(value());
    else
        commitIfChanged(m_pressValue);
}

void PrioritySliderView::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    commitIfChanged(before);
}

void PrioritySliderView::wheelEvent(QWheelEvent* event)
{
    const int before = value();
    QSlider::wheelEvent(event);
    commitIfChanged(before);
}

void PrioritySliderView::changeEvent(QEvent* event)
{
    QSlider::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

void PrioritySliderView::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    // Also for values set with signals blocked.
    refreshGlow();
}

void PrioritySliderView::showEvent(QShowEvent* event)
{
    QSlider::showEvent(event);
    refreshGlow();
}

void PrioritySliderView::hideEvent(QHideEvent* event)
{
    QSlider::hideEvent(event);
    refreshGlow();
}

// Room at both ends for the handle and its focus ring at the first and last level.
QRectF PrioritySliderView::trackArea() const
{
    return QRectF(rect()).adjusted(4, 0, -4, 0);
}

void PrioritySliderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = trackArea();
    const QRectF track(area.left() + m_glow.trackInset, area.center().y() - m_glow.barHeight / 2,
        area.width() - 2 * m_glow.trackInset, m_glow.barHeight);
    const QPalette& colors = palette();
    QColor groove = colors.color(QPalette::WindowText);
    groove.setAlphaF(0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(groove);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    m_glow.paint(painter, area, devicePixelRatioF());

    const QColor tint = isEnabled() ? sliderColor() : colors.color(QPalette::Disabled, QPalette::WindowText);
    const qreal handleX = track.left() + m_glow.fraction * track.width();
    QRectF filled = track;
    filled.setRight(handleX);
    painter.setBrush(tint);
    // White (level 2) needs an edge to show on light cards.
    QColor edge = colors.color(QPalette::WindowText);
    edge.setAlphaF(0.35f);
    painter.setPen(value() == 2 ? QPen(edge, 1) : Qt::NoPen);
    painter.drawRoundedRect(filled, filled.height() / 2, filled.height() / 2);

    const QRectF knob(
        handleX - HandleDiameter / 2, area.center().y() - HandleDiameter / 2, HandleDiameter, HandleDiameter);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(colors.color(QPalette::Button).lighter(hasFocus() ? 100 : 105));
    painter.drawEllipse(knob);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(VeyruneStyle::focusRing(colors), 2));
        painter.drawEllipse(knob.adjusted(-2, -2, 2, 2));
    }
}
