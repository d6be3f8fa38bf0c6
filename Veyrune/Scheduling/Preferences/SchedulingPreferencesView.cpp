#include "SchedulingPreferencesView.h"

#include "ClockTimePicker.h"
#include "UnavailableBlockCard.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Scheduling/Preferences/State/SchedulingPreferencesState.h"
#include "Veyrune/Scheduling/Preferences/State/UnavailableBlockMirror.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString durationText(qint64 minutes)
{
    switch (minutes) {
    case 60:
        return QStringLiteral("1 hour");
    case 90:
        return QStringLiteral("1.5 hours");
    case 120:
        return QStringLiteral("2 hours");
    default:
        return QStringLiteral("%1 minutes").arg(minutes);
    }
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    TextStyle::setSize(*label, TextStyle::Size::Caption);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

// A section as the page lists it: its headline (in a font of its own, not
// the rows') over the card that holds its rows.
struct Section
{
    QWidget* widget;
    QGroupBox* card;
};

Section section(const QString& title, QWidget* parent)
{
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* headline = new QLabel(title, group);
    headline->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*headline, TextStyle::Size::Headline);
    auto* card = new QGroupBox(group);
    card->setAccessibleName(title);
    column->addWidget(headline);
    column->addWidget(card);
    return { group, card };
}

// A form row's label with its symbol in front.
QWidget* symbolLabel(const QString& symbol, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QWidget(parent);
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* words = new QLabel(text, label);
    words->setBuddy(buddy);
    row->addWidget(Symbols::inkLabel(symbol, 16, label));
    row->addWidget(words);
    return label;
}

} // namespace

SchedulingPreferencesView::SchedulingPreferencesView(AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(
          std::make_unique<SchedulingPreferencesState>(env.defaults, UnavailableBlockMirror::of(env.sync)))
{
    setObjectName(QStringLiteral("schedulingPreferences"));
    setWindowTitle(QStringLiteral("Scheduling"));
    setAccessibleName(windowTitle());

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(18);
    auto* title = new QLabel(QStringLiteral("Scheduling"), content);
    TextStyle::setSize(*title, TextStyle::Size::Title2, QFont::Bold);
    column->addWidget(title);
    column->addWidget(makeTimeSection());
    column->addWidget(makeDurationSection());
    column->addWidget(makeBlocksSection());
    column->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollPage::wrap(content, windowTitle(), this));

    connect(m_state.get(), &SchedulingPreferencesState::valuesChanged, this,
        &SchedulingPreferencesView::showValues);
    UnavailableBlockList& blocks = m_state->blocks();
    connect(&blocks, &UnavailableBlockList::blocksChanged, this, &SchedulingPreferencesView::showBlocks);
    connect(
        &blocks, &UnavailableBlockList::loadStateChanged, this, &SchedulingPreferencesView::showLoadState);
    showValues();
    showBlocks();
    showLoadState();
}

SchedulingPreferencesView::~SchedulingPreferencesView() = default;

QWidget* SchedulingPreferencesView::makeTimeSection()
{
    const auto [widget, box] = section(QStringLiteral("Time & Locale"), this);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_autoZone = new ToggleSwitch(box);
    m_autoZone->setObjectName(QStringLiteral("autoDetectTimeZone"));
    m_autoZone->setText(QStringLiteral("Auto-detect time zone"));
    connect(m_autoZone, &ToggleSwitch::toggled, m_state.get(),
        &SchedulingPreferencesState::setAutoDetectTimeZone);
    form->addRow(QStringLiteral("Auto-detect time zone"), m_autoZone);

    m_zone = new QComboBox(box);
    m_zone->setObjectName(QStringLiteral("timeZone"));
    m_zone->setAccessibleName(QStringLiteral("Time zone"));
    m_zone->addItems(SchedulingPreferencesState::timeZones());
    connect(m_zone, &QComboBox::textActivated, m_state.get(), &SchedulingPreferencesState::setTimeZoneId);
    form->addRow(QStringLiteral("Time zone"), m_zone);

    auto* note = caption(QStringLiteral("Wake and Sleep times will be used for automated scheduling"), box);
    note->setContentsMargins(0, 0, 0, 2);
    form->addRow(note);

    m_wake = new ClockTimePicker(QStringLiteral("Wake Time"), box);
    m_wake->setObjectName(QStringLiteral("wakeTime"));
    connect(m_wake, &ClockTimePicker::timePicked, m_state.get(), &SchedulingPreferencesState::setWakeTime);
    form->addRow(symbolLabel(QStringLiteral("sunrise"), QStringLiteral("Wake Time"), m_wake, box), m_wake);
    m_bed = new ClockTimePicker(QStringLiteral("Bed Time"), box);
    m_bed->setObjectName(QStringLiteral("bedTime"));
    connect(m_bed, &ClockTimePicker::timePicked, m_state.get(), &SchedulingPreferencesState::setBedTime);
    form->addRow(symbolLabel(QStringLiteral("moon"), QStringLiteral("Bed Time"), m_bed, box), m_bed);

    m_clock = new ToggleSwitch(box);
    m_clock->setObjectName(QStringLiteral("use24HourFormat"));
    m_clock->setText(QStringLiteral("Use 24-hour format"));
    connect(m_clock, &ToggleSwitch::toggled, m_state.get(), &SchedulingPreferencesState::setUse24HourFormat);
    form->addRow(QStringLiteral("Use 24-hour format"), m_clock);
    return widget;
}

QWidget* SchedulingPreferencesView::makeDurationSection()
{
    const auto [widget, box] = section(QStringLiteral("Auto-Scheduling"), this);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_duration = new QComboBox(box);
    m_duration->setObjectName(QStringLiteral("defaultDuration"));
    m_duration->setAccessibleName(QStringLiteral("Default duration for auto-scheduled items"));
    for (qint64 minutes : SchedulingPreferencesState::durationChoices())
        m_duration->addItem(durationText(minutes), minutes);
    connect(m_duration, &QComboBox::activated, this, [this](int index) {
        m_state->setDefaultScheduleDurationMinutes(m_duration->itemData(index).toLongLong());
    });
    form->addRow(QStringLiteral("Default duration for auto-scheduled items"), m_duration);
    form->addRow(caption(
        QStringLiteral("Items without a specified duration will default to this length when auto-scheduled"),
        box));
    return widget;
}

QWidget* SchedulingPreferencesView::makeBlocksSection()
{
    const auto [widget, box] = section(QStringLiteral("Unavailable Blocks"), this);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    m_emptyCaption
        = caption(QStringLiteral("Add blocks of time when you don't want to schedule anything."), box);
    m_emptyCaption->setObjectName(QStringLiteral("noBlocksCaption"));
    column->addWidget(m_emptyCaption);

    auto* problem = new QHBoxLayout;
    m_loadProblem = new QLabel(
        QStringLiteral(
            "Your unavailable blocks couldn't be loaded from the server, so changes can't be saved yet."),
        box);
    m_loadProblem->setObjectName(QStringLiteral("blocksLoadProblem"));
    m_loadProblem->setWordWrap(true);
    TextStyle::setColor(*m_loadProblem, TextStyle::Color::Error);
    m_retry = new QPushButton(QStringLiteral("&Try Again"), box);
    m_retry->setObjectName(QStringLiteral("retryBlocks"));
    m_retry->setAutoDefault(false);
    connect(m_retry, &QPushButton::clicked, this, [this] { m_state->blocks().loadFromServer(); });
    problem->addWidget(m_loadProblem, 1);
    problem->addWidget(m_retry);
    column->addLayout(problem);

    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(10);
    column->addLayout(m_cardColumn);

    m_add = new QPushButton(QStringLiteral("&Add Block"), box);
    m_add->setObjectName(QStringLiteral("addBlock"));
    Symbols::setInkIcon(*m_add, QStringLiteral("plus.circle.fill"));
    m_add->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, [this] { m_state->blocks().addBlock(); });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_add);
    addRow->addStretch();
    column->addLayout(addRow);
    return widget;
}

void SchedulingPreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_state->appear();
}

void SchedulingPreferencesView::showValues()
{
    const SchedulingPreferencesState::Values& values = m_state->values();
    {
        const QSignalBlocker quiet(m_autoZone);
        m_autoZone->setChecked(values.autoDetectTimeZone);
    }
    {
        const QSignalBlocker quiet(m_zone);
        const QString shown = m_state->shownTimeZoneId();
        if (m_zone->findText(shown) < 0)
            m_zone->addItem(shown);
        m_zone->setCurrentText(shown);
        m_zone->setEnabled(!values.autoDetectTimeZone);
    }
    {
        const QSignalBlocker quiet(m_clock);
        m_clock->setChecked(values.use24HourFormat);
    }
    {
        const QSignalBlocker quiet(m_duration);
        // A stored length that is none of the choices marks none.
        m_duration->setCurrentIndex(m_duration->findData(values.defaultScheduleDurationMinutes));
    }
    for (ClockTimePicker* picker : { m_wake, m_bed })
        picker->setTwentyFourHour(values.use24HourFormat);
    m_wake->setTime(m_state->shownWakeTime());
    m_bed->setTime(m_state->shownBedTime());
    for (UnavailableBlockCard* card : std::as_const(m_cards))
        card->setTwentyFourHour(values.use24HourFormat);
}

void SchedulingPreferencesView::showBlocks()
{
    const QList<HabitUnavailableBlock>& blocks = m_state->blocks().blocks();
    // Cards stay while the count does, so the field being typed in keeps its focus.
    if (m_cards.size() != blocks.size()) {
        SectionLook::clearRows(*m_cardColumn);
        m_cards.clear();
        for (qsizetype position = 0; position < blocks.size(); ++position) {
            auto* card = new UnavailableBlockCard(m_env.theme, this);
            card->setTwentyFourHour(m_state->values().use24HourFormat);
            connect(card, &UnavailableBlockCard::edited, this,
                [this, position](
                    const HabitUnavailableBlock& block) { m_state->blocks().setBlock(position, block); });
            connect(card, &UnavailableBlockCard::deleteRequested, this,
                [this, position] { m_state->blocks().deleteBlock(position); });
            m_cardColumn->addWidget(card);
            m_cards.append(card);
        }
    }
    for (qsizetype position = 0; position < blocks.size(); ++position)
        m_cards[position]->showBlock(blocks[position]);
    m_emptyCaption->setVisible(blocks.isEmpty() && m_state->blocks().isLoaded());
}

void SchedulingPreferencesView::showLoadState()
{
    const UnavailableBlockList& blocks = m_state->blocks();
    m_loadProblem->setVisible(blocks.loadFailed());
    m_retry->setVisible(blocks.loadFailed());
    m_add->setEnabled(blocks.isLoaded());
    for (UnavailableBlockCard* card : std::as_const(m_cards))
        card->setEnabled(blocks.isLoaded());
    m_emptyCaption->setVisible(blocks.blocks().isEmpty() && blocks.isLoaded());
}
