#include "SectionLook.h"

#include "ButtonLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/WrappingLabel.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace SectionLook {

namespace {

QLabel* secondary(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    return secondary(new QLabel(text, parent));
}

void makeCaption(QLabel& label)
{
    label.setFont(TextStyle::font(TextStyle::Size::Caption, label.font()));
}

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    QLabel* label = secondary(new WrappingLabel(text, parent));
    makeCaption(*label);
    return label;
}

QColor named(const QString& name)
{
    return ColorNames::colorFromName(name);
}

QColor tint(const ThemeManager& theme, const QWidget& widget)
{
    return VeyruneThemes::accentColor(theme.theme(), widget.palette());
}

QToolButton* flatButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QPushButton* capsuleButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

namespace {

constexpr const char* HueProperty = "veyruneTextHue";

// Light hues (mint, yellow) are shaded in their own hue until they read on the widget's background.
void shadeText(QWidget& widget, const QColor& hue)
{
    QPalette tinted = widget.palette();
    const QColor readable = ReadableColor::against(hue, tinted.color(widget.backgroundRole()));
    tinted.setColor(QPalette::WindowText, readable);
    tinted.setColor(QPalette::Text, readable);
    // A button draws its words in ButtonText: a badge or link button takes the shade too.
    tinted.setColor(QPalette::ButtonText, readable);
    widget.setPalette(tinted);
}

// Shades the text again when the background changes under it (light to
// dark): the shade was taken against the old one. Setting the same shade
// again changes nothing, so the second palette change ends the round.
class TextShadeKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                shadeText(*widget, widget->property(HueProperty).value<QColor>());
        return false;
    }
};

} // namespace

void setTextColor(QWidget& widget, const QColor& color)
{
    const bool kept = widget.property(HueProperty).isValid();
    widget.setProperty(HueProperty, color);
    shadeText(widget, color);
    widget.setForegroundRole(QPalette::WindowText);
    if (!kept)
        widget.installEventFilter(new TextShadeKeeper(&widget));
}

QColor focusBackdrop(double opacity)
{
    QColor black(Qt::black);
    black.setAlphaF(float(opacity));
    return black;
}

QColor focusDarkened(const QWidget& widget, double opacity, double lightWash)
{
    if (widget.palette().color(QPalette::Window).lightness() < 128)
        return focusBackdrop(opacity);
    return textTinted(widget, lightWash);
}

QColor textTinted(const QWidget& widget, double alpha)
{
    return textTinted(widget.palette(), alpha);
}

QColor textTinted(const QPalette& palette, double alpha)
{
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(float(alpha));
    return color;
}

QPainterPath outlineRing(const QRectF& card, qreal radius, qreal width)
{
    const qreal half = width / 2;
    QPainterPath ring;
    ring.addRoundedRect(card.adjusted(-half, -half, half, half), radius + half, radius + half);
    ring.addRoundedRect(card.adjusted(half, half, -half, -half), std::max<qreal>(0, radius - half),
        std::max<qreal>(0, radius - half));
    return ring;
}

} // namespace SectionLook

namespace SectionLook {

QToolButton* iconButton(
    DetailIcons::Name icon, const QString& name, const QString& objectName, QWidget* parent)
{
    auto* button = flatButton(QString(), objectName, parent);
    button->setIcon(DetailIcons::icon(icon));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

QToolButton* deleteButton(const QString& name, const QString& objectName, QWidget* parent)
{
    QToolButton* button = iconButton(DetailIcons::Name::trash, name, objectName, parent);
    button->setIcon(DetailIcons::icon(
        DetailIcons::Name::trash, ReadableColor::mark(named(QStringLiteral("red")), button->palette())));
    return button;
}

QToolButton* stepButton(
    const QString& symbol, const QString& name, const QString& objectName, QWidget* parent)
{
    QToolButton* button = flatButton(QString(), objectName, parent);
    button->setIcon(Symbols::icon(symbol, parent->palette()));
    button->setIconSize(QSize(9, 9));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAccessibleName(name);
    button->setFixedSize(18, 13);
    return button;
}

QLabel* iconLabel(DetailIcons::Name icon, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(DetailIcons::icon(icon).pixmap(QSize(16, 16), parent->devicePixelRatioF()));
    label->setFixedSize(18, 18);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void clearRows(QLayout& layout)
{
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Out of the window's tree at once, gone later. Hidden first: a
            // row added while its card was shown waits for a queued show,
            // which would otherwise open it as a window of its own (and close
            // any popover) when a second rebuild follows the first at once.
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
}

void hideMenuIndicator(QToolButton& button)
{
    ButtonLook::hideMenuArrow(button);
}

} // namespace SectionLook
