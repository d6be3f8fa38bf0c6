#include "VeyruneDaysModal.h"

#include "Veyrune/Holidays/State/VeyruneDayText.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The header's gradient of the day's colour behind its symbol and titles.
class TintedHeader : public QWidget
{
public:
    TintedHeader(const QColor& accent, QWidget* parent)
        : QWidget(parent)
        , m_accent(accent)
    {
        setFixedHeight(140);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        QColor strong = m_accent;
        strong.setAlphaF(0.3f);
        QColor faint = m_accent;
        faint.setAlphaF(0.1f);
        gradient.setColorAt(0, strong);
        gradient.setColorAt(1, faint);
        painter.fillRect(rect(), gradient);
    }

private:
    QColor m_accent;
};

QWidget* factRow(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel(row);
    const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, row->palette());
    icon->setPixmap(Symbols::pixmap(symbol, QSize(16, 16), secondary, row->devicePixelRatioF()));
    auto* label = new QLabel(text, row);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    layout->addWidget(icon);
    layout->addWidget(label, 1);
    return row;
}

} // namespace

VeyruneDaysModal::VeyruneDaysModal(SpecialDays::Day day, UrlOpener& opener, QWidget* parent)
    : QDialog(parent)
    , m_day(day)
{
    const VeyruneDayText::Text text = VeyruneDayText::of(day);
    setObjectName(QStringLiteral("veyruneDaysModal"));
    setWindowTitle(QStringLiteral("Veyrune Days: ") + text.dayTitle);
    setAccessibleName(windowTitle());
    setFixedSize(500, 600);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(24, 16, 24, 16);
    footer->setSpacing(12);
    m_learnMore = new QPushButton(QStringLiteral("&Learn More"), this);
    m_learnMore->setObjectName(QStringLiteral("learnMore"));
    m_learnMore->setAutoDefault(false);
    const QUrl address = VeyruneDayText::learnMoreAddress();
    m_learnMore->setVisible(!address.isEmpty());
    connect(m_learnMore, &QPushButton::clicked, this, [&opener, address] { opener.open(address); });
    auto* proceed = new QPushButton(QStringLiteral("C&ontinue"), this);
    proceed->setObjectName(QStringLiteral("continue"));
    proceed->setDefault(true);
    ButtonLook::setFilled(*proceed, accent(day));
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    footer->addWidget(m_learnMore);
    footer->addStretch();
    footer->addWidget(proceed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(makeBody(), 1);
    layout->addWidget(Divider::line(this));
    layout->addLayout(footer);
    proceed->setFocus();
}

QColor VeyruneDaysModal::accent(SpecialDays::Day day)
{
    return ColorNames::colorFromName(
        day == SpecialDays::Day::Reflection ? QStringLiteral("purple") : QStringLiteral("pink"));
}

QWidget* VeyruneDaysModal::makeHeader()
{
    const VeyruneDayText::Text text = VeyruneDayText::of(m_day);
    auto* header = new TintedHeader(accent(m_day), this);
    auto* column = new QVBoxLayout(header);
    column->setSpacing(8);
    column->setAlignment(Qt::AlignCenter);
    const QColor background = palette().color(QPalette::Window);
    auto* symbol = new QLabel(header);
    symbol->setPixmap(Symbols::pixmap(text.symbol, QSize(50, 50),
        ReadableColor::against(accent(m_day), background, 3.0), devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(QStringLiteral("Veyrune Days"), header);
    TextStyle::setSize(*title, TextStyle::Size::Title2, QFont::Bold);
    title->setAlignment(Qt::AlignCenter);
    auto* day = new QLabel(text.dayTitle, header);
    day->setObjectName(QStringLiteral("dayTitle"));
    TextStyle::setSize(*day, TextStyle::Size::Headline, QFont::DemiBold);
    TextStyle::setColor(*day, TextStyle::Color::Secondary);
    day->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    column->addWidget(title);
    column->addWidget(day);
    return header;
}

QWidget* VeyruneDaysModal::makeBody()
{
    const VeyruneDayText::Text text = VeyruneDayText::of(m_day);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    auto* welcome = new QLabel(text.welcome, content);
    welcome->setObjectName(QStringLiteral("welcome"));
    welcome->setTextFormat(Qt::PlainText);
    welcome->setWordWrap(true);
    column->addWidget(welcome);
    column->addWidget(Divider::line(content));
    // The date and the equinox stand closer to each other than to the text above.
    auto* facts = new QVBoxLayout;
    facts->setSpacing(12);
    facts->addWidget(factRow(QStringLiteral("calendar"), text.dateLine, content));
    facts->addWidget(factRow(QStringLiteral("sun.horizon"), QStringLiteral("Spring Equinox"), content));
    column->addLayout(facts);
    column->addStretch();
    return ScrollPage::wrap(content, text.dayTitle, this);
}
