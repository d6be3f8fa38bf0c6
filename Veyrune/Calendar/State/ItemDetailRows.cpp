#include "ItemDetailRows.h"

#include "RecordTraits.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

namespace {

using Case = CalendarEventItem::Case;

// The rows every item starts with: when it is.
QString whenText(const CalendarEventItem& item, bool use24HourFormat, const QTimeZone& zone)
{
    const QString day
        = DateText::format(item.startDate(), DateStyle::long_, TimeStyle::none, QLocale(), zone);
    const auto time = item.timeRangeText(use24HourFormat, zone);
    return time ? day + QStringLiteral(", ") + *time : day + QStringLiteral(", all day");
}

QString categoryName(const CalendarSources& sources, const std::optional<QUuid>& id)
{
    if (!id)
        return QStringLiteral("None");
    for (const LocalCategory* category : sources.categories)
        if (category->localId() == *id)
            return category->name();
    return QStringLiteral("None");
}

QString dateText(const std::optional<QDateTime>& date, bool use24HourFormat, const QTimeZone& zone)
{
    if (!date)
        return QStringLiteral("Not set");
    return DateText::format(*date, DateStyle::medium, TimeStyle::none, QLocale(), zone) + QStringLiteral(", ")
        + formatTime(*date, use24HourFormat, zone);
}

QString repeatsText(
    const std::optional<bool>& enabled, const std::optional<qint64>& count, const std::optional<QString>& per)
{
    if (!enabled.value_or(false))
        return QStringLiteral("Never");
    if (!per)
        return QStringLiteral("Yes");
    const qint64 every = count.value_or(1);
    return every == 1 ? QStringLiteral("Every %1").arg(*per)
                      : QStringLiteral("Every %1 %2s").arg(every).arg(*per);
}

template <typename Record>
const Record* find(const QList<Record*>& records, const QUuid& id)
{
    for (const Record* record : records)
        if (record->localId() == id)
            return record;
    return nullptr;
}

template <typename Record>
QList<DetailRow> recordRows(
    const Record& record, const CalendarSources& sources, bool clock24, const QTimeZone& zone)
{
    QList<DetailRow> rows { { QStringLiteral("Status"), statusLabel(record.status()) } };
    if (record.priority())
        rows.append({ QStringLiteral("Priority"), QString::number(*record.priority()) });
    rows.append({ QStringLiteral("Category"), categoryName(sources, record.categoryId()) });
    rows.append({ QStringLiteral("Start"), dateText(record.startDate(), clock24, zone) });
    rows.append({ QStringLiteral("Due"), dateText(record.targetDate(), clock24, zone) });
    if (record.targetDurationValue() && record.targetDurationUnit())
        rows.append({ QStringLiteral("Duration"),
            QStringLiteral("%1 %2").arg(*record.targetDurationValue()).arg(*record.targetDurationUnit()) });
    rows.append({ QStringLiteral("Repeats"),
        repeatsText(record.repeatsEnabled(), record.repeatsCount(), record.repeatsPer()) });
    return rows;
}

template <typename Record>
QList<DetailRow> rowsOf(const QList<Record*>& records, const QUuid& id, const CalendarSources& sources,
    bool clock24, const QTimeZone& zone)
{
    const Record* record = find(records, id);
    return record ? recordRows(*record, sources, clock24, zone) : QList<DetailRow> {};
}

QList<DetailRow> reminderRows(
    const LocalReminder& reminder, const CalendarSources& sources, bool clock24, const QTimeZone& zone)
{
    return { { QStringLiteral("Remind at"), dateText(reminder.targetDate(), clock24, zone) },
        { QStringLiteral("Category"), categoryName(sources, reminder.categoryId()) },
        { QStringLiteral("Repeats"),
            reminder.repeatsEnabled() ? QStringLiteral("Yes") : QStringLiteral("Never") } };
}

QList<DetailRow> habitRows(const LocalHabit& habit, const CalendarSources& sources)
{
    QList<DetailRow> rows;
    if (habit.targetValue() && habit.targetPer())
        rows.append({ QStringLiteral("Target"),
            QStringLiteral("%1x/%2").arg(*habit.targetValue()).arg(*habit.targetPer()) });
    rows.append({ QStringLiteral("Duration"),
        QStringLiteral("%1 %2").arg(habit.durationValue()).arg(habit.durationUnit()) });
    rows.append({ QStringLiteral("Current streak"), QString::number(habit.currentStreak()) });
    rows.append({ QStringLiteral("Category"), categoryName(sources, habit.categoryId()) });
    return rows;
}

QList<DetailRow> odysseyRows(
    const LocalOdyssey& odyssey, const CalendarSources& sources, bool clock24, const QTimeZone& zone)
{
    return { { QStringLiteral("Start"), dateText(odyssey.startDate(), clock24, zone) },
        { QStringLiteral("Due"), dateText(odyssey.dueDate(), clock24, zone) },
        { QStringLiteral("Category"), categoryName(sources, odyssey.categoryId()) } };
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

QList<DetailRow> detailRows(const CalendarEventItem& item, const CalendarSources& sources,
    bool use24HourFormat, const QTimeZone& zone)
{
    QList<DetailRow> rows { { QStringLiteral("When"), whenText(item, use24HourFormat, zone) } };
    const QUuid id = item.originalId();
    switch (item.itemCase()) {
    case Case::goal:
    case Case::goalStep:
        return rows + rowsOf(sources.goals, id, sources, use24HourFormat, zone);
    case Case::task:
    case Case::taskStep:
        return rows + rowsOf(sources.tasks, id, sources, use24HourFormat, zone);
    case Case::event:
    case Case::eventStep:
        return rows + rowsOf(sources.events, id, sources, use24HourFormat, zone);
    case Case::appointment:
    case Case::appointmentStep:
        return rows + rowsOf(sources.appointments, id, sources, use24HourFormat, zone);
    case Case::reminder:
        if (const LocalReminder* reminder = find(sources.reminders, id))
            return rows + reminderRows(*reminder, sources, use24HourFormat, zone);
        return rows;
    case Case::habit:
        if (const LocalHabit* habit = find(sources.habits, id))
            return rows + habitRows(*habit, sources);
        return rows;
    case Case::odyssey:
        if (const LocalOdyssey* odyssey = find(sources.odysseys, id))
            return rows + odysseyRows(*odyssey, sources, use24HourFormat, zone);
        return rows;
    case Case::sleepBlock:
    case Case::unavailableBlock:
    case Case::holiday:
        break;
    }
    return rows;
}
