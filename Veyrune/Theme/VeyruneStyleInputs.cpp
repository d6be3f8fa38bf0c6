#include "VeyruneStylePaint.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "VeyruneStyle.h"

#include <QAbstractSpinBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace VeyruneStylePaint {

namespace {

constexpr qreal FieldRadius = 6;
constexpr int SliderTrack = 4;

} // namespace

// A field: its fill inside the edge it shares with every other field, or, while
// it holds the focus, the ring instead. A field is ringed however it was
// focused (clicked or tabbed into), since the ring says where typing goes.
void paintField(const QStyleOption& option, QPainter& painter, bool fill)
{
    const QPalette& palette = option.palette;
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool focused = enabled && (option.state & QStyle::State_HasFocus);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.brush(QPalette::Base));
        painter.drawRoundedRect(inset(option.rect, 0.5), FieldRadius, FieldRadius);
    }
    if (enabled) {
        VeyruneStyle::paintFieldEdge(painter, option.rect, FieldRadius, palette, focused);
    } else {
        const QColor faded
            = ReadableColor::blend(palette.color(QPalette::Window), VeyruneStyle::fieldEdge(palette), 0.5);
        painter.fillPath(SectionLook::outlineRing(inset(option.rect, 0.5), FieldRadius), faded);
    }
    painter.restore();
}

// The up and down halves of a spin box: a wash under the pointer or press, the arrow, and a rule
// between them and the words.
void paintSpinButtons(
    const QStyleOptionSpinBox& box, QPainter& painter, const QStyle& style, const QWidget* widget)
{
    const QRect up = style.subControlRect(QStyle::CC_SpinBox, &box, QStyle::SC_SpinBoxUp, widget);
    const QRect down = style.subControlRect(QStyle::CC_SpinBox, &box, QStyle::SC_SpinBoxDown, widget);
    const QColor ink = box.palette.color(QPalette::Text);
    const QColor rule = ReadableColor::blend(box.palette.color(QPalette::Base), ink, 0.15);
    painter.save();
    painter.setPen(QPen(rule, 1));
    painter.drawLine(up.topLeft() + QPoint(0, 3), down.bottomLeft() - QPoint(0, 3));
    painter.restore();
    const auto half = [&](const QRect& area, QStyle::SubControl control,
                          QAbstractSpinBox::StepEnabledFlag step, QStyle::PrimitiveElement arrow) {
        const bool enabled = (box.state & QStyle::State_Enabled) && (box.stepEnabled & step);
        const bool active = enabled && (box.activeSubControls & control);
        if (active && (box.state & (QStyle::State_Sunken | QStyle::State_MouseOver))) {
            const double share = (box.state & QStyle::State_Sunken) ? 0.16 : 0.08;
            painter.fillRect(area.adjusted(1, 1, -2, -1),
                ReadableColor::blend(box.palette.color(QPalette::Base), ink, share));
        }
        QStyleOption option(box);
        option.rect = area;
        option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        style.drawPrimitive(arrow, &option, &painter, widget);
    };
    half(up, QStyle::SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, QStyle::PE_IndicatorArrowUp);
    half(down, QStyle::SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, QStyle::PE_IndicatorArrowDown);
}

// A thin round track filled up to a round knob, as the level sliders are drawn,
// in place of Fusion's grooved bar and square handle.
void paintSlider(
    const QStyleOptionSlider& slider, QPainter& painter, const QStyle& style, const QWidget* widget)
{
    const QRect groove = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, widget);
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, widget);
    const QPalette& colors = slider.palette;
    const bool enabled = slider.state & QStyle::State_Enabled;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(
        groove.left(), handle.center().y() + 0.5 - SliderTrack / 2.0, groove.width(), SliderTrack);
    painter.setBrush(VeyruneStyle::edge(colors, QPalette::Window));
    painter.drawRoundedRect(track, SliderTrack / 2.0, SliderTrack / 2.0);
    const qreal knobX = handle.center().x() + 0.5;
    QRectF filled = track;
    // The filled side is the one the value grows from.
    if (slider.upsideDown == (slider.direction == Qt::LeftToRight))
        filled.setLeft(knobX);
    else
        filled.setRight(knobX);
    painter.setBrush(colors.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Highlight));
    painter.drawRoundedRect(filled, SliderTrack / 2.0, SliderTrack / 2.0);
    const qreal diameter = std::min(handle.width(), handle.height());
    const QRectF knob(knobX - diameter / 2, handle.center().y() + 0.5 - diameter / 2, diameter, diameter);
    painter.setPen(QPen(VeyruneStyle::edge(colors, QPalette::Window), 1));
    painter.setBrush(colors.color(QPalette::Button).lighter(105));
    painter.drawEllipse(inset(knob.toAlignedRect(), 0.5));
    if ((slider.state & QStyle::State_HasFocus) && (slider.state & QStyle::State_KeyboardFocusChange)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(VeyruneStyle::focusRing(colors), RingWidth));
        painter.drawEllipse(knob.adjusted(-2, -2, 2, 2));
    }
    painter.restore();
}

} // namespace VeyruneStylePaint
