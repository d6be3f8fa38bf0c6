#include "StatCard.h"

#include "Veyrune/Theme/TextStyle.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QLabel>
#include <QVBoxLayout>

StatCard::StatCard(const QString& title, TimerSymbols::Symbol icon, QWidget* parent)
    : BlurView(Material::Popover, parent)
    , m_value(new QLabel(this))
{
    setCornerRadius(8);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const QFont iconFont = TextStyle::font(TextStyle::Size::Title2);
    auto* symbol = new QLabel(this);
    const int iconSize = QFontMetrics(iconFont).height();
    symbol->setPixmap(TimerSymbols::pixmap(icon,
        ReadableColor::mark(ColorNames::colorFromName(QStringLiteral("blue")), palette()), iconSize,
        devicePixelRatioF()));
    auto* name = new QLabel(title, this);
    name->setFont(TextStyle::font(TextStyle::Size::Caption));
    name->setForegroundRole(QPalette::PlaceholderText);
    m_value->setFont(TextStyle::font(TextStyle::Size::Headline));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setObjectName(QStringLiteral("value"));

    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    for (QLabel* label : { symbol, name, m_value }) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
}

void StatCard::setValue(const QString& value)
{
    m_value->setText(value);
}

QString StatCard::value() const
{
    return m_value->text();
}
