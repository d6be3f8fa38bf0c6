#include "LinkRowButton.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace {

// The patch stands a pixel inside the button, room for its focus ring; its
// contents stand 10 inside the patch.
constexpr int Inset = 1;
constexpr int Padding = Inset + 10;
constexpr int Gap = 8;
constexpr qreal Radius = 8;
constexpr double PatchOpacity = 0.10;

int symbolSide(const QFontMetrics& metrics)
{
    return metrics.height();
}

} // namespace

LinkRowButton::LinkRowButton(const QString& objectName, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setFont(TextStyle::font(TextStyle::Size::Caption, font()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LinkRowButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

QSize LinkRowButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int side = symbolSide(metrics);
    return { 2 * Padding + 2 * (side + Gap) + metrics.horizontalAdvance(text()),
        2 * Padding + std::max(side, metrics.height()) };
}

QSize LinkRowButton::minimumSizeHint() const
{
    const QSize full = sizeHint();
    return { 2 * Padding + 2 * symbolSide(fontMetrics()) + Gap, full.height() };
}

void LinkRowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(Inset, Inset, -Inset, -Inset);
    const ReadableColor::Tinted blue = ReadableColor::tinted(
        SectionLook::named(QStringLiteral("blue")), palette().color(QPalette::Window), PatchOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? blue.fill.darker(110) : blue.fill);
    painter.drawRoundedRect(frame, Radius, Radius);
    if (hasFocus()) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, Radius, Radius);
    }

    const QFontMetrics metrics(font());
    const int side = symbolSide(metrics);
    const int middle = height() / 2;
    const QRect leading(Padding, middle - side / 2, side, side);
    const QRect trailing(width() - Padding - side, middle - side / 2, side, side);
    const qreal ratio = devicePixelRatioF();
    if (!m_symbol.isEmpty())
        painter.drawPixmap(leading, Symbols::pixmap(m_symbol, leading.size(), blue.text, ratio));
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    const QSize arrow(side * 5 / 6, side * 5 / 6);
    painter.drawPixmap(QRect(trailing.center() - QPoint(arrow.width() / 2, arrow.height() / 2), arrow),
        Symbols::pixmap(QStringLiteral("arrow.up.right"), arrow, secondary, ratio));

    const QRect words(
        leading.right() + 1 + Gap, 0, trailing.left() - Gap - leading.right() - 1 - Gap, height());
    painter.setPen(blue.text);
    painter.drawText(
        words, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text(), Qt::ElideRight, words.width()));
}
