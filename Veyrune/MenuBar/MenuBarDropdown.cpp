#include "Veyrune/MenuBar/MenuBarDropdown.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeKindRules.h"

#include "Veyrune/App/TimerControl.h"
#include "Veyrune/MenuBar/State/MenuBarState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/KindSymbols.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int panelWidth = 340;
// The room between the card's edges and what it holds.
constexpr int cardMargin = 16;
// The space above and below an action area's content.
constexpr int actionMargin = 20;

// What the card was built to show: it is built again only when that changes.
void logCard(const QString& message)
{
    Log::line(u"[MenuBar]", Log::Marker::Diagnostics, message);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QLabel* label(const QString& text, TextStyle::Size size, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setTextFormat(Qt::PlainText);
    made->setWordWrap(true);
    made->setAlignment(Qt::AlignCenter);
    TextStyle::setSize(*made, size);
    return made;
}

// A full-width button, its words 12 points from its top and bottom.
QPushButton* wideButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setMinimumHeight(button->fontMetrics().height() + 24);
    return button;
}

// A full-width filled button with white text.
QPushButton* filledButton(const QString& text, const QColor& fill, QWidget* parent)
{
    QPushButton* button = wideButton(text, parent);
    ButtonLook::setFilled(*button, fill);
    return button;
}

// An action area's column: its content centred, 20 points below what is above it and above what follows.
QVBoxLayout* actionColumn(QWidget* area, int spacing)
{
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, actionMargin, 0, actionMargin);
    layout->setSpacing(spacing);
    return layout;
}

// A symbol drawn in the title-3 style: as tall as that style's line.
int titleThreeSymbol(const QFont& base)
{
    return QFontMetrics(TextStyle::font(TextStyle::Size::Title3, base)).height();
}

// The card's symbol of the item (a step's of its parent): the kind's own,
// but a map for an odyssey, where lists show the program's mark.
QString entityIcon(const CurrentEntity& entity)
{
    const bool marked = visitThemeRules(entity.kind, [](auto rules) { return rules.markedByProgram; });
    return marked ? QStringLiteral("map") : KindSymbols::of(entity.kind);
}

} // namespace

Prompter::Question MenuBarDropdown::noFitQuestion(qint64 minutes)
{
    return { QStringLiteral("No Tasks Fit"),
        QStringLiteral("No tasks fit in the available %1 minutes. Would you like to move a task anyway, or "
                       "split it around the constraint?")
            .arg(minutes),
        QString(),
        { { QStringLiteral("Move Next Task Anyway"), Prompter::ButtonRole::Accept },
            { QStringLiteral("Move Highest Priority"), Prompter::ButtonRole::Accept },
            { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject } } };
}

MenuBarDropdown::MenuBarDropdown(MenuBarState& state, Prompter& prompter, bool glass, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_prompter(prompter)
    , m_glass(glass)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("menuBarDropdown"));
    setAccessibleName(QStringLiteral("Current Item"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &MenuBarDropdown::refreshIfMoved);
    connect(&state, &MenuBarState::changed, this, &MenuBarDropdown::refreshIfMoved);
    rebuild();
}

QString MenuBarDropdown::errorText() const
{
    return m_error && !m_error->isHidden() ? m_error->text() : QString();
}

void MenuBarDropdown::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
    m_clock.start();
}

void MenuBarDropdown::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_clock.stop();
}

void MenuBarDropdown::refreshIfMoved()
{
    if (signature() != m_signature)
        return rebuild();
    if (m_workTime) {
        m_workTime->setText(m_state.formattedWorkTime());
        m_workTime->parentWidget()->setAccessibleDescription(m_workTime->text());
    }
}

MenuBarDropdown::Shown MenuBarDropdown::signature() const
{
    const std::optional<CurrentEntity> now = m_state.currentEntity();
    const bool running = now && m_state.isTimerRunningFor(*now);
    return { now, m_state.showingInlineConfirmation(), running };
}

void MenuBarDropdown::rebuild()
{
    m_signature = signature();
    m_shown = m_signature.entity;
    m_workTime = nullptr;
    m_error = nullptr;
    const bool focused = m_content && m_content->isAncestorOf(QApplication::focusWidget());
    if (m_content) {
        // Out of the tree at once, so nothing finds the old card; gone once the event loop turns.
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = m_shown ? card(*m_shown) : emptyState();
    m_content->setFixedWidth(panelWidth);
    m_layout->addWidget(m_content);
    m_content->show();
    adjustSize();
    if (focused)
        focusFirstControl();
}

void MenuBarDropdown::focusFirstControl()
{
    // The chain goes round the whole window in Tab's order; the card's part of it is the card's controls.
    for (QWidget* next = m_content->nextInFocusChain(); next != m_content; next = next->nextInFocusChain())
        if (m_content->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
            && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
}

QToolButton* MenuBarDropdown::circleButton(
    const QString& name, const QString& symbolName, const QColor& colour, int diameter, int symbolSize)
{
    auto* button = new QToolButton;
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setIcon(Symbols::tinted(symbolName, colour));
    button->setIconSize(QSize(symbolSize, symbolSize));
    button->setFixedSize(diameter, diameter);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    ButtonLook::setCard(*button, ButtonLook::Shape::capsule,
        m_glass ? ButtonLook::Surface::glass : ButtonLook::Surface::solid);
    return button;
}

QWidget* MenuBarDropdown::card(const CurrentEntity& entity)
{
    logCard(QStringLiteral("Rendering entity '%1' - hasTimeTracking: %2, isStep: %3")
                .arg(entity.title, flag(entity.hasTimeTracking), flag(entity.isStep)));
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("currentItemCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(cardMargin, cardMargin, cardMargin, cardMargin);
    layout->setSpacing(16);
    const QColor ink = palette().color(QPalette::WindowText);

    // The symbol and the title stand together in the middle of the row.
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addStretch();
    QLabel* symbol = Symbols::label(entityIcon(entity),
        TextStyle::color(TextStyle::Color::Secondary, palette()), titleThreeSymbol(font()), card);
    symbol->setObjectName(QStringLiteral("currentItemSymbol"));
    header->addWidget(symbol);
    auto* title = label(QString(), TextStyle::Size::Headline, card);
    title->setObjectName(QStringLiteral("currentItemTitle"));
    // As wide as its words where they fit in one line, else at most two lines
    // across what the row leaves it, a longer title cut with an ellipsis.
    const int room = panelWidth - 2 * cardMargin - 8 - symbol->sizeHint().width();
    title->setWordWrap(false);
    title->setText(TextStyle::wrappedLines(entity.title, title->font(), room, 2).join(u'\n'));
    title->setAccessibleName(entity.title);
    title->setMaximumWidth(room);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    auto* menu = new QHBoxLayout;
    menu->setSpacing(12);
    const struct
    {
        const char* name;
        const char* symbol;
        ItemSection section;
        const char* objectName;
    } sections[] = { { "Notes", "note.text", ItemSection::notes, "notesButton" },
        // Files and Time Tracking open the item's screen, where both are.
        { "Files", "folder.fill", ItemSection::details, "filesButton" },
        { "Time Tracking", "chart.line.uptrend.xyaxis", ItemSection::details, "statsButton" },
        { "Delete", "trash", ItemSection::deletion, "deleteButton" } };
    menu->addStretch();
    for (const auto& section : sections) {
        QToolButton* button = circleButton(QString::fromLatin1(section.name),
            QString::fromLatin1(section.symbol),
            section.section == ItemSection::deletion ? ThemeColors::fill(ThemeColors::Role::Alert, palette())
                                                     : ink,
            56, 28);
        button->setObjectName(QString::fromLatin1(section.objectName));
        connect(button, &QToolButton::clicked, this,
            [this, entity, at = section.section] { m_state.openEntityDetail(entity, at); });
        menu->addWidget(button);
    }
    menu->addStretch();
    layout->addLayout(menu);

    layout->addWidget(actionArea(entity));
    m_error = label(QString(), TextStyle::Size::Caption, card);
    m_error->setObjectName(QStringLiteral("dropdownError"));
    TextStyle::setColor(*m_error, TextStyle::Color::Error);
    m_error->hide();
    layout->addWidget(m_error);
    layout->addWidget(Divider::line(card));
    layout->addWidget(appRow(entity));
    return card;
}

QWidget* MenuBarDropdown::actionArea(const CurrentEntity& entity)
{
    if (m_state.showingInlineConfirmation()) {
        logCard(QStringLiteral("Showing inline confirmation"));
        return inlineConfirmation(entity);
    }
    if (entity.customDurationUnit) {
        logCard(QStringLiteral("Showing custom unit input (unit: %1)").arg(*entity.customDurationUnit));
        return customUnitInput(entity);
    }
    if (entity.hasTimeTracking) {
        logCard(QStringLiteral("Showing timer button (hasTimeTracking=true)"));
        return timerButton(entity);
    }
    logCard(QStringLiteral("Showing info message and complete button (hasTimeTracking=false)"));
    return notTracked(entity);
}

QWidget* MenuBarDropdown::timerButton(const CurrentEntity& entity)
{
    const bool running = m_state.isTimerRunningFor(entity);
    auto* area = new QWidget;
    QVBoxLayout* column = actionColumn(area, 0);
    const QString name = running ? QStringLiteral("Stop Timer") : QStringLiteral("Start Timer");
    auto* text = label(running ? m_state.formattedWorkTime() : QStringLiteral("Start Timer"),
        running ? TextStyle::Size::Title2 : TextStyle::Size::Caption, area);
    text->setObjectName(QStringLiteral("timerText"));
    if (running) {
        m_workTime = text;
        TextStyle::setSize(*text, TextStyle::Size::Title2, QFont::DemiBold);
        TextStyle::keepDigitsOfOneWidth(*text);
    } else {
        TextStyle::setColor(*text, TextStyle::Color::Secondary);
    }
    QToolButton* button = symbolButton(name,
        running ? QStringLiteral("stop.circle.fill") : QStringLiteral("play.circle.fill"),
        running ? ThemeColors::fill(ThemeColors::Role::Alert, palette())
                : ThemeColors::fill(ThemeColors::Role::Success, palette()),
        text, area);
    button->setObjectName(QStringLiteral("timerButton"));
    if (running)
        button->setAccessibleDescription(text->text());
    connect(button, &QToolButton::clicked, this, [this, entity] { m_state.toggleTimer(entity); });
    column->addWidget(button);
    return area;
}

// A 72-point symbol over its words, the two one button across the card: a
// press on the words is a press on the button.
QToolButton* MenuBarDropdown::symbolButton(
    const QString& name, const QString& symbolName, const QColor& hue, QLabel* words, QWidget* area)
{
    auto* button = new QToolButton(area);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* inside = new QVBoxLayout(button);
    inside->setContentsMargins(0, 20, 0, 20);
    inside->setSpacing(8);
    auto* symbol = new QLabel(button);
    symbol->setPixmap(Symbols::tinted(symbolName, ReadableColor::mark(hue, palette()))
                          .pixmap(QSize(72, 72), devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    words->setParent(button);
    for (QLabel* part : { symbol, words }) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(part);
    }
    button->setMinimumHeight(inside->sizeHint().height());
    return button;
}

QWidget* MenuBarDropdown::inlineConfirmation(const CurrentEntity& entity)
{
    auto* area = new QWidget;
    QVBoxLayout* layout = actionColumn(area, 16);
    layout->addWidget(label(QStringLiteral("Mark as Complete?"), TextStyle::Size::Headline, area));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The quiet answer: words on a grey patch beside the green "Complete".
    QPushButton* notYet = wideButton(QStringLiteral("Not Yet"), area);
    notYet->setObjectName(QStringLiteral("notYetButton"));
    ButtonLook::setCard(*notYet, ButtonLook::Shape::wide);
    ButtonLook::setCardWash(*notYet, 0.2);
    auto* complete = filledButton(
        QStringLiteral("Complete"), ThemeColors::fill(ThemeColors::Role::Success, palette()), area);
    complete->setObjectName(QStringLiteral("inlineCompleteButton"));
    row->addWidget(notYet, 1);
    row->addWidget(complete, 1);
    layout->addLayout(row);
    connect(notYet, &QPushButton::clicked, this, [this] { m_state.cancelInlineConfirmation(); });
    connect(complete, &QPushButton::clicked, this, [this, entity] {
        const Result<void> done = m_state.markComplete(entity);
        say(done ? QString() : done.error().message);
    });
    return area;
}

QWidget* MenuBarDropdown::customUnitInput(const CurrentEntity& entity)
{
    const QString unit = *entity.customDurationUnit;
    auto* area = new QWidget;
    QVBoxLayout* layout = actionColumn(area, 16);
    layout->addWidget(label(
        QStringLiteral("How many %1s would you like to log?").arg(unit), TextStyle::Size::Headline, area));
    auto* field = new QLineEdit(area);
    field->setObjectName(QStringLiteral("customUnitField"));
    field->setPlaceholderText(QStringLiteral("Number of %1s").arg(unit));
    field->setAccessibleName(QStringLiteral("Number of %1s").arg(unit));
    field->setFixedWidth(200);
    layout->addWidget(field, 0, Qt::AlignHCenter);
    auto* complete = filledButton(
        QStringLiteral("Complete"), ThemeColors::fill(ThemeColors::Role::Success, palette()), area);
    complete->setObjectName(QStringLiteral("customUnitCompleteButton"));
    complete->setEnabled(false);
    layout->addWidget(complete);
    connect(field, &QLineEdit::textChanged, complete,
        [complete](const QString& text) { complete->setEnabled(!text.isEmpty()); });
    const auto log = [this, entity, field] {
        if (field->text().isEmpty())
            return;
        const Result<void> logged = m_state.logCustomUnits(entity, field->text());
        say(logged ? QString() : logged.error().message);
    };
    connect(field, &QLineEdit::returnPressed, this, log);
    connect(complete, &QPushButton::clicked, this, log);
    return area;
}

QWidget* MenuBarDropdown::notTracked(const CurrentEntity& entity)
{
    const QString noun = MenuBarState::entityNoun(entity);
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* message = new QVBoxLayout;
    message->setSpacing(8);
    // 24 from the panel's sides, the card's margin included.
    message->setContentsMargins(24 - cardMargin, 12, 24 - cardMargin, 0);
    layout->addLayout(message);
    QLabel* info = Symbols::label(QStringLiteral("info.circle"),
        TextStyle::color(TextStyle::Color::Secondary, palette()), titleThreeSymbol(font()), area);
    info->setObjectName(QStringLiteral("notTrackedSymbol"));
    message->addWidget(info);
    QLabel* line
        = label(QStringLiteral("This %1 is not time tracked.").arg(noun), TextStyle::Size::Caption, area);
    TextStyle::setColor(*line, TextStyle::Color::Secondary);
    message->addWidget(line);
    // Secondary rather than a fainter tertiary ink: caption-2 words that faint fail the contrast rule.
    QLabel* hint = label(QStringLiteral("You can set this in the %1's detail screen.").arg(noun),
        TextStyle::Size::Caption2, area);
    TextStyle::setColor(*hint, TextStyle::Color::Secondary);
    message->addWidget(hint);
    // The green check over its words in the caption size, as the timer's button shows "Start Timer".
    auto* markArea = new QWidget(area);
    QVBoxLayout* mark = actionColumn(markArea, 0);
    QLabel* words = label(QStringLiteral("Mark as Complete"), TextStyle::Size::Caption, markArea);
    words->setObjectName(QStringLiteral("markCompleteText"));
    TextStyle::setColor(*words, TextStyle::Color::Secondary);
    QToolButton* complete
        = symbolButton(QStringLiteral("Mark as Complete"), QStringLiteral("checkmark.circle.fill"),
            ThemeColors::fill(ThemeColors::Role::Success, palette()), words, markArea);
    complete->setObjectName(QStringLiteral("markCompleteButton"));
    mark->addWidget(complete);
    layout->addWidget(markArea);
    connect(complete, &QToolButton::clicked, this, [this, entity] {
        const Result<void> done = m_state.markComplete(entity);
        say(done ? QString() : done.error().message);
    });
    return area;
}

QWidget* MenuBarDropdown::appRow(const std::optional<CurrentEntity>& entity)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    const QColor ink = palette().color(QPalette::WindowText);
    QToolButton* show
        = circleButton(QStringLiteral("Show Veyrune"), QStringLiteral("veyrunesymbol"), ink, 44, 28);
    show->setObjectName(QStringLiteral("showVeyruneButton"));
    connect(show, &QToolButton::clicked, this, &MenuBarDropdown::showMainWindowRequested);
    layout->addWidget(show);
    layout->addStretch();
    if (entity) {
        QToolButton* edit
            = circleButton(MenuBarState::editName(*entity), QStringLiteral("pencil"), ink, 44, 18);
        edit->setObjectName(QStringLiteral("editButton"));
        connect(edit, &QToolButton::clicked, this,
            [this, current = *entity] { m_state.openEntityDetail(current, ItemSection::details); });
        layout->addWidget(edit);
        layout->addStretch();
    }
    QToolButton* quit = circleButton(QStringLiteral("Quit Veyrune"), QStringLiteral("power"),
        ThemeColors::fill(ThemeColors::Role::Alert, palette()), 44, 18);
    quit->setObjectName(QStringLiteral("quitVeyruneButton"));
    connect(quit, &QToolButton::clicked, this, &MenuBarDropdown::quitRequested);
    layout->addWidget(quit);
    return row;
}

QWidget* MenuBarDropdown::emptyState()
{
    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("nothingScheduled"));
    auto* layout = new QVBoxLayout(empty);
    // 20 above the symbol: the popup has no title bar, and its edge would touch it.
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(Symbols::label(QStringLiteral("calendar.badge.clock"),
        TextStyle::color(TextStyle::Color::Secondary, palette()), 48, empty));
    layout->addWidget(
        label(QStringLiteral("You have nothing scheduled right now"), TextStyle::Size::Headline, empty));
    QPushButton* productive = filledButton(
        QStringLiteral("Make Me Productive"), ColorNames::colorFromName(QStringLiteral("blue")), empty);
    productive->setObjectName(QStringLiteral("makeMeProductiveButton"));
    connect(productive, &QPushButton::clicked, this, [this] { makeMeProductive(); });
    layout->addWidget(productive);
    m_error = label(QString(), TextStyle::Size::Caption, empty);
    m_error->setObjectName(QStringLiteral("dropdownError"));
    TextStyle::setColor(*m_error, TextStyle::Color::Error);
    m_error->hide();
    layout->addWidget(m_error);
    layout->addWidget(Divider::line(empty));
    layout->addWidget(appRow(std::nullopt));
    return empty;
}

void MenuBarDropdown::say(const QString& error)
{
    Q_ASSERT(m_error);
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    adjustSize();
}

QCoro::Task<void> MenuBarDropdown::makeMeProductive()
{
    QPointer<MenuBarDropdown> self(this);
    ProductiveState& productive = m_state.productive();
    const ProductiveState::Answer result = productive.makeMeProductive();
    switch (result.outcome) {
    case ProductiveState::Answer::Outcome::moved:
        co_return;
    case ProductiveState::Answer::Outcome::failed:
        say(result.error);
        co_return;
    case ProductiveState::Answer::Outcome::nothingPlanned:
        say(QStringLiteral("Nothing is planned for later today or after: there is no task or goal to move."));
        co_return;
    case ProductiveState::Answer::Outcome::noFit:
        break;
    }
    const int answer = co_await m_prompter.choose(this, noFitQuestion(productive.noFitAvailableMinutes()));
    if (!self)
        co_return;
    Result<void> moved;
    if (answer == 0)
        moved = productive.moveNextAnyway();
    else if (answer == 1)
        moved = productive.moveHighestPriority();
    else
        productive.cancelNoFit();
    if (!moved && self)
        say(moved.error().message);
}
