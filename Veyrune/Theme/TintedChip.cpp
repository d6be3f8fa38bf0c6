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
    setFont(fontOn(font()));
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
    return sizeOf(fontMetrics(), text());
}

void TintedChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), text(), m_hue, palette(), font());
}

QFont TintedChip::fontOn(const QFont& base)
{
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 0.85);
    small.setWeight(QFont::Medium);
    return small;
}

QSize TintedChip::sizeOf(const QFontMetrics& metrics, const QString& text)
{
    const QSize words = metrics.size(Qt::TextSingleLine, text);
    return { words.width() + 2 * PadX, words.height() + 2 * PadY };
}

void TintedChip::paint(QPainter& painter, const QRect& rect, const QString& text, const QColor& hue,
    const QPalette& palette, const QFont& font)
{
    const auto look = ReadableColor::tinted(hue, palette.color(QPalette::Window), TintOpacity);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ChipPaint::patch(painter, QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), look.fill);
    painter.setPen(look.text);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}
