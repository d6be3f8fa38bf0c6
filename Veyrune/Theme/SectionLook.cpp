#include "SectionLook.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace SectionLook {

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

void makeCaption(QLabel& label)
{
    label.setFont(TextStyle::font(TextStyle::Size::Caption, label.font()));
}

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    QLabel* label = secondaryLabel(text, parent);
    makeCaption(*label);
    label->setWordWrap(true);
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

void setTextColor(QWidget& widget, const QColor& color)
{
    QPalette tinted = widget.palette();
    // Light hues (mint, yellow) are shaded in their own hue until they read on this background.
    const QColor readable = ReadableColor::against(color, tinted.color(widget.backgroundRole()));
    tinted.setColor(QPalette::WindowText, readable);
    tinted.setColor(QPalette::Text, readable);
    widget.setPalette(tinted);
    widget.setForegroundRole(QPalette::WindowText);
}

void setReadableTrack(QProgressBar& bar)
{
    QPalette palette = bar.palette();
    // The stock bar fills its empty part with the field colour, which a dark scheme gives the page's own
    // shade.
    palette.setColor(QPalette::Base,
        ReadableColor::track(palette.color(QPalette::Window), palette.color(QPalette::WindowText)));
    bar.setPalette(palette);
}

QColor textTinted(const QWidget& widget, double alpha)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(float(alpha));
    return color;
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
            // Out of the window's tree at once, gone later.
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
}

void hideMenuIndicator(QToolButton& button)
{
    button.setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
}

} // namespace SectionLook
