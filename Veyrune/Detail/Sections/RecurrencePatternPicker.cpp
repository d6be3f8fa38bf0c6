#include "RecurrencePatternPicker.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/Stepper.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The rule's chips, cells and menus rest on a wash a little stronger than the
// program's other chips: the editor is a dense grid of them, and the unchosen
// ones must still read as buttons beside the inked chosen one.
constexpr double RestWash = 0.10;

// A row of widgets against the trailing edge, as the whole editor stands.
QWidget* trailingRow(QWidget* parent, const QList<QWidget*>& widgets, int spacing)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addStretch();
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return row;
}

QWidget* column(QWidget* parent, const QList<QWidget*>& widgets, int spacing, const QString& name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return box;
}

QLabel* secondaryText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    TextStyle::setSize(*label, TextStyle::Size::Subheadline);
    return label;
}

// Stored weekday numbers begin with Sunday; Qt's with Monday.
int qtDayOfWeek(int weekday)
{
    return weekday == 0 ? 7 : weekday;
}

} // namespace

RecurrencePatternPicker::RecurrencePatternPicker(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("recurrencePatternPicker"));
    setAccessibleName(QStringLiteral("Repeat"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(buildFrequencyRow());
    layout->addWidget(buildIntervalRow());
    layout->addWidget(buildWeeklySection());
    layout->addWidget(buildMonthlySection());
    layout->addWidget(buildYearlySection());
    layout->addWidget(buildEndSection());
    layout->addStretch();
    refresh();
}

void RecurrencePatternPicker::setRule(const RepeatRule& rule)
{
    m_rule = rule;
    refresh();
}

template <typename Change>
void RecurrencePatternPicker::edit(Change change)
{
    change(m_rule);
    refresh();
    Q_EMIT edited();
}

ToggleChip* RecurrencePatternPicker::chip(
    const QString& text, const QString& objectName, ToggleChip::Shape shape)
{
    auto* button = new ToggleChip(text, shape, this);
    button->setObjectName(objectName);
    button->setChosenLook(ToggleChip::Chosen::inked);
    button->setRestWash(RestWash);
    if (shape == ToggleChip::Shape::pill) {
        TextStyle::setSize(*button, TextStyle::Size::Subheadline);
        button->setInsets(12, 8);
    } else {
        // Days and months are told apart by a figure or two: the caption size, a little heavier.
        TextStyle::setSize(*button, TextStyle::Size::Caption, QFont::Medium);
    }
    return button;
}

QWidget* RecurrencePatternPicker::choiceRow(const QString& name, const QList<ToggleChip*>& chips)
{
    QWidget* row = trailingRow(this, { chips.begin(), chips.end() }, 8);
    row->setAccessibleName(name);
    return row;
}

void RecurrencePatternPicker::markChosen(const QList<ToggleChip*>& chips, int chosen)
{
    for (int i = 0; i < chips.size(); ++i)
        chips[i]->setChecked(i == chosen);
}

QLabel* RecurrencePatternPicker::caption(const QString& text)
{
    QLabel* label = secondaryText(text, this);
    TextStyle::setSize(*label, TextStyle::Size::Caption);
    label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    return label;
}

Stepper* RecurrencePatternPicker::stepper(
    const QString& name, const QString& what, bool (RepeatRule::*step)(int))
{
    auto* stepper = new Stepper(name, what, this);
    stepper->setLook(Stepper::Look::discs);
    connect(stepper, &Stepper::stepped, this, [this, step](int by) {
        RepeatRule next = m_rule;
        if ((next.*step)(by))
            edit([&](RepeatRule& c) { c = next; });
    });
    return stepper;
}

QWidget* RecurrencePatternPicker::buildFrequencyRow()
{
    for (const RecurrenceFrequency frequency : Recurrence::allCases<RecurrenceFrequency>()) {
        const QString title = Recurrence::title(frequency);
        ToggleChip* button = chip(title, QStringLiteral("frequency") + title);
        connect(button, &ToggleChip::clicked, this,
            [this, frequency] { edit([&](RepeatRule& c) { c.chooseFrequency(frequency); }); });
        m_frequencyChips.append(button);
    }
    return column(this,
        { caption(QStringLiteral("Frequency")), choiceRow(QStringLiteral("Frequency"), m_frequencyChips) }, 8,
        QStringLiteral("frequencySection"));
}

QWidget* RecurrencePatternPicker::buildIntervalRow()
{
    m_interval = stepper(QStringLiteral("interval"), QStringLiteral("periods"), &RepeatRule::stepInterval);
    m_intervalUnit = secondaryText({}, this);
    m_intervalUnit->setObjectName(QStringLiteral("intervalUnit"));
    return trailingRow(
        this, { secondaryText(QStringLiteral("Every"), this), m_interval, m_intervalUnit }, 12);
}

QWidget* RecurrencePatternPicker::buildWeeklySection()
{
    QList<QWidget*> chips;
    for (int weekday = 0; weekday < 7; ++weekday) {
        const QString symbol = locale().dayName(qtDayOfWeek(weekday), QLocale::ShortFormat);
        ToggleChip* button
            = chip(symbol.left(2), QStringLiteral("weekday%1").arg(weekday), ToggleChip::Shape::circle);
        button->setAccessibleName(locale().dayName(qtDayOfWeek(weekday)));
        button->setFixedSize(36, 36);
        connect(button, &ToggleChip::clicked, this,
            [this, weekday] { edit([&](RepeatRule& c) { c.toggleWeekday(weekday); }); });
        m_weekdayChips[std::size_t(weekday)] = button;
        chips.append(button);
    }
    m_weekly = column(this, { caption(QStringLiteral("Days of the week")), trailingRow(this, chips, 8) }, 8,
        QStringLiteral("weeklySection"));
    return m_weekly;
}

QWidget* RecurrencePatternPicker::buildMonthlySection()
{
    ToggleChip* onDay = chip(QStringLiteral("On day"), QStringLiteral("onDayChip"));
    ToggleChip* onThe = chip(QStringLiteral("On the"), QStringLiteral("onTheChip"));
    connect(onDay, &ToggleChip::clicked, this, [this] { edit([](RepeatRule& c) { c.useOrdinal = false; }); });
    connect(onThe, &ToggleChip::clicked, this, [this] { edit([](RepeatRule& c) { c.useOrdinal = true; }); });
    m_monthlyByChips = { onDay, onThe };

    auto* grid = new QWidget(this);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(6);
    for (int day = 1; day <= 31; ++day) {
        ToggleChip* cell
            = chip(QString::number(day), QStringLiteral("monthDay%1").arg(day), ToggleChip::Shape::tile);
        cell->setCornerRadius(6);
        cell->setFixedHeight(36);
        cell->setMinimumWidth(10);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(cell, &ToggleChip::clicked, this,
            [this, day] { edit([&](RepeatRule& c) { c.toggleMonthDay(day); }); });
        cells->addWidget(cell, (day - 1) / 7, (day - 1) % 7);
        m_monthDayCells[std::size_t(day - 1)] = cell;
    }
    m_monthDays = column(this, { caption(QStringLiteral("Select days of the month")), grid }, 8,
        QStringLiteral("monthDaysSection"));
    m_monthlyOrdinal = buildOrdinalRow(QStringLiteral("monthly"));
    m_monthly = column(this,
        { choiceRow(QStringLiteral("Repeat monthly by"), m_monthlyByChips), m_monthDays, m_monthlyOrdinal },
        12, QStringLiteral("monthlySection"));
    return m_monthly;
}

QWidget* RecurrencePatternPicker::buildYearlySection()
{
    auto* grid = new QWidget(this);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(8);
    for (const RecurrenceMonth month : Recurrence::allMonths()) {
        const int number = Recurrence::rawValue(month);
        ToggleChip* cell = chip(Recurrence::shortName(month, locale()), QStringLiteral("month%1").arg(number),
            ToggleChip::Shape::tile);
        cell->setCornerRadius(8);
        cell->setInsets(0, 8);
        cell->setAccessibleName(locale().monthName(number));
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(cell, &ToggleChip::clicked, this,
            [this, number] { edit([&](RepeatRule& c) { c.toggleMonth(number); }); });
        cells->addWidget(cell, (number - 1) / 3, (number - 1) % 3);
        m_monthCells[std::size_t(number - 1)] = cell;
    }
    QLabel* title = caption(QStringLiteral("Select months"));
    m_yearly = column(this,
        { column(this, { title, grid }, 8, QStringLiteral("monthsSection")),
            buildOrdinalRow(QStringLiteral("yearly")) },
        12, QStringLiteral("yearlySection"));
    return m_yearly;
}

QWidget* RecurrencePatternPicker::buildOrdinalRow(const QString& name)
{
    const auto menuButton = [&](const QString& objectName, const QString& accessible) {
        auto* button = new MenuChip(objectName, this);
        button->setAccessibleName(accessible);
        TextStyle::setSize(*button, TextStyle::Size::Subheadline);
        // As tall as the chips of the rule above it, its chevron the quieter ink.
        MenuChip::Look look = MenuChip::secondaryChevronLook();
        look.paddingV = 8;
        look.restWash = RestWash;
        button->setLook(look);
        return button;
    };
    MenuChip* ordinals = menuButton(name + QStringLiteral("OrdinalMenu"), QStringLiteral("Which one"));
    for (const RecurrenceOrdinal ordinal : Recurrence::allCases<RecurrenceOrdinal>()) {
        ordinals->menu()->addAction(Recurrence::title(ordinal), this,
            [this, ordinal] { edit([&](RepeatRule& c) { c.ordinal = ordinal; }); });
    }
    MenuChip* dayTypes = menuButton(name + QStringLiteral("DayTypeMenu"), QStringLiteral("Kind of day"));
    for (const RecurrenceDayType type : Recurrence::allCases<RecurrenceDayType>()) {
        dayTypes->menu()->addAction(Recurrence::displayName(type), this,
            [this, type] { edit([&](RepeatRule& c) { c.dayType = type; }); });
    }
    m_ordinalMenus.append(ordinals);
    m_dayTypeMenus.append(dayTypes);
    QWidget* row
        = trailingRow(this, { secondaryText(QStringLiteral("On the"), this), ordinals, dayTypes }, 8);
    row->setObjectName(name + QStringLiteral("OrdinalRow"));
    return row;
}

QWidget* RecurrencePatternPicker::buildEndSection()
{
    for (const RecurrenceEndType endType : Recurrence::allCases<RecurrenceEndType>()) {
        const QString title = Recurrence::title(endType);
        ToggleChip* button = chip(title, QStringLiteral("end") + QString(title).remove(u' '));
        connect(button, &ToggleChip::clicked, this,
            [this, endType] { edit([&](RepeatRule& c) { c.endType = endType; }); });
        m_endChips.append(button);
    }

    m_endDate = new QDateEdit(this);
    m_endDate->setObjectName(QStringLiteral("endDate"));
    m_endDate->setAccessibleName(QStringLiteral("End date"));
    MonthCalendar::popUpFrom(*m_endDate);
    m_endDate->setDisplayFormat(locale().dateFormat(QLocale::ShortFormat));
    connect(m_endDate, &QDateEdit::dateChanged, this, [this](QDate picked) {
        // The series ends on the picked day at the time it ended before (now, for a first pick).
        const QTime time = m_rule.endDate.value_or(Clock::now()).toLocalTime().time();
        edit([&](RepeatRule& c) { c.endDate = LocalCalendar::at(picked, time).toUTC(); });
    });
    // A labelled date field spans the column: its label leads, the field trails.
    auto* endDateLabel = new QLabel(QStringLiteral("End date"), this);
    endDateLabel->setTextFormat(Qt::PlainText);
    m_endDateRow = new QWidget(this);
    m_endDateRow->setObjectName(QStringLiteral("endDateRow"));
    auto* endDateLayout = new QHBoxLayout(m_endDateRow);
    endDateLayout->setContentsMargins(0, 0, 0, 0);
    endDateLayout->addWidget(endDateLabel);
    endDateLayout->addStretch();
    endDateLayout->addWidget(m_endDate);

    m_occurrences = stepper(
        QStringLiteral("occurrences"), QStringLiteral("occurrences"), &RepeatRule::stepEndOccurrences);
    m_occurrencesUnit = secondaryText({}, this);
    m_occurrencesUnit->setObjectName(QStringLiteral("occurrencesUnit"));
    m_endAfterRow = trailingRow(
        this, { secondaryText(QStringLiteral("After"), this), m_occurrences, m_occurrencesUnit }, 12);
    m_endAfterRow->setObjectName(QStringLiteral("endAfterRow"));

    return column(this,
        { caption(QStringLiteral("End Repeat")), choiceRow(QStringLiteral("End Repeat"), m_endChips),
            m_endDateRow, m_endAfterRow },
        12, QStringLiteral("endSection"));
}

void RecurrencePatternPicker::refresh()
{
    const RepeatRule& c = m_rule;
    markChosen(m_frequencyChips, int(Recurrence::allCases<RecurrenceFrequency>().indexOf(c.frequency())));
    m_interval->setValue(QString::number(c.count));
    m_intervalUnit->setText(c.intervalUnit());

    m_weekly->setVisible(c.frequency() == RecurrenceFrequency::weekly);
    for (int weekday = 0; weekday < 7; ++weekday)
        m_weekdayChips[std::size_t(weekday)]->setChecked(c.weekdays.contains(weekday));

    m_monthly->setVisible(c.frequency() == RecurrenceFrequency::monthly);
    markChosen(m_monthlyByChips, c.useOrdinal ? 1 : 0);
    m_monthDays->setVisible(!c.useOrdinal);
    m_monthlyOrdinal->setVisible(c.useOrdinal);
    for (int day = 1; day <= 31; ++day)
        m_monthDayCells[std::size_t(day - 1)]->setChecked(c.monthDays.contains(day));

    m_yearly->setVisible(c.frequency() == RecurrenceFrequency::yearly);
    for (int month = 1; month <= 12; ++month)
        m_monthCells[std::size_t(month - 1)]->setChecked(c.months.contains(month));
    for (MenuChip* menu : std::as_const(m_ordinalMenus))
        menu->setText(c.ordinalTitle());
    for (MenuChip* menu : std::as_const(m_dayTypeMenus))
        menu->setText(c.dayTypeTitle());

    markChosen(m_endChips, int(Recurrence::allCases<RecurrenceEndType>().indexOf(c.endType)));
    m_endDateRow->setVisible(c.endType == RecurrenceEndType::on_date);
    {
        // Showing today for an absent end date writes nothing until the user picks.
        const QSignalBlocker quiet(m_endDate);
        m_endDate->setDate(c.endDate.value_or(Clock::now()).toLocalTime().date());
    }
    m_endAfterRow->setVisible(c.endType == RecurrenceEndType::after_occurrences);
    m_occurrences->setValue(QString::number(c.endOccurrences));
    m_occurrencesUnit->setText(c.occurrencesUnit());
}
