#include "UnavailableBlockCard.h"

#include "ClockTimePicker.h"

#include "Veyrune/Scheduling/Preferences/State/SchedulingPreferencesState.h"
#include "Veyrune/Scheduling/Preferences/State/UnavailableBlockEdits.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/LTRTextField.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int DayButtonSize = 28;
constexpr double TitleFocusOpacity = 0.8;
constexpr double DayRestWash = 0.06;

const QStringList DayLetters { "S", "M", "T", "W", "T", "F", "S" };
const QStringList DayNames { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

UnavailableBlockCard::UnavailableBlockCard(ThemeManager& theme, QWidget* parent)
    : CardFrame(Surface::clear, parent)
    , m_theme(theme)
    , m_title(new LTRTextField(QStringLiteral("Title"), LTRTextField::ContentType::Plain, this))
    , m_delete(new QPushButton(QStringLiteral("Delete Block"), this))
{
    setObjectName(QStringLiteral("unavailableBlockCard"));
    setAccessibleName(QStringLiteral("Unavailable Block"));
    // Clear inside its edge, so secondary texts keep the contrast they have on the page.
    setRadius(12);
    // Times and day letters read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);

    m_title->setObjectName(QStringLiteral("blockTitle"));
    m_title->setAccessibleName(QStringLiteral("Title"));
    // A capsule that darkens while typing when the focus effect is on.
    auto* titlePill = new FocusPill(m_theme, TitleFocusOpacity, this);
    titlePill->setContent(m_title);
    connect(m_title, &QLineEdit::textEdited, this,
        [this](const QString& text) { edit([&text](HabitUnavailableBlock& block) { block.label = text; }); });

    m_delete->setObjectName(QStringLiteral("deleteBlock"));
    m_delete->setIcon(Symbols::tinted(QStringLiteral("trash"), SectionLook::named(QStringLiteral("red"))));
    m_delete->setAutoDefault(false);
    SectionLook::setTextColor(*m_delete, SectionLook::named(QStringLiteral("red")));
    connect(m_delete, &QPushButton::clicked, this, &UnavailableBlockCard::deleteRequested);
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addStretch();
    deleteRow->addWidget(m_delete);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    column->addWidget(titlePill);
    column->addWidget(&TextCap::hold(*m_title, QLatin1StringView("label")).note());
    column->addWidget(makeTimes());
    column->addWidget(makeDays());
    column->addLayout(deleteRow);

    connect(&m_theme, &ThemeManager::themeChanged, this, &UnavailableBlockCard::styleDays);
    styleDays();
}

QWidget* UnavailableBlockCard::makeTimes()
{
    auto* times = new QWidget(this);
    auto* row = new QHBoxLayout(times);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_start = new ClockTimePicker(QStringLiteral("Start"), times);
    m_start->setObjectName(QStringLiteral("blockStart"));
    m_end = new ClockTimePicker(QStringLiteral("End"), times);
    m_end->setObjectName(QStringLiteral("blockEnd"));
    connect(m_start, &ClockTimePicker::timePicked, this, [this](QTime time) {
        edit([time](HabitUnavailableBlock& block) {
            block.startTime = SchedulingPreferencesState::formatClockTime(time);
        });
    });
    connect(m_end, &ClockTimePicker::timePicked, this, [this](QTime time) {
        edit([time](HabitUnavailableBlock& block) {
            block.endTime = SchedulingPreferencesState::formatClockTime(time);
        });
    });
    row->addWidget(fieldLabel(QStringLiteral("Start"), times));
    row->addWidget(m_start);
    row->addWidget(fieldLabel(QStringLiteral("End"), times));
    row->addWidget(m_end);
    row->addStretch();
    return times;
}

QWidget* UnavailableBlockCard::makeDays()
{
    auto* days = new QWidget(this);
    auto* column = new QVBoxLayout(days);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = fieldLabel(QStringLiteral("Days"), days);
    TextStyle::setSize(*caption, TextStyle::Size::Caption);
    TextStyle::setColor(*caption, TextStyle::Color::Secondary);
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (int day = 0; day < 7; ++day) {
        auto* button = new ToggleChip(DayLetters[day], ToggleChip::Shape::circle, days);
        button->setObjectName(QStringLiteral("day%1").arg(day));
        button->setAccessibleName(DayNames[day]);
        button->setToolTip(DayNames[day]);
        button->setFixedSize(DayButtonSize, DayButtonSize);
        button->setChosenLook(ToggleChip::Chosen::filled);
        button->setRestWash(DayRestWash);
        TextStyle::setSize(*button, TextStyle::Size::Footnote, QFont::DemiBold);
        connect(button, &ToggleChip::clicked, this, [this, day] {
            edit([day](HabitUnavailableBlock& block) {
                block.days = UnavailableBlockEdits::toggledDay(block.days, day);
            });
        });
        m_days.append(button);
        row->addWidget(button);
    }
    row->addStretch();
    column->addLayout(row);
    return days;
}

QAbstractButton* UnavailableBlockCard::dayButton(int day) const
{
    return day >= 0 && day < m_days.size() ? m_days[day] : nullptr;
}

void UnavailableBlockCard::showBlock(const HabitUnavailableBlock& block)
{
    m_block = block;
    if (m_title->text() != block.label) {
        const QSignalBlocker quiet(m_title);
        m_title->setText(block.label);
    }
    m_start->setTime(UnavailableBlockEdits::shownTime(block.startTime));
    m_end->setTime(UnavailableBlockEdits::shownTime(block.endTime));
    for (int day = 0; day < m_days.size(); ++day)
        m_days[day]->setChecked(UnavailableBlockEdits::hasDay(block.days, day));
}

void UnavailableBlockCard::setTwentyFourHour(bool on)
{
    m_start->setTwentyFourHour(on);
    m_end->setTwentyFourHour(on);
}

void UnavailableBlockCard::edit(const std::function<void(HabitUnavailableBlock&)>& change)
{
    HabitUnavailableBlock next = m_block;
    change(next);
    if (next == m_block)
        return;
    m_block = next;
    Q_EMIT edited(next);
}

void UnavailableBlockCard::changeEvent(QEvent* event)
{
    CardFrame::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        styleDays();
}

void UnavailableBlockCard::styleDays()
{
    // A chosen day is filled in the theme's accent, its letter white.
    const QColor accent = VeyruneThemes::accentColor(m_theme.theme(), QApplication::palette());
    for (ToggleChip* day : std::as_const(m_days))
        day->setHue(accent);
}
