#include "RepeatDraft.h"

#include "Veyrune/Models/RecurrenceList.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

RecurrenceFrequency frequencyOf(DurationPer per)
{
    switch (per) {
    case DurationPer::hour:
    case DurationPer::day:
        return RecurrenceFrequency::daily;
    case DurationPer::week:
        return RecurrenceFrequency::weekly;
    case DurationPer::month:
        return RecurrenceFrequency::monthly;
    case DurationPer::year:
        return RecurrenceFrequency::yearly;
    }
    return RecurrenceFrequency::weekly;
}

DurationPer perOf(RecurrenceFrequency frequency)
{
    switch (frequency) {
    case RecurrenceFrequency::daily:
        return DurationPer::day;
    case RecurrenceFrequency::weekly:
        return DurationPer::week;
    case RecurrenceFrequency::monthly:
        return DurationPer::month;
    case RecurrenceFrequency::yearly:
        return DurationPer::year;
    }
    return DurationPer::week;
}

int clampedInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QList<int> ascending(const QSet<int>& numbers)
{
    QList<int> list(numbers.begin(), numbers.end());
    std::sort(list.begin(), list.end());
    return list;
}

// "A", "A and B", "A, B, and C".
QString listPhrase(const QStringList& names)
{
    if (names.size() <= 1)
        return names.value(0);
    if (names.size() == 2)
        return names[0] + QStringLiteral(" and ") + names[1];
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", and ")
        + names.last();
}

QString weekdayName(int number)
{
    static const QStringList names { QStringLiteral("Sunday"), QStringLiteral("Monday"),
        QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
        QStringLiteral("Friday"), QStringLiteral("Saturday") };
    return number >= 0 && number <= 6 ? names[number] : QStringLiteral("?");
}

QString ordinalDay(int n)
{
    const int lastTwo = n % 100;
    QString suffix = QStringLiteral("th");
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1:
            suffix = QStringLiteral("st");
            break;
        case 2:
            suffix = QStringLiteral("nd");
            break;
        case 3:
            suffix = QStringLiteral("rd");
            break;
        default:
            break;
        }
    }
    return QString::number(n) + suffix;
}

QString periodWord(DurationPer per, qint64 count)
{
    const QString singular = Duration::rawValue(per);
    return count == 1 ? singular : singular + u's';
}

QString everyPhrase(DurationPer per, qint64 count)
{
    if (count == 1)
        return QStringLiteral("Every ") + periodWord(per, count);
    return QStringLiteral("Every %1 %2").arg(count).arg(periodWord(per, count));
}

} // namespace

RepeatDraft RepeatDraft::loaded(const RecurrenceFields& stored, RepeatDraft base)
{
    base.enabled = stored.enabled.value_or(false);
    if (stored.count && *stored.count >= 1)
        base.count = *stored.count;
    if (const auto per = stored.per ? Duration::perFromRawValue(*stored.per) : std::nullopt)
        base.per = *per;
    base.weekdays = RecurrenceList::parse(stored.weekdays).value_or(QSet<int> {});
    if (stored.monthDays)
        base.monthDays = RecurrenceList::parse(stored.monthDays).value_or(QSet<int> {});
    if (stored.ordinal) {
        base.ordinal = Recurrence::fromRawValue<RecurrenceOrdinal>(*stored.ordinal);
        base.useOrdinal = base.ordinal.has_value();
    }
    if (stored.dayType)
        base.dayType = Recurrence::fromRawValue<RecurrenceDayType>(*stored.dayType);
    if (stored.months)
        base.months = RecurrenceList::parse(stored.months).value_or(QSet<int> {});
    if (stored.endType) {
        const auto end = Recurrence::fromRawValue<RecurrenceEndType>(*stored.endType);
        base.endType = end.value_or(RecurrenceEndType::never);
    }
    base.endDate = stored.endDate;
    if (stored.endOccurrences)
        base.endOccurrences = *stored.endOccurrences;
    return base;
}

RecurrenceFields RepeatDraft::stored(const std::optional<QString>& mode) const
{
    RecurrenceFields fields;
    fields.enabled = enabled;
    fields.mode = mode;
    if (!enabled)
        return fields;
    fields.count = count;
    fields.per = Duration::rawValue(per);
    fields.weekdays = RecurrenceList::text(weekdays);
    fields.monthDays = RecurrenceList::text(monthDays);
    if (useOrdinal && ordinal)
        fields.ordinal = Recurrence::rawValue(*ordinal);
    if (useOrdinal && dayType)
        fields.dayType = Recurrence::rawValue(*dayType);
    fields.months = RecurrenceList::text(months);
    fields.endType = Recurrence::rawValue(endType);
    if (endType == RecurrenceEndType::on_date)
        fields.endDate = endDate;
    if (endType == RecurrenceEndType::after_occurrences)
        fields.endOccurrences = endOccurrences;
    return fields;
}

RecurrenceChoice RepeatDraft::choice() const
{
    RecurrenceChoice choice;
    choice.frequency = frequencyOf(per);
    choice.interval = clampedInt(count);
    choice.selectedWeekdays = weekdays;
    choice.selectedMonthDays = monthDays;
    choice.useOrdinal = useOrdinal;
    choice.ordinal = ordinal;
    choice.dayType = dayType;
    choice.selectedMonths = months;
    choice.endType = endType;
    choice.endDate = endDate;
    choice.endOccurrences = clampedInt(endOccurrences);
    return choice;
}

void RepeatDraft::takeChoice(const RecurrenceChoice& choice)
{
    if (choice.frequency != frequencyOf(per))
        per = perOf(choice.frequency);
    count = choice.interval;
    weekdays = choice.selectedWeekdays;
    monthDays = choice.selectedMonthDays;
    useOrdinal = choice.useOrdinal;
    ordinal = choice.ordinal;
    dayType = choice.dayType;
    months = choice.selectedMonths;
    endType = choice.endType;
    endDate = choice.endDate;
    endOccurrences = choice.endOccurrences;
}

QString RepeatDraft::timesPerSummary() const
{
    QString text
        = QStringLiteral("%1 %2 per %3")
              .arg(count)
              .arg(count == 1 ? QStringLiteral("time") : QStringLiteral("times"), Duration::rawValue(per));
    if (per == DurationPer::week && !weekdays.isEmpty()) {
        QStringList names;
        for (int day : ascending(weekdays))
            names.append(weekdayName(day));
        // "Sunday, Tuesday and Thursday": no comma before the last.
        const QString last = names.takeLast();
        text += QStringLiteral(" on ")
            + (names.isEmpty() ? last : names.join(u", ") + QStringLiteral(" and ") + last);
    }
    return text;
}

QString RepeatDraft::summary() const
{
    QString text = everyPhrase(per, count);
    switch (per) {
    case DurationPer::hour:
    case DurationPer::day:
        break;
    case DurationPer::week:
        if (!weekdays.isEmpty()) {
            QStringList names;
            for (int day : ascending(weekdays))
                names.append(weekdayName(day) + u's');
            text += QStringLiteral(" on ") + listPhrase(names);
        }
        break;
    case DurationPer::month:
        if (useOrdinal && ordinal && dayType) {
            text += QStringLiteral(" on the ") + Recurrence::rawValue(*ordinal) + u' '
                + Recurrence::displayName(*dayType) + QStringLiteral(" of the month");
        } else if (!monthDays.isEmpty()) {
            QStringList days;
            for (int day : ascending(monthDays))
                days.append(ordinalDay(day));
            text += QStringLiteral(" on the ") + listPhrase(days) + QStringLiteral(" of the month");
        }
        break;
    case DurationPer::year: {
        QStringList names;
        for (int month : ascending(months)) {
            if (month >= 1 && month <= 12)
                names.append(QLocale().monthName(month, QLocale::LongFormat));
        }
        if (names.isEmpty())
            break;
        if (ordinal && dayType)
            text = everyPhrase(DurationPer::year, count) + QStringLiteral(" on the ")
                + Recurrence::rawValue(*ordinal) + u' ' + Recurrence::displayName(*dayType)
                + QStringLiteral(" of ") + listPhrase(names);
        else
            text += QStringLiteral(" in ") + listPhrase(names);
        break;
    }
    }
    switch (endType) {
    case RecurrenceEndType::never:
        break;
    case RecurrenceEndType::on_date:
        if (endDate)
            text += QStringLiteral(", ends ")
                + DateText::format(*endDate, DateStyle::medium, TimeStyle::none, QLocale());
        break;
    case RecurrenceEndType::after_occurrences:
        text += QStringLiteral(", %1 time(s)").arg(endOccurrences);
        break;
    }
    return text;
}
