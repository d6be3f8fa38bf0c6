#include "FocusAwareButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

namespace {
constexpr int HorizontalPadding = 12;
constexpr int VerticalPadding = 8;
constexpr qreal PressedOpacity = 0.85;
// Disabled, it stays in place but reads as out of reach.
constexpr qreal DisabledOpacity = 0.4;
} // namespace

FocusAwareButton::FocusAwareButton(const QString& text, FocusAwareButtonStyle style, QWidget* parent)
    : QAbstractButton(parent)
    , m_style(std::move(style))
    , m_disabledOpacity(DisabledOpacity)
    , m_padding(HorizontalPadding, VerticalPadding)
{
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FocusAwareButton::setButtonStyle(const FocusAwareButtonStyle& style)
{
    m_style = style;
    update();
}

void FocusAwareButton::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void FocusAwareButton::setDisabledOpacity(qreal opacity)
{
    m_disabledOpacity = opacity;
    update();
}

void FocusAwareButton::setPadding(int horizontal, int vertical)
{
    m_padding = QSize(horizontal, vertical);
    updateGeometry();
}

QSize FocusAwareButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return { metrics.horizontalAdvance(text()) + 2 * m_padding.width(),
        metrics.height() + 2 * m_padding.height() };
}

void FocusAwareButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(!isEnabled() ? m_disabledOpacity : isDown() ? PressedOpacity : 1.0);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    const qreal radius = m_cornerRadius.value_or(capsule.height() / 2);
    shape.addRoundedRect(capsule, radius, radius);
    painter.fillPath(shape, m_style.isFocused ? m_style.focusedBackground : m_style.unfocusedBackground);
    if (m_style.edge.isValid())
        painter.strokePath(shape, QPen(m_style.edge, 1));
    painter.setPen(m_style.isFocused ? m_style.focusedForeground : m_style.unfocusedForeground);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
