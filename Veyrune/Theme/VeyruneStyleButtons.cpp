#include "VeyruneStylePaint.h"

#include "ButtonLook.h"
#include "CardFrame.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "VeyruneStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace VeyruneStylePaint {

// The filled look: the hue shaded under its words, darker as the pointer
// rests on it and darker still while pressed, faded while disabled unless at work.
void paintFilled(const QStyleOption& option, QPainter& painter, const QWidget* widget)
{
    const QPalette& palette = option.palette;
    const QColor window = palette.color(QPalette::Window);
    // At work, a disabled button keeps the highlight it had, not the disabled group's grey.
    const bool atWork = ButtonLook::isAtWork(widget);
    const QColor hue = ButtonLook::hueOf(widget).isValid()
        ? ButtonLook::hueOf(widget)
        : palette.color(atWork ? QPalette::Active : palette.currentColorGroup(), QPalette::Highlight);
    const QColor words = ButtonLook::wordsOf(widget);
    QColor fill = ReadableColor::against(hue, words);
    // Light words darken the fill under the pointer; dark words on a light fill tint it with themselves.
    const QColor shade = words.lightnessF() > 0.5 ? QColor(Qt::black) : words;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = ReadableColor::blend(fill, shade, 0.2);
    else if (option.state & QStyle::State_MouseOver)
        fill = ReadableColor::blend(fill, shade, 0.1);
    const bool enabled = option.state & QStyle::State_Enabled;
    if (!enabled && !atWork)
        fill = ReadableColor::blend(window, fill, 0.45);
    const bool ringed = keyboardFocused(option);
    // The ring sits outside the patch, where it stands out from the page rather than from the fill.
    const QRectF patch = inset(option.rect, ringed ? 2.5 : 0.5);
    const ButtonLook::Shape shape = ButtonLook::shapeOf(widget);
    const bool capsule = shape == ButtonLook::Shape::capsule;
    const qreal corner = shape == ButtonLook::Shape::wide ? CardRadius : ButtonRadius;
    const qreal radius = capsule ? patch.height() / 2 : corner;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool standsOut = ReadableColor::contrast(fill, window) >= 3.0;
    painter.setPen(
        enabled && !standsOut ? QPen(VeyruneStyle::edge(palette, QPalette::Window), 1.0) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(patch, radius, radius);
    if (ringed) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette), RingWidth));
        painter.setBrush(Qt::NoBrush);
        const QRectF outline = inset(option.rect, 1.0);
        const qreal outer = capsule ? outline.height() / 2 : corner + 1.5;
        painter.drawRoundedRect(outline, outer, outer);
    }
    painter.restore();
}

// The tinted look: a wash of its hue edged in the hue, a shade deeper in its
// words' ink as the pointer rests on it and deeper still while pressed.
void paintTinted(const QStyleOption& option, QPainter& painter, const QWidget* widget)
{
    const ButtonLook::Tint tint = ButtonLook::tintOf(*widget);
    QColor fill = tint.fill;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = ReadableColor::blend(fill, tint.words, 0.2);
    else if ((option.state & QStyle::State_Enabled) && (option.state & QStyle::State_MouseOver))
        fill = ReadableColor::blend(fill, tint.words, 0.1);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool ringed = keyboardFocused(option);
    const QRectF patch = inset(option.rect, ringed ? 2.5 : 0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled)
        painter.setOpacity(0.45);
    painter.setPen(QPen(tint.edge, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(patch, ButtonRadius, ButtonRadius);
    painter.setOpacity(1);
    if (ringed) {
        painter.setPen(QPen(VeyruneStyle::focusRing(option.palette), RingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(inset(option.rect, 1.0), ButtonRadius + 1.5, ButtonRadius + 1.5);
    }
    painter.restore();
}

// The card look: a quiet patch a little off the page (or translucent glass), with the controls' edge.
void paintCard(const QStyleOption& option, QPainter& painter, const QWidget* widget)
{
    const QPalette& palette = option.palette;
    const QColor ink = palette.color(QPalette::WindowText);
    const double wash = ButtonLook::washOf(widget);
    QColor fill = wash > 0 ? ReadableColor::blend(palette.color(QPalette::Window),
                      ColorNames::colorFromName(QStringLiteral("gray")), wash)
                           : CardFrame::raisedFill(palette);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = ReadableColor::blend(fill, ink, 0.1);
    else if ((option.state & QStyle::State_Enabled) && (option.state & QStyle::State_MouseOver))
        fill = ReadableColor::blend(fill, ink, 0.05);
    if (ButtonLook::surfaceOf(widget) == ButtonLook::Surface::glass)
        fill.setAlphaF(CardFrame::GlassOpacity);
    // Reached by the keyboard, a push button's card is ringed as the filled
    // look is, the ring outside its patch (a tool button has its focus frame).
    const bool ringed = keyboardFocused(option) && qobject_cast<const QPushButton*>(widget);
    const QRectF patch = inset(option.rect, ringed ? 2.5 : 0.5);
    const bool capsule = ButtonLook::shapeOf(widget) == ButtonLook::Shape::capsule;
    const qreal corner = ButtonLook::cardRadiusOf(widget).value_or(CardRadius);
    const qreal radius = capsule ? std::min(patch.width(), patch.height()) / 2 : corner;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor hue = ButtonLook::hueOf(widget);
    const QColor edge
        = hue.isValid() ? CardFrame::edgeInHue(palette, fill, hue) : CardFrame::edgeAround(palette, fill);
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(patch, radius, radius);
    if (ringed) {
        const QRectF outline = inset(option.rect, 1.0);
        const qreal outer = capsule ? std::min(outline.width(), outline.height()) / 2 : corner + 1.5;
        painter.setPen(QPen(VeyruneStyle::focusRing(palette), RingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outline, outer, outer);
    }
    painter.restore();
}

// A card holding its own texts and a link start their words at the leading
// edge; a capsule card is an action and keeps them centred.
bool leadsWithWords(const QWidget* widget)
{
    const ButtonLook::Look look = ButtonLook::lookOf(widget);
    return look == ButtonLook::Look::link
        || (look == ButtonLook::Look::card && ButtonLook::shapeOf(widget) == ButtonLook::Shape::rounded);
}

// The words from the leading edge, the symbol before them (after them, right
// to left); a link's words are underlined under the pointer and from the keyboard.
void drawLeadingLabel(
    const QStyle& style, const QStyleOptionButton& button, QPainter& painter, const QWidget* widget)
{
    const bool link = ButtonLook::lookOf(widget) == ButtonLook::Look::link;
    const int padX = link ? 0 : CardPadX;
    const int padY = link ? 0 : CardPadY;
    QRect words = button.rect.adjusted(padX, padY, -padX, -padY);
    if (!button.icon.isNull()) {
        const QRect symbol(words.left(), words.center().y() - button.iconSize.height() / 2,
            button.iconSize.width(), button.iconSize.height());
        const QIcon::Mode mode = (button.state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        button.icon.paint(
            &painter, QStyle::visualRect(button.direction, button.rect, symbol), Qt::AlignCenter, mode);
        words.setLeft(symbol.right() + 1 + CardPadX / 2);
    }
    if (button.direction == Qt::RightToLeft && !button.icon.isNull())
        words.translate(-(button.iconSize.width() + CardPadX / 2), 0);
    painter.save();
    if (link && ((button.state & QStyle::State_MouseOver) || keyboardFocused(button))) {
        QFont underlined = painter.font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
    }
    style.drawItemText(&painter, words, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
        button.palette, button.state & QStyle::State_Enabled, button.text, QPalette::ButtonText);
    painter.restore();
}

// A button given a symbol gap of its own: its symbol and words centred
// together, that far apart (after them, right to left).
std::optional<int> ownSymbolGap(const QStyleOptionButton& button, const QWidget* widget)
{
    if (button.icon.isNull() || button.text.isEmpty())
        return std::nullopt;
    return ButtonLook::symbolGapOf(widget);
}

void drawSpacedLabel(
    const QStyle& style, const QStyleOptionButton& button, QPainter& painter, const QWidget* widget, int gap)
{
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!style.styleHint(QStyle::SH_UnderlineShortcut, &button, widget))
        flags |= Qt::TextHideMnemonic;
    const QSize symbol = button.iconSize;
    const int words = button.fontMetrics.size(Qt::TextShowMnemonic, button.text).width();
    const int left = button.rect.left() + (button.rect.width() - symbol.width() - gap - words) / 2;
    const QRect symbolArea(
        left, button.rect.center().y() - symbol.height() / 2, symbol.width(), symbol.height());
    const QRect wordsArea(symbolArea.right() + 1 + gap, button.rect.top(), words, button.rect.height());
    const bool enabled = button.state & QStyle::State_Enabled;
    button.icon.paint(&painter, QStyle::visualRect(button.direction, button.rect, symbolArea),
        Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    style.drawItemText(&painter, QStyle::visualRect(button.direction, button.rect, wordsArea), flags,
        button.palette, enabled, button.text, QPalette::ButtonText);
}

} // namespace VeyruneStylePaint
