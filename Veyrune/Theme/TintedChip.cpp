#include "TintedChip.h"

#include "ChipPaint.h"
#include "Symbols.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr int SymbolGap = 4;

// A symbol as tall as the word's capitals and a little more.
int symbolSide(const QFontMetrics& metrics)
{
    return metrics.capHeight() + 3;
}

// The patch in `fill`, outlined in `hue` where the frame asks for an edge.
void paintPatch(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& hue,
    const TintedChipFrame& frame)
{
    ChipPaint::patch(painter, area, fill, frame.radius);
    if (frame.edge <= 0)
        return;
    const qreal round = std::min(area.width(), area.height()) / 2;
    const qreal radius = frame.radius < 0 ? round : std::min(frame.radius, round);
    QColor edge = hue;
    edge.setAlphaF(float(frame.edge));
    painter.setPen(QPen(edge, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
}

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

void TintedChip::setFrame(const Frame& frame)
{
    m_frame = frame;
    updateGeometry();
    update();
}

void TintedChip::setHue(const QColor& hue)
{
    m_hue = hue;
    update();
}

QColor TintedChip::fill() const
{
    if (m_solid)
        return ReadableColor::against(m_hue, ThemeColors::onFill());
    return ReadableColor::tinted(m_hue, palette().color(QPalette::Window), m_frame.tint).fill;
}

QColor TintedChip::textColor() const
{
    if (m_solid)
        return ThemeColors::onFill();
    return ReadableColor::tinted(m_hue, palette().color(QPalette::Window), m_frame.tint).text;
}

void TintedChip::setSolid(bool solid)
{
    m_solid = solid;
    update();
}

void TintedChip::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

QSize TintedChip::sizeHint() const
{
    const QSize words = sizeOf(fontMetrics(), text(), m_frame);
    if (m_symbol.isEmpty())
        return words;
    return { words.width() + symbolSide(fontMetrics()) + SymbolGap, words.height() };
}

void TintedChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_symbol.isEmpty() && !m_solid) {
        paint(painter, rect(), text(), m_hue, palette(), font(), m_frame);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    paintPatch(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fill(), m_hue, m_frame);
    if (m_symbol.isEmpty()) {
        painter.setPen(textColor());
        painter.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    const int side = symbolSide(fontMetrics());
    const QRect inside = rect().adjusted(m_frame.padX, 0, -m_frame.padX, 0);
    const QRectF mark(inside.left(), inside.center().y() - side / 2.0 + 0.5, side, side);
    Symbols::paint(painter, mark, m_symbol, textColor());
    painter.setPen(textColor());
    painter.drawText(inside.adjusted(side + SymbolGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

QFont TintedChip::fontOn(const QFont& base)
{
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 0.85);
    small.setWeight(QFont::Medium);
    return small;
}

QSize TintedChip::sizeOf(const QFontMetrics& metrics, const QString& text, const Frame& frame)
{
    const QSize words = metrics.size(Qt::TextSingleLine, text);
    return { words.width() + 2 * frame.padX, words.height() + 2 * frame.padY };
}

void TintedChip::paint(QPainter& painter, const QRect& rect, const QString& text, const QColor& hue,
    const QPalette& palette, const QFont& font, const Frame& frame)
{
    const auto look = ReadableColor::tinted(hue, palette.color(QPalette::Window), frame.tint);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintPatch(painter, QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), look.fill, hue, frame);
    painter.setPen(look.text);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}
