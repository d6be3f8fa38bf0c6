#include "VeyruneStyle.h"

#include "ButtonLook.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int ScrollBarThickness = 10;
constexpr int ScrollHandleMinimum = 32;
constexpr qreal ButtonRadius = 6;
constexpr qreal BoxRadius = 4;
constexpr qreal CardRadius = 8;
constexpr float GlassOpacity = 0.55f;
// Room round a card's own words, which start at its leading edge.
constexpr int CardPadX = 12;
constexpr int CardPadY = 6;
constexpr double BoxRatio = 6.0;

QRectF inset(const QRect& rect, qreal by)
{
    return QRectF(rect).adjusted(by, by, -by, -by);
}

// The handle's span along a bar of `length`, as QScrollBar would place it.
std::pair<int, int> handleSpan(const QStyleOptionSlider& bar, int length)
{
    const int range = bar.maximum - bar.minimum;
    int size = length;
    if (range > 0)
        size = std::max(ScrollHandleMinimum, int(qint64(length) * bar.pageStep / (range + bar.pageStep)));
    size = std::min(size, length);
    const int start = QStyle::sliderPositionFromValue(
        bar.minimum, bar.maximum, bar.sliderPosition, length - size, bar.upsideDown);
    return { start, size };
}

bool keyboardFocused(const QStyleOption& option)
{
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

// The filled look: the hue shaded under its words, darker as the pointer
// rests on it and darker still while pressed, faded while disabled.
void paintFilled(const QStyleOption& option, QPainter& painter, const QWidget* widget)
{
    const QPalette& palette = option.palette;
    const QColor window = palette.color(QPalette::Window);
    const QColor hue = ButtonLook::hueOf(widget).isValid() ? ButtonLook::hueOf(widget)
                                                           : palette.color(QPalette::Highlight);
    const QColor words = ButtonLook::wordsOf(widget);
    QColor fill = ReadableColor::against(hue, words);
    // Light words darken the fill under the pointer; dark words on a light fill tint it with themselves.
    const QColor shade = words.lightnessF() > 0.5 ? QColor(Qt::black) : words;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = ReadableColor::blend(fill, shade, 0.2);
    else if (option.state & QStyle::State_MouseOver)
        fill = ReadableColor::blend(fill, shade, 0.1);
    const bool enabled = option.state & QStyle::State_Enabled;
    if (!enabled)
        fill = ReadableColor::blend(window, fill, 0.45);
    const bool ringed = keyboardFocused(option);
    // The ring sits outside the patch, where it stands out from the page rather than from the fill.
    const QRectF patch = inset(option.rect, ringed ? 2.5 : 0.5);
    const bool capsule = ButtonLook::shapeOf(widget) == ButtonLook::Shape::capsule;
    const qreal radius = capsule ? patch.height() / 2 : ButtonRadius;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool standsOut = ReadableColor::contrast(fill, window) >= 3.0;
    painter.setPen(
        enabled && !standsOut ? QPen(VeyruneStyle::edge(palette, QPalette::Window), 1.0) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(patch, radius, radius);
    if (ringed) {
        const QColor ring = ReadableColor::against(palette.color(QPalette::Highlight), window, 3.0);
        painter.setPen(QPen(ring, 2.0));
        painter.setBrush(Qt::NoBrush);
        const QRectF outline = inset(option.rect, 1.0);
        const qreal outer = capsule ? outline.height() / 2 : ButtonRadius + 1.5;
        painter.drawRoundedRect(outline, outer, outer);
    }
    painter.restore();
}

// The card look: a quiet patch a little off the page (or translucent glass), with the controls' edge.
void paintCard(const QStyleOption& option, QPainter& painter, const QWidget* widget)
{
    const QPalette& palette = option.palette;
    const QColor ink = palette.color(QPalette::WindowText);
    QColor fill = ReadableColor::blend(palette.color(QPalette::Window), palette.color(QPalette::Base), 0.5);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = ReadableColor::blend(fill, ink, 0.1);
    else if ((option.state & QStyle::State_Enabled) && (option.state & QStyle::State_MouseOver))
        fill = ReadableColor::blend(fill, ink, 0.05);
    if (ButtonLook::surfaceOf(widget) == ButtonLook::Surface::glass)
        fill.setAlphaF(GlassOpacity);
    const QRectF patch = inset(option.rect, 0.5);
    const qreal radius = ButtonLook::shapeOf(widget) == ButtonLook::Shape::capsule
        ? std::min(patch.width(), patch.height()) / 2
        : CardRadius;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VeyruneStyle::edge(palette, QPalette::Window), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(patch, radius, radius);
    painter.restore();
}

} // namespace

VeyruneStyle::VeyruneStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

void VeyruneStyle::install()
{
    QApplication::setStyle(new VeyruneStyle);
}

QColor VeyruneStyle::edge(const QPalette& palette, QPalette::ColorRole ground)
{
    const QColor page = palette.color(ground);
    const QColor ink = palette.color(ground == QPalette::Base ? QPalette::Text : QPalette::WindowText);
    return ReadableColor::track(page, ink);
}

int VeyruneStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return ScrollBarThickness;
    case PM_ScrollBarSliderMin:
        return ScrollHandleMinimum;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize VeyruneStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& contents, const QWidget* widget) const
{
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type == CT_PushButton && ButtonLook::lookOf(widget) == ButtonLook::Look::card)
        return size + QSize(2 * CardPadX, 2 * CardPadY);
    return size;
}

int VeyruneStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    // A click on the track moves the page there, as the bar has no arrows to step with.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return false;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect VeyruneStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect whole = bar->rect;
    const bool across = bar->orientation == Qt::Horizontal;
    const int length = across ? whole.width() : whole.height();
    const auto [start, size] = handleSpan(*bar, length);
    const auto span = [&](int from, int extent) {
        return across ? QRect(whole.left() + from, whole.top(), extent, whole.height())
                      : QRect(whole.left(), whole.top() + from, whole.width(), extent);
    };
    switch (subControl) {
    case SC_ScrollBarGroove:
        return whole;
    case SC_ScrollBarSlider:
        return span(start, size);
    case SC_ScrollBarSubPage:
        return span(0, start);
    case SC_ScrollBarAddPage:
        return span(start + size, length - start - size);
    default:
        return {}; // no arrows
    }
}

void VeyruneStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        tool && control == CC_ToolButton && ButtonLook::hidesMenuArrow(widget)) {
        QStyleOptionToolButton plain(*tool);
        plain.features &= ~QStyleOptionToolButton::HasMenu;
        QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_MouseOver);
    const bool pressed = bar->state & State_Sunken;
    QColor fill = edge(bar->palette, QPalette::Window);
    if (active || pressed)
        fill = bar->palette.color(QPalette::WindowText);
    const QRectF shape = inset(handle, 2.5);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    const qreal radius = std::min(shape.width(), shape.height()) / 2;
    painter->drawRoundedRect(shape, radius, radius);
    painter->restore();
}

void VeyruneStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const ButtonLook::Look look = ButtonLook::lookOf(widget);
    if (look == ButtonLook::Look::filled
        && (element == PE_PanelButtonCommand || element == PE_PanelButtonTool)) {
        paintFilled(*option, *painter, widget);
        return;
    }
    if (look == ButtonLook::Look::card
        && (element == PE_PanelButtonCommand || element == PE_PanelButtonTool)) {
        paintCard(*option, *painter, widget);
        return;
    }
    // The filled look draws its ring outside its patch itself.
    if (look == ButtonLook::Look::filled && element == PE_FrameFocusRect)
        return;
    switch (element) {
    case PE_PanelButtonCommand: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton);
        const bool enabled = option->state & State_Enabled;
        QColor fill = option->palette.color(QPalette::Button);
        if (option->state & (State_Sunken | State_On))
            fill = ReadableColor::blend(fill, option->palette.color(QPalette::ButtonText), 0.16);
        else if (enabled && (option->state & State_MouseOver))
            fill = ReadableColor::blend(fill, option->palette.color(QPalette::ButtonText), 0.08);
        const QColor line = isDefault && enabled ? option->palette.color(QPalette::Highlight)
                                                 : edge(option->palette, QPalette::Window);
        const qreal width = isDefault ? 2.0 : 1.0;
        const QRectF shape = inset(option->rect, width / 2);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(shape, ButtonRadius, ButtonRadius);
        // The edge is filled as the ring it covers: stroked, it cost many times more on every button of a
        // page.
        painter->fillPath(SectionLook::outlineRing(shape, ButtonRadius, width), line);
        painter->restore();
        return;
    }
    case PE_IndicatorCheckBox: {
        const bool on = option->state & State_On;
        const bool partly = option->state & State_NoChange;
        const bool enabled = option->state & State_Enabled;
        const QColor window = option->palette.color(QPalette::Window);
        // The box's edge and its chosen fill keep a wide margin from the window: over a
        // background picture's tint the page behind them is darker (or, in dark, lighter) than the
        // window, and they must still stand out there.
        const QColor accent
            = ReadableColor::against(option->palette.color(QPalette::Highlight), window, BoxRatio);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF box = inset(option->rect, 1.0);
        const bool filled = (on || partly) && enabled;
        if (filled) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(accent);
        } else {
            const QColor line
                = ReadableColor::against(edge(option->palette, QPalette::Window), window, BoxRatio);
            painter->setPen(QPen(line, 1.5));
            painter->setBrush(option->palette.color(QPalette::Base));
        }
        painter->drawRoundedRect(box, BoxRadius, BoxRadius);
        // A dark scheme's deepened accent is light: the tick is then the field's dark colour.
        const QColor light = option->palette.color(QPalette::HighlightedText);
        const QColor dark = option->palette.color(QPalette::Base);
        const QColor onFill
            = ReadableColor::contrast(light, accent) >= ReadableColor::contrast(dark, accent) ? light : dark;
        const QColor mark = enabled ? onFill : option->palette.color(QPalette::Disabled, QPalette::Text);
        painter->setPen(QPen(mark, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        if (on) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
            tick.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
            painter->drawPath(tick);
        } else if (partly) {
            const qreal y = box.center().y();
            painter->drawLine(
                QPointF(box.left() + box.width() * 0.26, y), QPointF(box.right() - box.width() * 0.26, y));
        }
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void VeyruneStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // A bar that runs without end keeps Fusion's moving stripes, as do upright and reversed bars.
    const bool measures
        = bar && bar->maximum > bar->minimum && (bar->state & State_Horizontal) && !bar->invertedAppearance;
    if (element == CE_ProgressBarGroove && measures) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(edge(option->palette, QPalette::Window));
        const QRectF track = inset(option->rect, 0.5);
        const qreal radius = std::min(track.height(), track.width()) / 2;
        painter->drawRoundedRect(track, radius, radius);
        painter->restore();
        return;
    }
    if (element == CE_ProgressBarContents && measures) {
        const qreal share = qreal(bar->progress - bar->minimum) / qreal(bar->maximum - bar->minimum);
        if (share <= 0)
            return;
        QRectF done = inset(option->rect, 0.5);
        done.setWidth(done.width() * std::min<qreal>(1, share));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.color(QPalette::Highlight));
        const qreal radius = std::min(done.height(), done.width()) / 2;
        painter->drawRoundedRect(done, radius, radius);
        painter->restore();
        return;
    }
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        button && element == CE_PushButtonLabel && ButtonLook::lookOf(widget) == ButtonLook::Look::card) {
        // A card's words start at its leading edge, its symbol before them (after them, right to left).
        QRect words = button->rect.adjusted(CardPadX, CardPadY, -CardPadX, -CardPadY);
        if (!button->icon.isNull()) {
            const QRect symbol(words.left(), words.center().y() - button->iconSize.height() / 2,
                button->iconSize.width(), button->iconSize.height());
            const QIcon::Mode mode = (button->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
            button->icon.paint(
                painter, visualRect(button->direction, button->rect, symbol), Qt::AlignCenter, mode);
            words.setLeft(symbol.right() + 1 + CardPadX / 2);
        }
        if (button->direction == Qt::RightToLeft && !button->icon.isNull())
            words.translate(-(button->iconSize.width() + CardPadX / 2), 0);
        proxy()->drawItemText(painter, words, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
            button->palette, button->state & State_Enabled, button->text, QPalette::ButtonText);
        return;
    }
    if (ButtonLook::lookOf(widget) == ButtonLook::Look::filled) {
        // The look's words on its shaded fill in every state; a disabled one fades with its patch.
        const auto drawWhite = [&](auto copy) {
            for (const QPalette::ColorGroup group :
                { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
                copy.palette.setColor(group, QPalette::ButtonText, ButtonLook::wordsOf(widget));
            QProxyStyle::drawControl(element, &copy, painter, widget);
        };
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && element == CE_PushButtonLabel) {
            drawWhite(*button);
            return;
        }
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
            tool && element == CE_ToolButtonLabel) {
            drawWhite(*tool);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
