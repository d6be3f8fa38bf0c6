#include "CreationMenuEntry.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/KindSymbols.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int PadX = 16;
constexpr int PadY = 12;
constexpr int Gap = 8;
constexpr qreal Radius = 12;
constexpr qreal RingWidth = 2;

} // namespace

CreationMenuEntry::CreationMenuEntry(const CreationMenu::Entry& entry, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(KindSymbols::of(entry.kind))
    , m_atLeadingEdge(entry.atLeadingEdge)
{
    setObjectName(QStringLiteral("create") + entry.title);
    setText(entry.title);
    setAccessibleName(entry.title);
    setFont(TextStyle::font(TextStyle::Size::Body, font()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int CreationMenuEntry::symbolSide() const
{
    return fontMetrics().height();
}

int CreationMenuEntry::contentWidth() const
{
    return symbolSide() + Gap + fontMetrics().horizontalAdvance(text());
}

QSize CreationMenuEntry::sizeHint() const
{
    return { contentWidth() + 2 * PadX, symbolSide() + 2 * PadY };
}

void CreationMenuEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor words = ThemeColors::onFill();
    // The grey deepened until the white words read on it; darker under the pointer and pressed.
    QColor fill = ReadableColor::against(ColorNames::colorFromName(QStringLiteral("gray")), words);
    if (isDown())
        fill = fill.darker(125);
    else if (underMouse())
        fill = fill.darker(112);
    QStyleOption option;
    option.initFrom(this);
    const bool ringed
        = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
    // Reached by the keyboard, the ring goes round the patch as a filled button's does.
    const qreal inset = ringed ? RingWidth + 0.5 : 0.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(inset, inset, -inset, -inset), Radius - inset, Radius - inset);
    if (ringed) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette()), RingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), Radius - 1, Radius - 1);
    }

    const int side = symbolSide();
    const int start = m_atLeadingEdge ? PadX : (width() - contentWidth()) / 2;
    QRect symbol(start, (height() - side) / 2, side, side);
    QRect title(start + side + Gap, 0, width() - start - side - Gap - PadX, height());
    symbol = QStyle::visualRect(layoutDirection(), rect(), symbol);
    title = QStyle::visualRect(layoutDirection(), rect(), title);
    Symbols::paint(painter, symbol, m_symbol, words);
    painter.setPen(words);
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
        fontMetrics().elidedText(text(), Qt::ElideRight, title.width()));
}
