#include "ItemDetailRows.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/ClockText.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ColorNames.h"

namespace {

using Case = CalendarEventItem::Case;
using Look = DetailRow::Look;

std::optional<QString> number(const std::optional<qint64>& value)
{
    return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
}

// A reminder's switch has no unset state; the other kinds' absent one is off.
bool isOn(bool value)
{
    return value;
}
bool isOn(const std::optional<bool>& value)
{
    return value.value_or(false);
}

// Builds the column of one record's properties: lone rows, and the shared
// groups every kind that has them shows the same way.
class RowBuilder
{
public:
    RowBuilder(const CalendarSources& sources, const DetailTextOptions& options)
        : m_sources(sources)
        , m_options(options)
    { }

    QList<DetailGroup> take() { return std::move(m_groups); }

    void text(const QString& label, const std::optional<QString>& value)
    {
        m_groups.append({ { property(label, value) } });
    }
    void integer(const QString& label, const std::optional<qint64>& value) { text(label, number(value)); }
    // A status always reads as text: an absent one says "None" undimmed.
    void status(const QString& label, const std::optional<QString>& value)
    {
        text(label, statusLabel(value));
    }
    void capitalised(const QString& label, const std::optional<QString>& value)
    {
        text(label, value ? std::optional<QString>(capitalisedWords(*value)) : std::nullopt);
    }
    void date(const QString& label, const std::optional<QDateTime>& value) { text(label, dateText(value)); }
    void dateTime(const QString& label, const std::optional<QDateTime>& value)
    {
        text(label, dateTimeText(value));
    }
    void yes(const QString& label, bool shown)
    {
        if (shown)
            text(label, QStringLiteral("Yes"));
    }

    // The time of day and, for "custom" exactly as stored, its own start and
    // end: two rows of the column, spaced as every other row, not a group.
    template <typename Record>
    void timeOfDay(const Record& record)
    {
        capitalised(QStringLiteral("Time of Day"), record.timeOfDayType());
        if (record.timeOfDayType() != QStringLiteral("custom"))
            return;
        text(QStringLiteral("Custom Start"), timeText(record.customStartTime()));
        text(QStringLiteral("Custom End"), timeText(record.customEndTime()));
    }

    template <typename Record>
    void scheduling(const Record& record)
    {
        DetailGroup group { { heading(QStringLiteral("Scheduling")),
            property(QStringLiteral("Start"), dateTimeText(record.startDate())),
            property(QStringLiteral("End"), dateTimeText(record.targetDate())) } };
        if (record.targetDurationValue() && record.targetDurationUnit())
            group.rows.append(property(QStringLiteral("Duration"),
                QStringLiteral("%1 %2")
                    .arg(*record.targetDurationValue())
                    .arg(*record.targetDurationUnit())));
        m_groups.append(group);
    }

    void category(const std::optional<QUuid>& id)
    {
        const LocalCategory* found = id ? recordWithId(m_sources.categories, *id) : nullptr;
        DetailRow row { Look::none, {}, {}, {} };
        if (found)
            row = { Look::chip, {}, found->name(),
                ColorNames::colorFromHexCode(found->colorHex().value_or(QString())) };
        m_groups.append({ { heading(QStringLiteral("Category")), row } });
    }

    // Only for a record that repeats; the caller asks.
    template <typename Record>
    void recurrence(const Record& record)
    {
        if (!isOn(record.repeatsEnabled()))
            return;
        DetailGroup group { { heading(QStringLiteral("Recurrence")) } };
        if (const auto pattern
            = patternText(record.repeatsCount(), record.repeatsPer(), record.repeatsMode()))
            group.rows.append(property(QStringLiteral("Pattern"), *pattern));
        if (const auto ends = endsText(record))
            group.rows.append(property(QStringLiteral("Ends"), *ends));
        m_groups.append(group);
    }

    template <typename Record>
    void partner(const Record& record)
    {
        DetailGroup group { { heading(QStringLiteral("Accountability Partner")) } };
        if (!record.partnerUserId())
            group.rows.append({ Look::none, {}, {}, {} });
        else
            group.rows += { property(QStringLiteral("Name"), record.partnerName()),
                property(QStringLiteral("Email"), record.partnerEmail()) };
        m_groups.append(group);
    }

private:
    static DetailRow property(const QString& label, const std::optional<QString>& value)
    {
        return { Look::property, label, value, {} };
    }
    static DetailRow heading(const QString& text) { return { Look::heading, text, {}, {} }; }

    std::optional<QString> dateText(const std::optional<QDateTime>& value) const
    {
        if (!value)
            return std::nullopt;
        return DateText::format(*value, DateStyle::medium, TimeStyle::none, m_options.locale, m_options.zone);
    }
    std::optional<QString> dateTimeText(const std::optional<QDateTime>& value) const
    {
        if (!value)
            return std::nullopt;
        return *dateText(value) + QStringLiteral(", ") + *timeText(value);
    }
    std::optional<QString> timeText(const std::optional<QDateTime>& value) const
    {
        if (!value)
            return std::nullopt;
        return ClockText::text(*value, m_options.use24HourFormat ? HourCycle::TwentyFour : HourCycle::Desktop,
            m_options.locale, m_options.zone);
    }

    static std::optional<QString> patternText(const std::optional<qint64>& count,
        const std::optional<QString>& per, const std::optional<QString>& mode)
    {
        if (!count || !per)
            return std::nullopt;
        if (mode == QStringLiteral("timesPer"))
            return QStringLiteral("%1 times per %2").arg(*count).arg(*per);
        return QStringLiteral("Every %1 %2%3")
            .arg(*count)
            .arg(*per, *count > 1 ? QStringLiteral("s") : QString());
    }

    template <typename Record>
    std::optional<QString> endsText(const Record& record) const
    {
        const std::optional<QString> type = record.repeatsEndType();
        if (!type)
            return std::nullopt;
        if (*type == u"on_date")
            return dateText(record.repeatsEndDate());
        if (*type == u"after_occurrences") {
            const auto count = record.repeatsEndOccurrences();
            return count ? std::optional<QString>(QStringLiteral("After %1 occurrences").arg(*count))
                         : std::nullopt;
        }
        return QStringLiteral("Never");
    }

    const CalendarSources& m_sources;
    const DetailTextOptions& m_options;
    QList<DetailGroup> m_groups;
};

// Goals and tasks share every row.
template <typename Record>
void goalOrTaskRows(const Record& record, RowBuilder& rows)
{
    rows.text(QStringLiteral("Description"), record.desc());
    rows.status(QStringLiteral("Status"), record.status());
    rows.scheduling(record);
    rows.integer(QStringLiteral("Priority"), record.priority());
    rows.integer(QStringLiteral("Difficulty"), record.difficulty());
    rows.category(record.categoryId());
    rows.recurrence(record);
    rows.timeOfDay(record);
    rows.partner(record);
    rows.yes(QStringLiteral("Auto-scheduled"), record.isAutoScheduled());
}

// Events and appointments share all but the difficulty, the owner's name and
// what an unshared one shows in place of its sharing.
template <typename Record>
void datedItemRows(
    const Record& record, const std::optional<QString>& ownerName, bool isEvent, RowBuilder& rows)
{
    rows.text(QStringLiteral("Description"), record.desc());
    rows.text(QStringLiteral("Location"), record.location());
    rows.status(QStringLiteral("Status"), record.status());
    rows.status(QStringLiteral("Lifecycle Status"), record.lifecycleStatus());
    rows.scheduling(record);
    rows.integer(QStringLiteral("Priority"), record.priority());
    if (isEvent)
        rows.integer(QStringLiteral("Difficulty"), record.difficulty());
    rows.category(record.categoryId());
    rows.recurrence(record);
    rows.timeOfDay(record);
    if (record.isShared()) {
        rows.yes(QStringLiteral("Shared"), true);
        rows.capitalised(QStringLiteral("Your Role"), record.partnerRole());
        rows.text(QStringLiteral("Owner"), ownerName);
    } else if (isEvent) {
        rows.partner(record);
    }
    if (record.autoRescheduleEnabled()) {
        rows.text(QStringLiteral("Auto-reschedule"), QStringLiteral("Enabled"));
        rows.capitalised(QStringLiteral("Strategy"), record.autoRescheduleStrategy());
    }
    rows.yes(QStringLiteral("Auto-scheduled"), record.isAutoScheduled());
}

void reminderRows(const LocalReminder& reminder, RowBuilder& rows)
{
    rows.text(QStringLiteral("Description"), reminder.desc());
    rows.date(QStringLiteral("Due Date"), reminder.targetDate());
    rows.text(QStringLiteral("Location"), reminder.location());
    rows.integer(QStringLiteral("Priority"), reminder.priority());
    rows.category(reminder.categoryId());
    rows.recurrence(reminder);
    rows.yes(QStringLiteral("Auto-scheduled"), reminder.isAutoScheduled());
}

void habitRows(const LocalHabit& habit, RowBuilder& rows)
{
    rows.text(QStringLiteral("Description"), habit.desc());
    rows.status(QStringLiteral("Type"), habit.habitTypeRaw());
    rows.date(QStringLiteral("Start Date"), habit.startDate());
    if (habit.targetValue() && habit.targetPer()) {
        rows.text(QStringLiteral("Target"),
            QStringLiteral("%1x per %2").arg(*habit.targetValue()).arg(*habit.targetPer()));
        rows.text(QStringLiteral("Target Unit"), habit.targetUnit());
    }
    rows.text(QStringLiteral("Current Streak"), QStringLiteral("%1 days").arg(habit.currentStreak()));
    rows.text(QStringLiteral("Longest Streak"), QStringLiteral("%1 days").arg(habit.longestStreak()));
    rows.integer(QStringLiteral("Total Completions"), habit.totalCompletions());
    rows.integer(QStringLiteral("Priority"), habit.priority());
    rows.integer(QStringLiteral("Difficulty"), habit.difficulty());
    rows.category(habit.categoryId());
    if (habit.incrementEnabled()) {
        rows.text(QStringLiteral("Increment"), QStringLiteral("Enabled"));
        if (habit.incrementValue() && habit.incrementUnit() && habit.incrementPer())
            rows.text(QStringLiteral("Increment By"),
                QStringLiteral("%1 %2 per %3")
                    .arg(*habit.incrementValue())
                    .arg(*habit.incrementUnit(), *habit.incrementPer()));
    }
    rows.partner(habit);
    rows.yes(QStringLiteral("Auto-scheduled"), habit.isAutoScheduled());
}

void odysseyRows(const LocalOdyssey& odyssey, RowBuilder& rows)
{
    rows.text(QStringLiteral("Description"), odyssey.desc());
    rows.status(QStringLiteral("Status"), odyssey.status());
    rows.date(QStringLiteral("Start Date"), odyssey.startDate());
    rows.date(QStringLiteral("Due Date"), odyssey.dueDate());
    rows.dateTime(QStringLiteral("Started At"), odyssey.startedAt());
    rows.dateTime(QStringLiteral("Completed At"), odyssey.completedAt());
    rows.integer(QStringLiteral("Priority"), odyssey.priority());
    rows.category(odyssey.categoryId());
    rows.yes(QStringLiteral("Auto-scheduled"), odyssey.isAutoScheduled());
}

} // namespace

QString statusLabel(const std::optional<QString>& status)
{
    if (!status)
        return QStringLiteral("None");
    if (status->toLower() == u"todo")
        return QStringLiteral("Not Started");
    QStringList words = QString(*status).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

QString capitalisedWords(const QString& text)
{
    QString result = text;
    bool startsWord = true;
    for (QChar& c : result) {
        if (c.isLetter()) {
            c = startsWord ? c.toUpper() : c.toLower();
            startsWord = false;
        } else {
            startsWord = true;
        }
    }
    return result;
}

namespace {

template <typename Record>
void putBack(QList<Record*>& records, const QUuid& id, ModelContext& context)
{
    if (recordWithId(records, id))
        return;
    if (const Result<Record*> found = context.fetchUnique<Record>(QVariant::fromValue(id)); found && *found)
        records.append(*found);
}

} // namespace

CalendarSources withStoredRecordOf(
    const CalendarEventItem& item, CalendarSources sources, ModelContext& context)
{
    const QUuid id = item.originalId();
    switch (item.itemCase()) {
    case Case::event:
    case Case::eventStep:
        putBack(sources.events, id, context);
        break;
    case Case::appointment:
    case Case::appointmentStep:
        putBack(sources.appointments, id, context);
        break;
    case Case::reminder:
        putBack(sources.reminders, id, context);
        break;
    case Case::odyssey:
        putBack(sources.odysseys, id, context);
        break;
    case Case::goal:
    case Case::goalStep:
    case Case::task:
    case Case::taskStep:
    case Case::habit:
    case Case::sleepBlock:
    case Case::unavailableBlock:
    case Case::holiday:
        break;
    }
    return sources;
}

QList<DetailGroup> detailRows(
    const CalendarEventItem& item, const CalendarSources& sources, const DetailTextOptions& options)
{
    RowBuilder rows(sources, options);
    const QUuid id = item.originalId();
    switch (item.itemCase()) {
    case Case::goal:
    case Case::goalStep:
        if (const LocalGoal* goal = recordWithId(sources.goals, id))
            goalOrTaskRows(*goal, rows);
        break;
    case Case::task:
    case Case::taskStep:
        if (const LocalTask* task = recordWithId(sources.tasks, id))
            goalOrTaskRows(*task, rows);
        break;
    case Case::event:
    case Case::eventStep:
        if (const LocalEvent* event = recordWithId(sources.events, id))
            datedItemRows(*event, event->eventOwnerName(), true, rows);
        break;
    case Case::appointment:
    case Case::appointmentStep:
        if (const LocalAppointment* appointment = recordWithId(sources.appointments, id))
            datedItemRows(*appointment, appointment->appointmentOwnerName(), false, rows);
        break;
    case Case::reminder:
        if (const LocalReminder* reminder = recordWithId(sources.reminders, id))
            reminderRows(*reminder, rows);
        break;
    case Case::habit:
        if (const LocalHabit* habit = recordWithId(sources.habits, id))
            habitRows(*habit, rows);
        break;
    case Case::odyssey:
        if (const LocalOdyssey* odyssey = recordWithId(sources.odysseys, id))
            odysseyRows(*odyssey, rows);
        break;
    case Case::sleepBlock:
    case Case::unavailableBlock:
    case Case::holiday:
        break;
    }
    return rows.take();
}
