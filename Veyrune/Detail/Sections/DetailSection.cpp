#include "DetailSection.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

DetailSection::DetailSection(const SectionInfo& info, QWidget* parent)
    : QWidget(parent)
    , m_key(info.key)
{
    const QString& title = info.title;
    setObjectName(m_key.widgetName(u"Section"));
    setAccessibleName(title);
    setAttribute(Qt::WA_StyledBackground, false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(SectionLook::CardPaddingH, SectionLook::CardPaddingV, SectionLook::CardPaddingH,
        SectionLook::CardPaddingV);
    outer->setSpacing(10);

    // The header's label (its symbol 8 before its title) stands 12 from
    // whatever the card puts beside it: a switch, a chip, a button.
    m_header = new QHBoxLayout;
    m_header->setSpacing(12);
    m_label = new QHBoxLayout;
    m_label->setSpacing(8);
    if (Symbols::exists(info.icon)) {
        m_symbol = info.icon;
        m_symbolLabel = new QLabel(this);
        m_symbolLabel->setObjectName(QStringLiteral("sectionSymbol"));
        drawSymbol();
        m_label->addWidget(m_symbolLabel);
    }
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*m_title, TextStyle::Size::Headline);
    m_label->addWidget(m_title);
    m_header->addLayout(m_label);
    m_header->addStretch(1);
    outer->addLayout(m_header);

    m_body = new QVBoxLayout;
    m_body->setSpacing(8);
    outer->addLayout(m_body);

    m_message = SectionLook::captionLabel(QString(), this);
    m_message->setObjectName(QStringLiteral("sectionMessage"));
    m_message->setForegroundRole(QPalette::NoRole);
    SectionLook::setTextColor(*m_message, SectionLook::named(QStringLiteral("red")));
    m_message->hide();
    outer->addWidget(m_message);
}

void DetailSection::setLabelSpacing(int spacing)
{
    m_label->setSpacing(spacing);
}

void DetailSection::placeBesideTitle(QLayout* content, int gap)
{
    // Before the header's stretch, which holds the free room at the end of the line.
    content->setContentsMargins(gap - m_header->spacing(), 0, 0, 0);
    m_header->insertLayout(m_header->count() - 1, content);
}

void DetailSection::hideTitle()
{
    m_title->hide();
    if (m_symbolLabel)
        m_symbolLabel->hide();
}

void DetailSection::setSymbolColor(const QColor& color)
{
    m_symbolColor = color;
    if (m_symbolLabel)
        drawSymbol();
}

void DetailSection::drawSymbol()
{
    m_symbolLabel->setPixmap(Symbols::pixmap(m_symbol, QSize(16, 16),
        m_symbolColor.value_or(palette().color(QPalette::WindowText)), devicePixelRatioF()));
}

void DetailSection::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && m_symbolLabel)
        drawSymbol();
    QWidget::changeEvent(event);
}

void DetailSection::addHeaderRule()
{
    m_body->addWidget(Divider::line(this));
}

void DetailSection::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
    m_body->setSpacing(spacing);
}

void DetailSection::setPadding(int padding)
{
    layout()->setContentsMargins(padding, padding, padding, padding);
}

void DetailSection::showMessage(const std::optional<QString>& message)
{
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
}

// The card is the base colour at 82 % (the translucent stand-in for the thin
// material) with an edge of the text colour at 10 %. Neither a white edge nor
// a white wash at 6 % is drawn: on the light scheme's pale base both vanish,
// and the card would lose its outline there; the text colour's edge shows on
// both schemes and on every theme's background.
void DetailSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor fill = palette().color(QPalette::Base);
    fill.setAlphaF(0.82f);
    CardFace { fill, SectionLook::textTinted(*this, 0.10), SectionLook::CardRadius }.paint(painter, rect());
}
