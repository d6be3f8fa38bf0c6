#include "QuickCreateSheet.h"

#include "ExampleRow.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"
#include "Veyrune/QuickEntry/PromptCard.h"
#include "Veyrune/Scheduling/Language/ExampleSentences.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/ChipFlowLayout.h"
#include "Veyrune/Theme/DateTimeMenuField.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusGlow.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/DateQuickPicks.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* rowLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    label->setBuddy(buddy);
    return label;
}

// A label, a stretch, then the controls at the trailing edge.
QWidget* trailingRow(QLabel* label, const QList<QWidget*>& controls, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addStretch(1);
    for (QWidget* control : controls)
        layout->addWidget(control);
    return row;
}

QComboBox* numberMenu(int from, int to, const QString& suffix, const QString& name, QWidget* parent)
{
    auto* menu = new QComboBox(parent);
    menu->setObjectName(name);
    for (int value = from; value <= to; ++value)
        menu->addItem(QString::number(value) + suffix, value);
    return menu;
}

// A value a reading found beyond the menu's entries (90 minutes) joins the
// menu in its place, so the form shows what Create will store.
void showValue(QComboBox& menu, qint64 value)
{
    const QVariant data = QVariant::fromValue(int(value));
    if (menu.findData(data) < 0) {
        int at = 0;
        while (at < menu.count() && menu.itemData(at).toInt() < value)
            ++at;
        menu.insertItem(at, QString::number(value), data);
    }
    menu.setCurrentIndex(menu.findData(data));
}

// The cards of the details: a quiet raised panel.
QFrame* card(const QString& name, QWidget* parent)
{
    auto* frame = new CardFrame(CardFrame::Surface::raised, parent);
    frame->setObjectName(name);
    return frame;
}

// "Cancel", and "Create" once there is a title: a faint capsule of the
// text's ink, or the translucent glass with its hairline where glass is on.
FocusAwareButtonStyle controlLook(const QPalette& palette, bool glass)
{
    FocusAwareButtonStyle look;
    QColor fill = glass ? CardFrame::raisedFill(palette) : palette.color(QPalette::WindowText);
    fill.setAlphaF(glass ? CardFrame::GlassOpacity : 0.06f);
    look.focusedBackground = look.unfocusedBackground = fill;
    look.focusedForeground = look.unfocusedForeground = palette.color(QPalette::WindowText);
    if (glass)
        look.edge = CardFrame::edgeAround(palette, fill);
    return look;
}

// "Create" while the title is empty: a grey capsule, its word in the secondary ink.
FocusAwareButtonStyle untitledLook(const QPalette& palette)
{
    FocusAwareButtonStyle look;
    QColor grey = ColorNames::colorFromName(QStringLiteral("gray"));
    grey.setAlphaF(0.3f);
    look.focusedBackground = look.unfocusedBackground = grey;
    look.focusedForeground = look.unfocusedForeground
        = TextStyle::color(TextStyle::Color::Secondary, palette);
    return look;
}

QPushButton* quietButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    return button;
}

} // namespace

QuickCreateSheet::QuickCreateSheet(
    ModelContext& context, ThemeManager& theme, const QDateTime& start, bool liquidGlass, QWidget* parent)
    : QDialog(parent)
    , m_theme(theme)
    , m_liquidGlass(liquidGlass)
    , m_state(new QuickCreateState(context, start, this))
{
    setObjectName(QStringLiteral("quickCreateSheet"));
    setWindowTitle(QStringLiteral("Quick Create"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(500, 400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* header = buildHeader();
    layout->addWidget(header);
    layout->addWidget(Divider::line(this));
    QScrollArea* scroll = ScrollPage::wrap(buildForm(), QStringLiteral("Details"), this);
    scroll->setObjectName(QStringLiteral("quickCreateForm"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);
    layout->addWidget(Divider::line(this));

    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    m_failure = new QLabel(footer);
    m_failure->setObjectName(QStringLiteral("saveFailure"));
    m_failure->setWordWrap(true);
    m_failure->setTextFormat(Qt::PlainText);
    TextStyle::setColor(*m_failure, TextStyle::Color::Error);
    m_failure->hide();
    m_create = new FocusAwareButton(QStringLiteral("Create"), untitledLook(palette()), footer);
    m_create->setObjectName(QStringLiteral("createButton"));
    m_create->setAccessibleName(QStringLiteral("Create"));
    m_create->setPadding(16, 8);
    connect(m_create, &QAbstractButton::clicked, this, &QDialog::accept);
    footerRow->addWidget(m_failure, 1);
    footerRow->addStretch();
    footerRow->addWidget(m_create);
    layout->addWidget(footer);

    // Made last, so Tab reaches it after Create.
    auto* cancel
        = new FocusAwareButton(QStringLiteral("Cancel"), controlLook(palette(), m_liquidGlass), header);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cancel->setPadding(16, 8);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    header->layout()->addWidget(cancel);

    connect(m_state, &QuickCreateState::changed, this, &QuickCreateSheet::display);
    display();
    resize(520, 640);
    m_title->setFocus();
}

QuickCreateSheet::~QuickCreateSheet() = default;

QWidget* QuickCreateSheet::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    auto* title = new QLabel(QStringLiteral("Quick Create"), header);
    TextStyle::setSize(*title, TextStyle::Size::Headline);
    row->addWidget(title);
    row->addStretch(1);
    return header;
}

QWidget* QuickCreateSheet::buildForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setSpacing(12);
    column->addWidget(buildTypeRow(form));
    column->addSpacing(8);

    auto* examplesButton = quietButton(QStringLiteral("&Examples"), QStringLiteral("examplesButton"), form);
    // Quiet beside the heading: caption words and bulb in the secondary ink.
    TextStyle::setSize(*examplesButton, TextStyle::Size::Caption);
    TextStyle::setColor(*examplesButton, TextStyle::Color::Secondary);
    examplesButton->setIcon(Symbols::tinted(
        QStringLiteral("lightbulb.fill"), TextStyle::color(TextStyle::Color::Secondary, palette())));
    examplesButton->setFlat(false);
    ButtonLook::setCard(*examplesButton, ButtonLook::Shape::capsule);
    // A small capsule round its caption: 4 points above and below the words, and its edge.
    examplesButton->setFixedHeight(examplesButton->fontMetrics().height() + 2 * 4 + 2);
    connect(examplesButton, &QPushButton::clicked, m_state, &QuickCreateState::toggleExamples);
    column->addWidget(
        trailingRow(rowLabel(QStringLiteral("Details"), nullptr, form), { examplesButton }, form));

    auto* titlePill = new FocusPill(m_theme, std::nullopt, form);
    m_title = new UnstyledTextField(QStringLiteral("Title"), titlePill);
    m_title->setObjectName(QStringLiteral("quickTitle"));
    m_title->setAccessibleName(QStringLiteral("Title"));
    titlePill->setObjectName(QStringLiteral("quickTitlePill"));
    titlePill->setContent(m_title);
    // Clear at rest: the title is its edge alone until the focus effect darkens it.
    titlePill->setClearAtRest();
    titlePill->setMinimumHeight(36);
    column->addWidget(titlePill);
    column->addWidget(&TextCap::hold(*m_title, QLatin1StringView("title")).note());
    FocusGlow::attach(m_theme, titlePill, m_title, 18);
    connect(m_title, &UnstyledTextField::boundTextChanged, m_state, &QuickCreateState::setTitle);

    column->addWidget(buildExamples(form));
    column->addWidget(buildDetected(form));
    column->addWidget(buildTracking(form));

    m_start = new DateTimeMenuField(m_theme, QStringLiteral("Start Date"), form);
    m_start->setObjectName(QStringLiteral("quickStart"));
    m_start->setPopupWidth(340);
    m_start->setPopupPadding(16);
    connect(m_start, &DateTimeMenuField::dateEdited, m_state, &QuickCreateState::chooseStart);
    connect(m_start, &DateTimeMenuField::todayChosen, m_state,
        [this] { m_state->chooseStart(DateQuickPicks::today(Clock::now())); });
    connect(m_start, &DateTimeMenuField::tomorrowChosen, m_state,
        [this] { m_state->chooseTomorrow(Clock::now()); });
    column->addWidget(trailingRow(rowLabel(QStringLiteral("&Start Date"), m_start, form), { m_start }, form));
    column->addWidget(buildDurationRows(form));
    column->addWidget(buildPlaceRows(form));
    column->addWidget(buildTargetRow(form));
    column->addSpacing(8);
    column->addWidget(buildDescription(form));
    column->addStretch(1);
    return form;
}

QWidget* QuickCreateSheet::buildTypeRow(QWidget* parent)
{
    // The kind's symbol and name on a roomy pill, the chevron after them in the secondary ink.
    m_type = new MenuChip(QStringLiteral("quickType"), parent);
    m_type->setLook(MenuChip::roomyPill());
    m_type->setAccessibleName(QStringLiteral("Schedule Type"));
    TextStyle::setSize(*m_type, TextStyle::Size::Title3);
    m_type->setIconSize(QSize(20, 20));
    QMenu* menu = m_type->menu();
    for (QuickCreateEntityType type : QuickCreateEntityTypes::allCases()) {
        QAction* action = menu->addAction(Symbols::icon(QuickCreateEntityTypes::symbol(type), palette()),
            QuickCreateEntityTypes::rawValue(type));
        action->setObjectName(QStringLiteral("type") + QuickCreateEntityTypes::rawValue(type));
        connect(action, &QAction::triggered, m_state, [this, type] { m_state->chooseType(type); });
    }
    return trailingRow(rowLabel(QStringLiteral("Schedule &Type"), m_type, parent), { m_type }, parent);
}

QWidget* QuickCreateSheet::buildExamples(QWidget* parent)
{
    m_examples = card(QStringLiteral("examplesCard"), parent);
    auto* column = new QVBoxLayout(m_examples);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    QLabel* bulb = Symbols::label(QStringLiteral("lightbulb.fill"),
        ColorNames::colorFromName(QStringLiteral("yellow")), 12, m_examples);
    auto* title = new QLabel(QStringLiteral("Example Templates"), m_examples);
    TextStyle::setSize(*title, TextStyle::Size::Caption);
    TextStyle::setColor(*title, TextStyle::Color::Secondary);
    auto* close = quietButton(QString(), QStringLiteral("closeExamples"), m_examples);
    close->setIcon(Symbols::icon(QStringLiteral("xmark.circle.fill"), palette()));
    close->setAccessibleName(QStringLiteral("Hide examples"));
    connect(close, &QPushButton::clicked, m_state, &QuickCreateState::toggleExamples);
    auto* header = new QHBoxLayout;
    header->addWidget(bulb);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);
    column->addLayout(header);
    m_exampleList = new QVBoxLayout;
    m_exampleList->setSpacing(6);
    column->addLayout(m_exampleList);
    return m_examples;
}

// The first four sentences of the kind, and how many more there are.
void QuickCreateSheet::showExamples(QuickCreateEntityType type)
{
    if (m_examplesType == type)
        return;
    m_examplesType = type;
    while (QLayoutItem* item = m_exampleList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<NLExample> examples = ExampleSentences::examplesFor(QuickCreateEntityTypes::rawValue(type));
    for (const NLExample& example : examples.mid(0, 4)) {
        auto* pick = new ExampleRow(example.text, m_examples);
        connect(pick, &QPushButton::clicked, m_state,
            [this, text = example.text] { m_state->chooseExample(text); });
        m_exampleList->addWidget(pick);
    }
    if (examples.size() > 4) {
        auto* more = new QLabel(QStringLiteral("+ %1 more examples").arg(examples.size() - 4), m_examples);
        more->setObjectName(QStringLiteral("moreExamples"));
        TextStyle::setSize(*more, TextStyle::Size::Caption2);
        TextStyle::setColor(*more, TextStyle::Color::Secondary);
        more->setContentsMargins(0, 2, 0, 0);
        m_exampleList->addWidget(more);
    }
}

QWidget* QuickCreateSheet::buildDetected(QWidget* parent)
{
    m_detected = card(QStringLiteral("detectedFieldsCard"), parent);
    auto* column = new QVBoxLayout(m_detected);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Detected Fields"), m_detected);
    TextStyle::setSize(*title, TextStyle::Size::Caption);
    TextStyle::setColor(*title, TextStyle::Color::Secondary);
    m_badgeDot = new QLabel(m_detected);
    m_badgeDot->setObjectName(QStringLiteral("confidenceDot"));
    m_badge = new QLabel(m_detected);
    m_badge->setObjectName(QStringLiteral("confidenceBadge"));
    TextStyle::setSize(*m_badge, TextStyle::Size::Caption2);
    TextStyle::setColor(*m_badge, TextStyle::Color::Secondary);
    auto* close = quietButton(QString(), QStringLiteral("closeDetected"), m_detected);
    close->setIcon(Symbols::icon(QStringLiteral("xmark.circle.fill"), palette()));
    close->setAccessibleName(QStringLiteral("Hide detected fields"));
    connect(close, &QPushButton::clicked, m_state, &QuickCreateState::closePreview);
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    auto* badge = new QHBoxLayout;
    badge->setSpacing(3);
    badge->addWidget(m_badgeDot);
    badge->addWidget(m_badge);
    header->addLayout(badge);
    header->addStretch(1);
    header->addWidget(close);
    column->addLayout(header);
    m_chipArea = new QWidget(m_detected);
    m_chips = new ChipFlowLayout(6, m_chipArea);
    column->addWidget(m_chipArea);
    return m_detected;
}

// The entry panel's tracking question, on a blue card of its own here, its
// answers edged as the sheet's other cards are.
QWidget* QuickCreateSheet::buildTracking(QWidget* parent)
{
    m_tracking = PromptCard::tracking(
        ColorNames::colorFromName(QStringLiteral("blue")),
        [this](TrackingChoice choice) { m_state->answerTracking(choice); },
        [this] { m_state->dismissTracking(); }, parent, PromptCard::AnswerEdges::plain);
    m_tracking->setObjectName(QStringLiteral("trackingChoiceCard"));
    return m_tracking;
}

QWidget* QuickCreateSheet::buildDurationRows(QWidget* parent)
{
    m_durationRows = new QWidget(parent);
    auto* column = new QVBoxLayout(m_durationRows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_durationValue = numberMenu(1, 24, QString(), QStringLiteral("durationValue"), m_durationRows);
    m_durationValue->setAccessibleName(QStringLiteral("Duration"));
    m_durationValue->setFixedWidth(80);
    m_durationUnit = new QComboBox(m_durationRows);
    m_durationUnit->setObjectName(QStringLiteral("durationUnit"));
    m_durationUnit->setAccessibleName(QStringLiteral("Duration unit"));
    m_durationUnit->setFixedWidth(100);
    m_durationUnit->addItem(QStringLiteral("minutes"), QStringLiteral("minutes"));
    m_durationUnit->addItem(QStringLiteral("hours"), QStringLiteral("hours"));
    const auto chooseDuration = [this] {
        if (m_showing)
            return;
        const QuickCreateForm shown = m_state->form();
        const qint64 value = m_durationValue->currentIndex() >= 0 ? m_durationValue->currentData().toInt()
                                                                  : shown.durationValue;
        const QString unit = m_durationUnit->currentIndex() >= 0 ? m_durationUnit->currentData().toString()
                                                                 : shown.durationUnit;
        m_state->chooseDuration(value, unit);
    };
    connect(m_durationValue, &QComboBox::activated, this, chooseDuration);
    connect(m_durationUnit, &QComboBox::activated, this, chooseDuration);
    column->addWidget(trailingRow(rowLabel(QStringLiteral("&Duration"), m_durationValue, m_durationRows),
        { m_durationValue, m_durationUnit }, m_durationRows));

    m_split = new QComboBox(m_durationRows);
    m_split->setObjectName(QStringLiteral("splitInto"));
    m_split->setAccessibleName(QStringLiteral("Split Into"));
    m_split->setFixedWidth(150);
    m_split->addItem(QStringLiteral("No splitting"), 1);
    for (int count = 2; count <= 5; ++count)
        m_split->addItem(QStringLiteral("%1 blocks").arg(count), count);
    connect(m_split, &QComboBox::activated, this,
        [this](int index) { m_state->chooseBlockCount(m_split->itemData(index).toInt()); });
    column->addWidget(trailingRow(
        rowLabel(QStringLiteral("S&plit Into"), m_split, m_durationRows), { m_split }, m_durationRows));
    return m_durationRows;
}

QWidget* QuickCreateSheet::buildPlaceRows(QWidget* parent)
{
    auto* rows = new QWidget(parent);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const auto textRow = [&](const QString& label, const QString& placeholder, const QString& name,
                             QLatin1StringView stored, QLineEdit*& field) {
        auto* row = new QWidget(rows);
        auto* stack = new QVBoxLayout(row);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(4);
        // A borderless field on a capsule, as the title's.
        auto* pill = new FocusPill(m_theme, std::nullopt, row);
        // A faint wash that stays as it is with the focus inside: only the ring shows where typing goes.
        pill->setFocusTint(0.04, 0.04);
        field = new UnstyledTextField(placeholder, pill);
        field->setObjectName(name);
        field->setAccessibleName(QString(label).remove(u'&'));
        pill->setContent(field);
        stack->addWidget(rowLabel(label, field, row));
        stack->addWidget(pill);
        stack->addWidget(&TextCap::hold(*field, stored).note());
        column->addWidget(row);
        return row;
    };
    m_locationRow = textRow(QStringLiteral("&Location"), QStringLiteral("Enter location"),
        QStringLiteral("quickLocation"), QLatin1StringView("location"), m_location);
    m_attendeesRow = textRow(QStringLiteral("&Attendees"), QStringLiteral("Enter attendees"),
        QStringLiteral("quickAttendees"), QLatin1StringView("attendees"), m_attendees);
    connect(m_location, &QLineEdit::textEdited, m_state, &QuickCreateState::setLocation);
    connect(m_attendees, &QLineEdit::textEdited, m_state, &QuickCreateState::setAttendees);
    return rows;
}

QWidget* QuickCreateSheet::buildTargetRow(QWidget* parent)
{
    m_target = numberMenu(1, 100, QString(), QStringLiteral("habitTarget"), parent);
    m_target->setAccessibleName(QStringLiteral("Target"));
    m_target->setFixedWidth(80);
    m_targetUnit = new QLabel(parent);
    TextStyle::setColor(*m_targetUnit, TextStyle::Color::Secondary);
    connect(m_target, &QComboBox::activated, this,
        [this](int index) { m_state->chooseHabitTarget(m_target->itemData(index).toInt()); });
    m_targetRow = trailingRow(
        rowLabel(QStringLiteral("Ta&rget"), m_target, parent), { m_target, m_targetUnit }, parent);
    return m_targetRow;
}

QWidget* QuickCreateSheet::buildDescription(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* pill = new FocusPill(m_theme, std::nullopt, block);
    pill->setCornerRadius(12);
    // The description darkens while written in, even with the focus effect off.
    pill->setFocusFillAlways();
    m_notes = new UnstyledTextView(QStringLiteral("Add description..."), pill);
    m_notes->setObjectName(QStringLiteral("quickNotes"));
    m_notes->setAccessibleName(QStringLiteral("Description"));
    m_notes->setTabChangesFocus(true);
    m_notes->setMinimumHeight(100);
    pill->setContent(m_notes);
    column->addWidget(rowLabel(QStringLiteral("Descr&iption"), m_notes, block));
    column->addWidget(pill);
    column->addWidget(&TextCap::hold(*m_notes, QLatin1StringView("description")).note());
    // The glow alone rings the focused description: the two white halos asked of a
    // clear rectangle are not drawn, since a shape that paints nothing casts no shadow.
    FocusGlow::attach(m_theme, pill, m_notes, 12);
    connect(m_notes, &UnstyledTextView::boundTextChanged, m_state, &QuickCreateState::setNotes);
    return block;
}

void QuickCreateSheet::display()
{
    m_showing = true;
    const QuickCreateForm form = m_state->form();
    m_type->setText(QuickCreateEntityTypes::rawValue(form.type));
    m_type->setIcon(Symbols::icon(QuickCreateEntityTypes::symbol(form.type), palette()));
    m_title->setBoundText(form.title);

    m_examples->setVisible(m_state->showsExamples());
    if (m_state->showsExamples())
        showExamples(form.type);
    m_detected->setVisible(m_state->showsPreview());
    showChips();
    m_tracking->setVisible(m_state->asksTracking());

    m_start->setDate(form.start);
    m_durationRows->setVisible(m_state->showsDuration());
    showValue(*m_durationValue, form.durationValue);
    m_durationUnit->setCurrentIndex(m_durationUnit->findData(form.durationUnit));
    showValue(*m_split, form.blockCount);
    m_locationRow->setVisible(m_state->showsLocation());
    if (m_location->text() != form.location)
        m_location->setText(form.location);
    m_attendeesRow->setVisible(m_state->showsAttendees());
    if (m_attendees->text() != form.attendees)
        m_attendees->setText(form.attendees);
    m_targetRow->setVisible(m_state->showsHabitTarget());
    showValue(*m_target, form.habitTargetValue);
    m_targetUnit->setText(form.habitTargetUnit);
    m_create->setEnabled(m_state->canCreate());
    m_create->setButtonStyle(
        m_state->canCreate() ? controlLook(palette(), m_liquidGlass) : untitledLook(palette()));
    m_showing = false;
}

void QuickCreateSheet::showChips()
{
    while (QLayoutItem* item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const DetectedChip& chip : m_state->chips()) {
        auto* shown = new TintedChip(chip.text, ColorNames::colorFromName(chip.tone), m_chipArea);
        shown->setObjectName(QStringLiteral("detectedChip"));
        shown->setSymbol(chip.symbol);
        TextStyle::setSize(*shown, TextStyle::Size::Caption);
        shown->setFrame({ .padX = 8, .padY = 4, .tint = 0.20, .edge = 0.40 });
        m_chips->addWidget(shown);
    }
    const std::optional<ConfidenceBadge> badge = m_state->badge();
    m_badgeDot->setVisible(badge.has_value());
    m_badge->setVisible(badge.has_value());
    if (!badge)
        return;
    // The dot says how sure the reading is: green, yellow or red.
    const QColor tone = ReadableColor::against(
        ColorNames::colorFromName(badge->tone), palette().color(QPalette::Window), 3.0);
    m_badgeDot->setPixmap(
        Symbols::pixmap(QStringLiteral("circle.fill"), QSize(6, 6), tone, devicePixelRatioF()));
    m_badge->setText(QStringLiteral("%1%").arg(badge->percent));
}

void QuickCreateSheet::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        // Return alone stays in the field: the sentence may go on.
        if (event->modifiers().testFlag(Qt::ControlModifier))
            accept();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QuickCreateSheet::accept()
{
    if (!m_state->canCreate())
        return;
    const Result<QUuid> made = m_state->create();
    if (!made) {
        m_failure->setText(made.error().message);
        m_failure->show();
        return;
    }
    Q_EMIT created();
    QDialog::accept();
}
