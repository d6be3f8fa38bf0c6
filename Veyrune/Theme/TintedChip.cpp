#include "TintedChip.h"

#include "Veyrune/Theme/State/ReadableColor.h"

#include <QPainter>
#include <QPainterPath>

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
    QPainterPath patch;
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    patch.addRoundedRect(area, std::min(8.0, area.height() / 2), std::min(8.0, area.height() / 2));
    painter.fillPath(patch, fill());
    painter.setPen(textColor());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
