#include "ToggleChip.h"

#include "ChipPaint.h"
#include "Symbols.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "VeyruneStyle.h"

#include <QPainter>

namespace {

constexpr int SymbolGap = 6;
// The chosen tint matches the segmented control's, so the two read as one family.
constexpr double ChosenOpacity = 0.22;
constexpr double HoverWash = 0.06;
constexpr double PressWash = 0.12;
constexpr int NeutralSaturation = 24; // below it a hue reads as grey

} // namespace

ToggleChip::ToggleChip(const QString& text, Shape shape, QWidget* parent)
    : QAbstractButton(parent)
    , m_shape(shape)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleChip::setSymbol(const QString& name, int size)
{
    m_symbol = name;
    m_symbolSize = size;
    updateGeometry();
    update();
}

int ToggleChip::contentWidth() const
{
    const int words = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    if (m_symbol.isEmpty())
        return words;
    return m_symbolSize + (words > 0 ? SymbolGap + words : 0);
}

void ToggleChip::setHue(const QColor& hue)
{
    m_hue = hue;
    update();
}

QColor ToggleChip::hue() const
{
    return m_hue.isValid() ? m_hue : palette().color(QPalette::Highlight);
}

void ToggleChip::setChosenLook(Chosen look)
{
    m_chosen = look;
    update();
}

void ToggleChip::setRestInk(RestInk ink)
{
    m_restInk = ink;
    update();
}

void ToggleChip::setCornerRadius(int radius)
{
    m_cornerRadius = radius;
    update();
}

void ToggleChip::setRestWash(double wash)
{
    m_restWash = wash;
    update();
}

void ToggleChip::setInsets(int across, int down)
{
    m_padX = across;
    m_padY = down;
    updateGeometry();
    update();
}

QColor ToggleChip::ground() const
{
    return palette().color(QPalette::Window);
}

QColor ToggleChip::fill() const
{
    if (!isChecked()) {
        const bool hovered = underMouse() && isEnabled();
        return m_restWash ? ChipPaint::restFill(palette(), hovered, isDown(), *m_restWash)
                          : ChipPaint::restFill(palette(), hovered, isDown());
    }
    const double press = isDown() ? PressWash : underMouse() && isEnabled() ? HoverWash : 0.0;
    if (m_chosen == Chosen::inked) {
        const QColor ink = palette().color(QPalette::WindowText);
        return press > 0 ? ReadableColor::blend(ink, ground(), press) : ink;
    }
    const QColor tint
        = m_chosen == Chosen::filled ? hue() : ReadableColor::tinted(hue(), ground(), ChosenOpacity).fill;
    return press > 0 ? ReadableColor::blend(tint, hue(), press) : tint;
}

QColor ToggleChip::textColor() const
{
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::WindowText);
    if (isChecked() && m_chosen == Chosen::inked)
        return ReadableColor::against(ground(), fill());
    if (isChecked() && m_chosen == Chosen::filled && hue().hsvSaturation() >= NeutralSaturation)
        return QColor(Qt::white);
    // Words in a shade of grey read as switched off, so a grey tint keeps the page's words.
    const QPalette::ColorRole rest
        = !isChecked() && m_restInk == RestInk::secondary ? QPalette::PlaceholderText : QPalette::WindowText;
    const QColor words
        = isChecked() && hue().hsvSaturation() >= NeutralSaturation ? hue() : palette().color(rest);
    return ReadableColor::against(words, fill());
}

QColor ToggleChip::edgeColor() const
{
    if (isChecked() && m_chosen == Chosen::inked)
        return fill();
    if (isChecked())
        return m_chosen == Chosen::filled ? hue() : ReadableColor::against(hue(), ground(), 3.0);
    return VeyruneStyle::edge(palette(), QPalette::Window);
}

QSize ToggleChip::sizeHint() const
{
    const int height = std::max(fontMetrics().height(), m_symbol.isEmpty() ? 0 : m_symbolSize) + 2 * m_padY;
    if (m_shape == Shape::circle) {
        const int side = std::max(height, contentWidth() + 2 * m_padY);
        return { side, side };
    }
    return { std::max(height, contentWidth() + 2 * m_padX), height };
}

QSize ToggleChip::minimumSizeHint() const
{
    return m_shape == Shape::circle ? sizeHint() : QSize(fontMetrics().height(), sizeHint().height());
}

QRectF ToggleChip::outline() const
{
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_shape == Shape::circle) {
        const qreal side = std::min(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    return area;
}

void ToggleChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = outline();
    ChipPaint::pill(painter, area, fill(), edgeColor(), showsFocusRing(), palette(),
        m_shape == Shape::tile ? m_cornerRadius : -1);
    const QColor ink = textColor();
    QRectF words = area;
    if (!m_symbol.isEmpty()) {
        const qreal left = area.center().x() - contentWidth() / 2.0;
        const QRectF symbol(left, area.center().y() - m_symbolSize / 2.0, m_symbolSize, m_symbolSize);
        Symbols::paint(painter, symbol, m_symbol, ink);
        words.setLeft(symbol.right() + SymbolGap);
    }
    painter.setPen(ink);
    painter.drawText(words,
        (m_symbol.isEmpty() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
        text());
}

bool ToggleChip::event(QEvent* event)
{
    if (m_keyboardFocus.follow(*event))
        update();
    return QAbstractButton::event(event);
}

void ToggleChip::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ToggleChip::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
