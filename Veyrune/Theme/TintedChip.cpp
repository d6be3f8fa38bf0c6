#include "TintedChip.h"

#include "ChipPaint.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QPainter>

namespace {

constexpr int PadX = 9;
constexpr int PadY = 3;
constexpr double TintOpacity = 0.15;

} // namespace

TintedChip::TintedChip(const QString& text, const QColor& hue, QWidget* parent)
    : QLabel(text, parent)
    , m_hue(hue)
{
    setTextFormat(Qt::PlainText);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    small.setWeight(QFont::Medium);
    setFont(small);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TintedChip::setHue(const QColor& hue)
{
    m_hue = hue;
    update();
}

QColor TintedChip::fill() const
{
    return ReadableColor::tinted(m_hue, palette().color(QPalette::Window), TintOpacity).fill;
}

QColor TintedChip::textColor() const
{
    return ReadableColor::tinted(m_hue, palette().color(QPalette::Window), TintOpacity).text;
}

QSize TintedChip::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return { text.width() + 2 * PadX, text.height() + 2 * PadY };
}

void TintedChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ChipPaint::patch(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fill());
    painter.setPen(textColor());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
