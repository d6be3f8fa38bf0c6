#include "EmptyState.h"

#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyState::EmptyState(QWidget* parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this))
    , m_title(new QLabel(this))
    , m_description(new QLabel(this))
{
    setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    for (QLabel* label : { m_symbol, m_title, m_description }) {
        label->setAlignment(Qt::AlignHCenter);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    m_title->setObjectName(QStringLiteral("emptyTitle"));
    m_description->setObjectName(QStringLiteral("emptyDescription"));
    TextStyle::setSize(*m_title, TextStyle::Size::Headline, QFont::DemiBold);
    TextStyle::setColor(*m_description, TextStyle::Color::Secondary);
    layout->addStretch(2);
}

void EmptyState::show(const QString& symbol, const QString& title, const QString& description)
{
    m_symbol->setPixmap(Symbols::pixmap(symbol, QSize(40, 40),
        TextStyle::color(TextStyle::Color::Secondary, palette()), devicePixelRatioF()));
    m_title->setText(title);
    m_description->setText(description);
    setAccessibleName(title);
    setAccessibleDescription(description);
}

QString EmptyState::title() const
{
    return m_title->text();
}
