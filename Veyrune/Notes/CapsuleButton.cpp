#include "CapsuleButton.h"

#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int IconSize = 16;
constexpr int Padding = 16;
constexpr int PaddingAbove = 8;

} // namespace

CapsuleButton::CapsuleButton(ThemeManager& theme, const QString& symbol, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , m_theme(theme)
    , m_symbol(symbol)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    TextStyle::setSize(*this, TextStyle::Size::Callout, QFont::Medium);
    connect(&theme, &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));
}

QSize CapsuleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return { Padding * 2 + IconSize + 6 + metrics.horizontalAdvance(text()),
        std::max(30, metrics.height() + 2 * PaddingAbove) };
}

void CapsuleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = palette().color(QPalette::Window);
    const QColor fill = isEnabled() ? VeyruneThemes::accentColor(m_theme.theme(), palette())
                                    : ReadableColor::blend(base, palette().color(QPalette::WindowText), 0.3);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(hasFocus() ? QPen(VeyruneStyle::focusRing(palette()), 2) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    const QColor ink = ThemeColors::inkOn(fill);
    const QFontMetrics metrics(font());
    const int contentWidth = IconSize + 6 + metrics.horizontalAdvance(text());
    const qreal left = (width() - contentWidth) / 2.0;
    Symbols::paint(painter, QRectF(left, (height() - IconSize) / 2.0, IconSize, IconSize), m_symbol, ink);
    painter.setPen(ink);
    painter.drawText(QRectF(left + IconSize + 6, 0, metrics.horizontalAdvance(text()) + 1, height()),
        Qt::AlignVCenter | Qt::AlignLeft, text());
}
