#include "PromptCard.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* symbolLabel(const QString& symbol, const QColor& color, int size, QWidget* parent)
{
    QLabel* label = Symbols::label(symbol, color, size, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// One answer: a button whose whole face is the card, edged in the accent.
QPushButton* optionCard(
    const PromptCard::Option& option, const QColor& accent, PromptCard::AnswerEdges edges, QWidget* parent)
{
    const QPalette around = QApplication::palette();
    const QColor window = around.color(QPalette::Window);
    auto* card = new QPushButton(parent);
    card->setObjectName(QStringLiteral("promptOption"));
    card->setAccessibleName(option.title);
    card->setAccessibleDescription(option.description);
    card->setAutoDefault(false);
    ButtonLook::setCard(*card);
    if (edges == PromptCard::AnswerEdges::inAccent)
        ButtonLook::setCardEdge(*card, accent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(symbolLabel(option.symbol,
        ReadableColor::against(ColorNames::colorFromName(option.colorName), window, 3.0), 16, card));
    auto* title = new QLabel(option.title, card);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setWordWrap(true);
    TextStyle::setSize(*title, TextStyle::Size::Body, QFont::DemiBold);
    top->addWidget(title, 1);
    top->addWidget(symbolLabel(QStringLiteral("arrow.right.circle"),
        TextStyle::color(TextStyle::Color::Secondary, around), 14, card));
    column->addLayout(top);
    auto* description = new QLabel(option.description, card);
    description->setAttribute(Qt::WA_TransparentForMouseEvents);
    description->setWordWrap(true);
    TextStyle::setSize(*description, TextStyle::Size::Caption);
    TextStyle::setColor(*description, TextStyle::Color::Secondary);
    column->addWidget(description);
    card->setMinimumHeight(column->sizeHint().height());
    QObject::connect(card, &QPushButton::clicked, card, option.choose);
    return card;
}

} // namespace

PromptCard::PromptCard(const QString& symbol, const QString& question, const QColor& accent,
    const QList<Option>& options, std::function<void()> dismiss, QWidget* parent, AnswerEdges edges)
    : CardFrame(Surface::tinted, parent)
{
    setObjectName(QStringLiteral("promptCard"));
    setAccessibleName(question);
    setHue(accent);
    const QColor window = QApplication::palette().color(QPalette::Window);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->addWidget(symbolLabel(symbol, ReadableColor::against(accent, window, 3.0), 14, this));
    auto* words = new QLabel(question, this);
    TextStyle::setSize(*words, TextStyle::Size::Subheadline, QFont::Medium);
    header->addWidget(words);
    header->addStretch();
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("promptClose"));
    close->setIcon(Symbols::tinted(QStringLiteral("xmark.circle.fill"),
        TextStyle::color(TextStyle::Color::Secondary, QApplication::palette())));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close question"));
    connect(close, &QToolButton::clicked, this, std::move(dismiss));
    header->addWidget(close);
    column->addLayout(header);
    for (const Option& option : options)
        column->addWidget(optionCard(option, accent, edges, this));
}

PromptCard* PromptCard::tracking(const QColor& accent, const std::function<void(TrackingChoice)>& answer,
    std::function<void()> dismiss, QWidget* parent, AnswerEdges edges)
{
    return new PromptCard(QStringLiteral("questionmark.circle.fill"),
        QStringLiteral("How would you like to track this?"), accent,
        { { QStringLiteral("trophy.fill"), QStringLiteral("yellow"), QStringLiteral("Goal (Daily Task)"),
              QStringLiteral("Track completion each day. Resets daily with repeating instances."),
              [answer] { answer(TrackingChoice::goal); } },
            { QStringLiteral("repeat.circle.fill"), QStringLiteral("green"),
                QStringLiteral("Habit (Long-term Tracking)"),
                QStringLiteral("Track streaks, cumulative progress, and trends over time."),
                [answer] { answer(TrackingChoice::habit); } } },
        std::move(dismiss), parent, edges);
}
