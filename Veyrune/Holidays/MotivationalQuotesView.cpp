#include "MotivationalQuotesView.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Holidays/State/QuoteService.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* centred(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QVBoxLayout* centredColumn(QWidget* owner, int spacing)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace

MotivationalQuotesView::MotivationalQuotesView(
    AppEnvironment& env, std::unique_ptr<QuoteService> service, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_service(service ? std::move(service) : std::make_unique<QuoteService>())
{
    setObjectName(QStringLiteral("motivationalQuotes"));
    setAccessibleName(QStringLiteral("Quote"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::DetailPane, this);
    background->setObjectName(QStringLiteral("detailBackground"));
    outer->addWidget(background);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    // Only the quote's own words stand in from the sides (makeCard).
    column->setContentsMargins(0, 32, 0, 32);
    column->setSpacing(32);
    column->addStretch(1);
    m_busy = new BusyRing(QStringLiteral("Loading a quote"), QColor(), BusyRing::LargeSide, content);
    m_busy->setObjectName(QStringLiteral("loadingQuote"));
    column->addWidget(m_busy, 0, Qt::AlignHCenter);
    m_card = makeCard(content);
    column->addWidget(m_card);
    m_error = makeError(content);
    column->addWidget(m_error);
    QLabel* hint = centred(
        QStringLiteral("Make a selection from the sidebar or create a new schedule entry to get started"),
        content);
    hint->setObjectName(QStringLiteral("hint"));
    TextStyle::setSize(*hint, TextStyle::Size::Subheadline);
    // The faintest ink that still reads at 4.5:1: the program has no fainter text colour.
    TextStyle::setColor(*hint, TextStyle::Color::Secondary);
    column->addWidget(hint);
    column->addStretch(1);

    QScrollArea* scroll
        = ScrollPage::wrap(content, QStringLiteral("Quote"), background, ScrollPage::Fill::SeeThrough);
    auto* onBackground = new QVBoxLayout(background);
    onBackground->setContentsMargins(0, 0, 0, 0);
    onBackground->addWidget(scroll);

    connect(m_service.get(), &QuoteService::changed, this, &MotivationalQuotesView::refresh);
    connect(&env.theme, &ThemeManager::themeChanged, this, &MotivationalQuotesView::applyAccent);
    applyAccent();
    refresh();
}

MotivationalQuotesView::~MotivationalQuotesView() = default;

QWidget* MotivationalQuotesView::makeCard(QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("quoteCard"));
    auto* column = centredColumn(card, 24);
    m_symbol = new QLabel(card);
    m_symbol->setAlignment(Qt::AlignCenter);
    m_quote = centred({}, card);
    m_quote->setObjectName(QStringLiteral("quoteText"));
    m_quote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TextStyle::setSize(*m_quote, TextStyle::Size::Title2, QFont::Medium);
    m_quote->setContentsMargins(48, 0, 48, 0);
    m_author = centred({}, card);
    m_author->setObjectName(QStringLiteral("quoteAuthor"));
    m_author->setFont(TextStyle::slanted(TextStyle::Size::Title3, m_author->font()));
    TextStyle::setColor(*m_author, TextStyle::Color::Secondary);
    m_newQuote = new QPushButton(QStringLiteral("&New Quote"), card);
    m_newQuote->setObjectName(QStringLiteral("newQuote"));
    TextStyle::setSize(*m_newQuote, TextStyle::Size::Subheadline, QFont::DemiBold);
    ButtonLook::setPadding(*m_newQuote, QMargins(20, 10, 20, 10));
    ButtonLook::setSymbolGap(*m_newQuote, 8);
    connect(m_newQuote, &QPushButton::clicked, m_service.get(), &QuoteService::fetchQuote);
    column->addWidget(m_symbol);
    column->addWidget(m_quote);
    column->addWidget(m_author);
    column->addWidget(m_newQuote, 0, Qt::AlignHCenter);
    return card;
}

QWidget* MotivationalQuotesView::makeError(QWidget* parent)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("quoteError"));
    auto* column = centredColumn(block, 16);
    auto* symbol = new QLabel(block);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(Symbols::pixmap(QStringLiteral("exclamationmark.triangle"), QSize(36, 36),
        TextStyle::color(TextStyle::Color::Secondary, palette()), devicePixelRatioF()));
    QLabel* message = centred(QuoteService::FailedText, block);
    message->setObjectName(QStringLiteral("errorText"));
    TextStyle::setColor(*message, TextStyle::Color::Secondary);
    auto* retry = new QPushButton(QStringLiteral("&Retry"), block);
    retry->setObjectName(QStringLiteral("retry"));
    connect(retry, &QPushButton::clicked, m_service.get(), &QuoteService::fetchQuote);
    column->addWidget(symbol);
    column->addWidget(message);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return block;
}

void MotivationalQuotesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_service->currentQuote() && !m_service->isLoading())
        m_service->fetchQuote();
}

void MotivationalQuotesView::refresh()
{
    const bool loading = m_service->isLoading();
    const auto& quote = m_service->currentQuote();
    m_busy->setVisible(loading);
    m_card->setVisible(!loading && quote.has_value());
    m_error->setVisible(!loading && !quote && m_service->error().has_value());
    if (quote) {
        m_quote->setText(u'"' + quote->content + u'"');
        m_author->setText(QStringLiteral("— ") + quote->author);
        m_card->setAccessibleDescription(m_quote->text() + u' ' + m_author->text());
    }
}

void MotivationalQuotesView::applyAccent()
{
    const QColor accent = VeyruneThemes::accentColor(m_env.theme.theme(), palette());
    const QColor background = VeyruneThemes::backgroundColor(m_env.theme.theme(), palette());
    QColor symbol = ReadableColor::against(accent, background, 3.0);
    symbol.setAlphaF(0.6f);
    m_symbol->setPixmap(
        Symbols::pixmap(QStringLiteral("quote.bubble.fill"), QSize(48, 48), symbol, devicePixelRatioF()));
    // Bordered and tinted with the theme's colour, as every tinted button is: its symbol in its words' ink.
    ButtonLook::setTinted(*m_newQuote, accent, background);
    m_newQuote->setIcon(
        Symbols::tinted(QStringLiteral("arrow.clockwise"), ButtonLook::tintOf(*m_newQuote).words));
}
