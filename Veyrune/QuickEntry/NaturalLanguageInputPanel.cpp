#include "NaturalLanguageInputPanel.h"

#include "ExamplesPanel.h"
#include "PromptCard.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/Chromeless.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ExamplesMotionMs = 350;

QToolButton* iconButton(const QString& name, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(18, 18));
    return button;
}

// The sentence field's box: the theme's surface faint over the page, edged in
// the accent, deepened until the edge stands out at 3:1 so the field is seen;
// the focus ring takes the edge's place while the field has the focus.
class SentenceBox : public QWidget
{
public:
    SentenceBox(QPlainTextEdit& field, ThemeManager& theme, QWidget* parent)
        : QWidget(parent)
        , m_field(field)
        , m_theme(theme)
    {
        auto* inside = new QVBoxLayout(this);
        inside->setContentsMargins(Inset, Inset, Inset, Inset);
        field.setParent(this);
        field.setFrameShape(QFrame::NoFrame);
        Chromeless::apply(field);
        inside->addWidget(&field);
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& page = palette();
        const QColor fill = ReadableColor::blend(
            page.color(QPalette::Window), VeyruneThemes::backgroundColor(m_theme.theme(), page), 0.3);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(shape, Radius, Radius);
        if (m_field.hasFocus()) {
            VeyruneStyle::paintFieldEdge(painter, rect(), Radius, page, true);
            return;
        }
        const QColor accent = VeyruneThemes::accentColor(m_theme.theme(), page);
        painter.setPen(QPen(CardFrame::edgeInHue(page, fill, accent), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape, Radius, Radius);
    }

private:
    static constexpr int Inset = 10;
    static constexpr qreal Radius = 8;

    QPlainTextEdit& m_field;
    ThemeManager& m_theme;
};

} // namespace

// The examples list comes up from the panel's bottom edge: this holder is
// `share` of the list's height tall and keeps the list against its bottom,
// so the list's top rises into view as the holder grows.
class NaturalLanguageInputPanel::RisingHolder : public QWidget
{
public:
    RisingHolder(QWidget& content, QWidget* parent)
        : QWidget(parent)
        , m_content(content)
    {
        content.setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    qreal share() const { return m_share; }

    void setShare(qreal share)
    {
        m_share = share;
        updateGeometry();
        placeContent();
    }

    QSize sizeHint() const override
    {
        return { m_content.sizeHint().width(), int(std::lround(fullHeight() * m_share)) };
    }

    QSize minimumSizeHint() const override { return { 0, sizeHint().height() }; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeContent();
    }

private:
    int fullHeight() const
    {
        return std::clamp(
            m_content.sizeHint().height(), m_content.minimumHeight(), m_content.maximumHeight());
    }

    void placeContent() { m_content.setGeometry(0, height() - fullHeight(), width(), fullHeight()); }

    QWidget& m_content;
    qreal m_share = 0;
};

NaturalLanguageInputPanel::NaturalLanguageInputPanel(
    QuickEntryState::Create create, ThemeManager& theme, QWidget* parent)
    : QFrame(parent)
    , m_state(std::move(create))
    , m_theme(theme)
{
    setObjectName(QStringLiteral("naturalLanguagePanel"));
    setAccessibleName(QStringLiteral("Describe your schedule"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* input = new QWidget(this);
    auto* rows = new QVBoxLayout(input);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(12);
    rows->addWidget(makeHeader());

    m_field = new CappedTextView(input);
    m_field->setObjectName(QStringLiteral("sentenceField"));
    m_field->setAccessibleName(QStringLiteral("Sentence"));
    m_field->setPlaceholderText(QStringLiteral("e.g., Morning workout for 30 minutes every weekday"));
    m_field->setTabChangesFocus(true);
    const int line = m_field->fontMetrics().lineSpacing();
    const int margins = 2 * int(m_field->document()->documentMargin());
    m_field->setMinimumHeight(3 * line + margins);
    m_field->setMaximumHeight(5 * line + margins);
    m_field->installEventFilter(this);
    connect(m_field, &QPlainTextEdit::textChanged, this,
        [this] { m_state.setInputText(m_field->toPlainText()); });
    rows->addWidget(new SentenceBox(*m_field, theme, input));
    // The sentence becomes the new item's title.
    rows->addWidget(&TextCap::hold(*m_field, QLatin1StringView("title")).note());

    m_error = new QLabel(input);
    m_error->setObjectName(QStringLiteral("parseError"));
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*m_error, TextStyle::Size::Caption);
    TextStyle::setColor(*m_error, TextStyle::Color::Error);
    rows->addWidget(m_error);
    m_prompts = new QVBoxLayout;
    m_prompts->setSpacing(12);
    rows->addLayout(m_prompts);
    rows->addWidget(makeButtons());
    column->addWidget(input);

    m_examples = new ExamplesPanel(this);
    connect(m_examples, &ExamplesPanel::exampleSelected, &m_state, &QuickEntryState::selectExample);
    m_examplesHolder = new RisingHolder(*m_examples, this);
    m_examplesHolder->hide();
    m_examplesFade = new QGraphicsOpacityEffect(m_examplesHolder);
    m_examplesFade->setEnabled(false);
    m_examplesHolder->setGraphicsEffect(m_examplesFade);
    column->addWidget(m_examplesHolder);
    // The list fades as it rises and as it sinks again.
    m_examplesMotion = new QVariantAnimation(this);
    m_examplesMotion->setObjectName(QStringLiteral("examplesMotion"));
    m_examplesMotion->setDuration(ExamplesMotionMs);
    m_examplesMotion->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_examplesMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& share) {
        m_examplesHolder->setShare(share.toReal());
        m_examplesFade->setOpacity(share.toReal());
    });
    connect(m_examplesMotion, &QVariantAnimation::finished, this, [this] {
        m_examplesFade->setEnabled(false);
        m_examplesHolder->setVisible(m_examplesShown);
    });

    connect(&m_state, &QuickEntryState::changed, this, &NaturalLanguageInputPanel::showState);
    connect(&m_state, &QuickEntryState::finished, this, &NaturalLanguageInputPanel::closeRequested);
    showState();
    m_field->setFocus();
}

QWidget* NaturalLanguageInputPanel::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Describe your schedule"), header);
    TextStyle::setSize(*title, TextStyle::Size::Headline);
    row->addWidget(title);
    row->addStretch();
    m_examplesButton = iconButton(QStringLiteral("showExamples"), QStringLiteral("Show examples"), header);
    m_examplesButton->setCheckable(true);
    connect(m_examplesButton, &QToolButton::clicked, &m_state, &QuickEntryState::toggleExamples);
    auto* close = iconButton(QStringLiteral("closeQuickEntry"), QStringLiteral("Close"), header);
    close->setIcon(Symbols::tinted(QStringLiteral("xmark.circle.fill"),
        TextStyle::color(TextStyle::Color::Secondary, QApplication::palette())));
    connect(close, &QToolButton::clicked, this, &NaturalLanguageInputPanel::closeRequested);
    row->addWidget(m_examplesButton);
    row->addWidget(close);
    return header;
}

QWidget* NaturalLanguageInputPanel::makeButtons()
{
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    m_clear = new QPushButton(QStringLiteral("C&lear"), buttons);
    m_clear->setObjectName(QStringLiteral("clearSentence"));
    m_clear->setAutoDefault(false);
    connect(m_clear, &QPushButton::clicked, &m_state, &QuickEntryState::clear);
    m_create = new QPushButton(QStringLiteral("C&reate"), buttons);
    m_create->setObjectName(QStringLiteral("createFromSentence"));
    m_create->setAutoDefault(false);
    ButtonLook::setFilled(*m_create, accent());
    connect(m_create, &QPushButton::clicked, &m_state, &QuickEntryState::submit);
    row->addWidget(m_clear);
    row->addWidget(m_create);
    return buttons;
}

QColor NaturalLanguageInputPanel::accent() const
{
    return VeyruneThemes::accentColor(m_theme.theme(), QApplication::palette());
}

void NaturalLanguageInputPanel::showState()
{
    if (m_field->toPlainText() != m_state.inputText()) {
        const QSignalBlocker quiet(m_field);
        m_field->setPlainText(m_state.inputText());
        m_field->moveCursor(QTextCursor::End);
    }
    m_error->setText(m_state.parseError().value_or(QString()));
    m_error->setVisible(m_state.parseError().has_value());
    m_clear->setEnabled(m_state.canClear());
    m_create->setEnabled(m_state.canCreate());
    m_examplesButton->setChecked(m_state.showsExamples());
    // While on, the bulb is lit on the pressed button's darker (in dark: lighter) patch, not on the page.
    const QPalette& around = QApplication::palette();
    const QColor pressed
        = ReadableColor::blend(around.color(QPalette::Window), around.color(QPalette::WindowText), 0.25);
    m_examplesButton->setIcon(Symbols::tinted(QStringLiteral("lightbulb.fill"),
        m_state.showsExamples() ? ReadableColor::against(accent(), pressed, 3.0)
                                : TextStyle::color(TextStyle::Color::Secondary, QApplication::palette())));
    showExamples(m_state.showsExamples());
    showPrompts();
}

void NaturalLanguageInputPanel::showExamples(bool shown)
{
    if (shown == m_examplesShown)
        return;
    m_examplesShown = shown;
    m_examplesMotion->stop();
    const qreal target = shown ? 1 : 0;
    // A panel not on screen yet shows the list as it will stand.
    if (!isVisible()) {
        m_examplesHolder->setShare(target);
        m_examplesFade->setEnabled(false);
        m_examplesHolder->setVisible(shown);
        return;
    }
    m_examplesHolder->show();
    m_examplesFade->setOpacity(m_examplesHolder->share());
    m_examplesFade->setEnabled(true);
    m_examplesMotion->setStartValue(m_examplesHolder->share());
    m_examplesMotion->setEndValue(target);
    m_examplesMotion->start();
}

void NaturalLanguageInputPanel::showPrompts()
{
    const bool tracking = m_state.trackingQuestion().has_value();
    const bool date = m_state.dateQuestion().has_value();
    if (tracking != (m_trackingCard != nullptr)) {
        // The answer that hides the card may still be running in one of its buttons.
        if (m_trackingCard) {
            m_trackingCard->hide();
            m_trackingCard->deleteLater();
        }
        m_trackingCard = nullptr;
        if (tracking) {
            m_trackingCard = PromptCard::tracking(
                accent(), [this](TrackingChoice choice) { m_state.answerTracking(choice); },
                [this] { m_state.dismissTracking(); }, this);
            m_trackingCard->setObjectName(QStringLiteral("trackingPrompt"));
            m_prompts->insertWidget(0, m_trackingCard);
        }
    }
    if (date != (m_dateCard != nullptr)) {
        // The answer that hides the card may still be running in one of its buttons.
        if (m_dateCard) {
            m_dateCard->hide();
            m_dateCard->deleteLater();
        }
        m_dateCard = nullptr;
        if (date) {
            // Read when the card is drawn; the answer tests the time again when it is chosen.
            const bool past = EntryPrompts::isSpecifiedTimePast(*m_state.dateQuestion(), Clock::now());
            m_dateCard = new PromptCard(
                QStringLiteral("calendar.circle.fill"), QStringLiteral("When should this be scheduled?"),
                accent(),
                { { QStringLiteral("calendar.badge.clock"), QStringLiteral("blue"),
                      past ? QStringLiteral("Tomorrow") : QStringLiteral("Today"),
                      past ? QStringLiteral("Schedule for tomorrow at the specified time")
                           : QStringLiteral("Schedule for today at the specified time"),
                      [this] { m_state.answerDate(DateChoice::today, Clock::now()); } },
                    { QStringLiteral("repeat.circle.fill"), QStringLiteral("green"),
                        QStringLiteral("Every Day"), QStringLiteral("Repeat daily at the specified time"),
                        [this] { m_state.answerDate(DateChoice::everyday, Clock::now()); } },
                    { QStringLiteral("calendar.badge.plus"), QStringLiteral("orange"),
                        QStringLiteral("Every Weekday"),
                        QStringLiteral("Repeat Monday through Friday at the specified time"),
                        [this] { m_state.answerDate(DateChoice::weekdays, Clock::now()); } } },
                [this] { m_state.dismissDate(); }, this);
            m_dateCard->setObjectName(QStringLiteral("datePrompt"));
            m_prompts->addWidget(m_dateCard);
        }
    }
}

bool NaturalLanguageInputPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Return submits, as in a one-line field; Shift+Return still starts a new line.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & Qt::ShiftModifier)) {
            m_state.submit();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void NaturalLanguageInputPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The accent hairline along the top edge sets the panel off from what it slides over.
    QPainter painter(this);
    painter.setPen(ReadableColor::blend(palette().color(QPalette::Window), accent(), 0.3));
    painter.drawLine(0, 0, width(), 0);
}
