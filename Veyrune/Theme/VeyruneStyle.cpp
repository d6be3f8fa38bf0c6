#include "VeyruneStyle.h"

#include "ButtonLook.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "VeyruneStylePaint.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>

#include <type_traits>

namespace {

using namespace VeyruneStylePaint;

constexpr int ScrollBarThickness = 10;
constexpr int ScrollHandleMinimum = 32;
constexpr qreal BoxRadius = 4;
// Room beside a button's words; Fusion leaves about 5 px, so a long label touched its edge.
constexpr int ButtonPadX = 12;
// What QPushButton itself leaves between its symbol and its words.
constexpr int PushButtonSymbolGap = 4;
constexpr int GroupTitleGap = 3;
// Further in than Fusion's place for a menu button's words, so they sit as a button's do.
constexpr int MenuWordsInset = 6;
constexpr double BoxRatio = 6.0;
constexpr int FieldPadX = 4;
// Room inside a text area's frame for the ring, which the page under it would otherwise cover.
constexpr int TextAreaFrame = 3;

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

bool isTextArea(const QWidget* widget)
{
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// A spin box's and a combo box's own line edit is drawn by the box round it.
bool isInsideBox(const QWidget* widget)
{
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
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

QColor VeyruneStyle::fieldEdge(const QPalette& palette)
{
    return ReadableColor::against(edge(palette, QPalette::Window), palette.color(QPalette::Base), 3.0);
}

void VeyruneStyle::paintFieldEdge(
    QPainter& painter, const QRectF& shape, qreal radius, const QPalette& palette, bool ringed)
{
    const qreal width = ringed ? RingWidth : 1.0;
    const QRectF line = shape.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.fillPath(
        SectionLook::outlineRing(line, radius, width), ringed ? focusRing(palette) : fieldEdge(palette));
}

QColor VeyruneStyle::focusRing(const QPalette& palette)
{
    // Whole 8-bit channels, as it is painted.
    return QColor::fromRgb(ReadableColor::mark(palette.color(QPalette::Highlight), palette).rgb());
}

int VeyruneStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return ScrollBarThickness;
    case PM_ScrollBarSliderMin:
        return ScrollHandleMinimum;
    case PM_DefaultFrameWidth:
        if (isTextArea(widget))
            return TextAreaFrame;
        return QProxyStyle::pixelMetric(metric, option, widget);
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize VeyruneStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& measured, const QWidget* widget) const
{
    // The button measured its contents with the style's gap between symbol and words, not its own.
    const auto* pushed = qstyleoption_cast<const QStyleOptionButton*>(option);
    const std::optional<int> gap
        = pushed && type == CT_PushButton ? ownSymbolGap(*pushed, widget) : std::nullopt;
    const QSize contents = measured + QSize(gap ? *gap - PushButtonSymbolGap : 0, 0);
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (const auto padding = ButtonLook::paddingOf(widget); padding && type == CT_PushButton)
        return contents.grownBy(*padding);
    if (type == CT_PushButton && ButtonLook::lookOf(widget) == ButtonLook::Look::card)
        return size + QSize(2 * CardPadX, 2 * CardPadY);
    if (type == CT_LineEdit)
        return size + QSize(2 * FieldPadX, 0);
    // A menu's words stand in from its edge, and as far again from its arrow.
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        combo && type == CT_ComboBox && !combo->editable)
        return size + QSize(2 * MenuWordsInset, 0);
    // A link is as large as its words, so it lines up with the texts beside it.
    // Its symbol stands further from its words than a push button leaves room
    // for, and words laid out for a denser picture than the screen's (a grab,
    // a graphics effect) run a little wider than the screen's hinted metrics:
    // the room for both lies after the words, where a link shows nothing.
    if (type == CT_PushButton && ButtonLook::lookOf(widget) == ButtonLook::Look::link) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const int symbolRoom = button && !button->icon.isNull() ? CardPadX / 2 - PushButtonSymbolGap : 0;
        return contents + QSize(symbolRoom + contents.width() / 16 + 2, 0);
    }
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option); button
        && type == CT_PushButton && !button->text.isEmpty()
        && !(button->features & QStyleOptionButton::Flat)) {
        const int framed = contents.width() + 2 * ButtonPadX;
        return QSize(std::max(size.width(), framed), size.height());
    }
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

QRect VeyruneStyle::subElementRect(
    SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    // Words start a little way in from a field's edge, as they do on buttons.
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == SE_LineEditContents && frame && frame->lineWidth > 0)
        return rect.adjusted(FieldPadX, 0, -FieldPadX, 0);
    return rect;
}

QRect VeyruneStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        combo && control == CC_ComboBox && subControl == SC_ComboBoxEditField && !combo->editable) {
        const QRect words = QProxyStyle::subControlRect(control, option, subControl, widget);
        return combo->direction == Qt::RightToLeft ? words.adjusted(0, 0, -MenuWordsInset, 0)
                                                   : words.adjusted(MenuWordsInset, 0, 0, 0);
    }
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
    if (const auto* box = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        box && control == CC_SpinBox && box->frame) {
        paintField(*box, *painter, true);
        if (box->buttonSymbols != QAbstractSpinBox::NoButtons)
            paintSpinButtons(*box, *painter, *proxy(), widget);
        return;
    }
    // An editable combo box (a date editor with its calendar among them) is a field with an arrow; a
    // plain one stays a button.
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        combo && control == CC_ComboBox && combo->editable && combo->frame) {
        paintField(*combo, *painter, true);
        QStyleOption arrow(*combo);
        arrow.rect = proxy()->subControlRect(control, combo, SC_ComboBoxArrow, widget);
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
        return;
    }
    if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option); slider
        && control == CC_Slider && slider->orientation == Qt::Horizontal
        && slider->tickPosition == QSlider::NoTicks) {
        paintSlider(*slider, *painter, *proxy(), widget);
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
    if (look == ButtonLook::Look::tinted
        && (element == PE_PanelButtonCommand || element == PE_PanelButtonTool)) {
        paintTinted(*option, *painter, widget);
        return;
    }
    // The filled and tinted looks draw their rings outside their patches themselves; a link has neither
    // patch nor ring.
    if ((look == ButtonLook::Look::filled || look == ButtonLook::Look::tinted)
        && element == PE_FrameFocusRect)
        return;
    if (look == ButtonLook::Look::link
        && (element == PE_PanelButtonCommand || element == PE_PanelButtonTool
            || element == PE_FrameFocusRect))
        return;
    switch (element) {
    // A group of settings is framed as the program's cards are: rounded, its edge at 3:1.
    case PE_FrameGroupBox: {
        // The title sits above the frame, as Fusion places it; the frame starts under it.
        const auto* group = qobject_cast<const QGroupBox*>(widget);
        const int title = group && (group->isCheckable() || !group->title().isEmpty())
            ? std::max(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                option->fontMetrics.height())
            : 0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(edge(option->palette, QPalette::Window), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(
            inset(option->rect.adjusted(0, title + GroupTitleGap, 0, 0), 0.5), CardRadius, CardRadius);
        painter->restore();
        return;
    }
    case PE_PanelLineEdit: {
        if (isInsideBox(widget))
            return;
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->lineWidth > 0) {
            paintField(*option, *painter, true);
            return;
        }
        break;
    }
    case PE_FrameLineEdit:
        paintField(*option, *painter, false);
        return;
    case PE_Frame:
        if (isTextArea(widget)) {
            paintField(*option, *painter, true);
            return;
        }
        // Fusion's outline, drawn inside the frame: Fusion centres its pen on the
        // frame's edge, so at more than one pixel a point its left and top lines
        // lose their outer half and its right and bottom ones stand a pixel in,
        // where what the frame holds covers them.
        if (!(widget && widget->inherits("QComboBoxPrivateContainer"))) {
            painter->save();
            painter->setPen(QPen(option->palette.window().color().darker(140).lighter(108), 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
            return;
        }
        break;
    case PE_FrameFocusRect: {
        // A button rings its own edge, and a combo box is a button.
        const auto* push = qobject_cast<const QPushButton*>(widget);
        if ((push && !push->isFlat()) || qobject_cast<const QComboBox*>(widget))
            return;
        if (!(option->state & State_KeyboardFocusChange))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(SectionLook::outlineRing(inset(option->rect, RingWidth / 2), BoxRadius, RingWidth),
            focusRing(option->palette));
        painter->restore();
        return;
    }
    case PE_PanelButtonCommand: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton);
        const bool enabled = option->state & State_Enabled;
        QColor fill = option->palette.color(QPalette::Button);
        if (option->state & (State_Sunken | State_On))
            fill = ReadableColor::blend(fill, option->palette.color(QPalette::ButtonText), 0.16);
        else if (enabled && (option->state & State_MouseOver))
            fill = ReadableColor::blend(fill, option->palette.color(QPalette::ButtonText), 0.08);
        // The default button is ringed as the focused one is: in a dialog the focused button is the default.
        const bool ringed = enabled && (isDefault || keyboardFocused(*option));
        const QColor line = ringed ? focusRing(option->palette) : fieldEdge(option->palette);
        const qreal width = ringed ? RingWidth : 1.0;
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
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void VeyruneStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // A bar that runs without end keeps Fusion's moving stripes, as do upright and reversed bars.
    const bool measures
        = bar && bar->maximum > bar->minimum && (bar->state & State_Horizontal) && !bar->invertedAppearance;
    // A disabled bar (one that measures nothing yet) is drawn at 40 %: by the
    // painter rather than an effect on the widget, so every rendering of the
    // screen shows it.
    const qreal shown = option->state & State_Enabled ? 1.0 : 0.4;
    if (element == CE_ProgressBarGroove && measures) {
        painter->save();
        painter->setOpacity(painter->opacity() * shown);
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
        painter->setOpacity(painter->opacity() * shown);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.color(QPalette::Highlight));
        const qreal radius = std::min(done.height(), done.width()) / 2;
        painter->drawRoundedRect(done, radius, radius);
        painter->restore();
        return;
    }
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        button && element == CE_PushButtonLabel && leadsWithWords(widget)) {
        drawLeadingLabel(*proxy(), *button, *painter, widget);
        return;
    }
    if (const ButtonLook::Look look = ButtonLook::lookOf(widget);
        look == ButtonLook::Look::filled || look == ButtonLook::Look::tinted) {
        // The look's words on its shaded fill in every state; a disabled one fades with its patch.
        const QColor words = look == ButtonLook::Look::filled ? ButtonLook::wordsOf(widget)
                                                              : ButtonLook::tintOf(*widget).words;
        const auto drawInWords = [&](auto copy) {
            for (const QPalette::ColorGroup group :
                { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
                copy.palette.setColor(group, QPalette::ButtonText, words);
            if constexpr (std::is_same_v<decltype(copy), QStyleOptionButton>)
                if (const std::optional<int> gap = ownSymbolGap(copy, widget))
                    return drawSpacedLabel(*proxy(), copy, *painter, widget, *gap);
            QProxyStyle::drawControl(element, &copy, painter, widget);
        };
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && element == CE_PushButtonLabel) {
            drawInWords(*button);
            return;
        }
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
            tool && element == CE_ToolButtonLabel) {
            drawInWords(*tool);
            return;
        }
    }
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        button && element == CE_PushButtonLabel) {
        if (const std::optional<int> gap = ownSymbolGap(*button, widget)) {
            drawSpacedLabel(*proxy(), *button, *painter, widget, *gap);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
