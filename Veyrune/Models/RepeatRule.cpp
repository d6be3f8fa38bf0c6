#include "RepeatRule.h"

#include "Veyrune/Models/RecurrenceList.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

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

// A stored period read by its unit or by its frequency.
std::optional<DurationPer> periodOf(QStringView stored)
{
    if (const auto unit = Duration::perFromRawValue(stored))
        return unit;
    if (const auto frequency = Recurrence::fromRawValue<RecurrenceFrequency>(stored))
        return perOf(*frequency);
    return std::nullopt;
}

bool step(qint64& value, int by, const qint64 (&range)[2])
{
    if ((by < 0 && value < range[0] + 1) || (by > 0 && value > range[1] - 1))
        return false;
    value += by;
    return true;
}

void toggle(QSet<int>& set, int number)
{
    if (!set.remove(number))
        set.insert(number);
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

// "Every 1 week", "Every 3 days": the count always said.
QString countedPhrase(DurationPer per, qint64 count)
{
    return QStringLiteral("Every %1 %2").arg(count).arg(periodWord(per, count));
}

// "Every week", "Every 3 days": one period named alone.
QString everyPhrase(DurationPer per, qint64 count)
{
    return count == 1 ? QStringLiteral("Every ") + periodWord(per, count) : countedPhrase(per, count);
}

} // namespace

RepeatRule RepeatRule::loaded(const RecurrenceFields& stored, RepeatRule base)
{
    base.enabled = stored.enabled.value_or(false);
    if (stored.count && *stored.count >= 1)
        base.count = *stored.count;
    if (const auto per = stored.per ? periodOf(*stored.per) : std::nullopt)
        base.per = *per;
    base.weekdays = RecurrenceList::parse(stored.weekdays).value_or(QSet<int> {});
    if (stored.monthDays)
        base.monthDays = RecurrenceList::parse(stored.monthDays).value_or(QSet<int> {});
    if (stored.ordinal) {
        base.ordinal = Recurrence::fromRawValue<RecurrenceOrdinal>(*stored.ordinal);
        // An ordinal this program cannot read leaves the ordinal rule off for
        // every kind: turned on with nothing chosen, the editor would show a
        // rule that is stored as none and is not in force.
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

RecurrenceFields RepeatRule::stored(const std::optional<QString>& mode, PeriodWord word) const
{
    RecurrenceFields fields;
    fields.enabled = enabled;
    fields.mode = mode;
    if (!enabled)
        return fields;
    fields.count = count;
    fields.per = word == PeriodWord::Frequency && per != DurationPer::hour ? Recurrence::rawValue(frequency())
                                                                           : Duration::rawValue(per);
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

void RepeatRule::takeEdit(const RepeatRule& edited)
{
    const bool switchedOn = enabled;
    *this = edited;
    enabled = switchedOn;
}

RecurrenceFrequency RepeatRule::frequency() const
{
    return frequencyOf(per);
}

void RepeatRule::chooseFrequency(RecurrenceFrequency chosen)
{
    // Picking the shown frequency still writes it: a stored hourly rule reads as daily and
    // becomes daily when the user picks Daily.
    per = perOf(chosen);
    if (chosen != RecurrenceFrequency::weekly)
        weekdays.clear();
    if (chosen != RecurrenceFrequency::monthly) {
        monthDays.clear();
        if (useOrdinal && chosen != RecurrenceFrequency::yearly) {
            useOrdinal = false;
            ordinal.reset();
            dayType.reset();
        }
    }
    if (chosen != RecurrenceFrequency::yearly)
        months.clear();
}

bool RepeatRule::stepInterval(int by)
{
    return step(count, by, intervalRange);
}

bool RepeatRule::stepEndOccurrences(int by)
{
    return step(endOccurrences, by, occurrencesRange);
}

void RepeatRule::toggleWeekday(int weekday)
{
    toggle(weekdays, weekday);
}

void RepeatRule::toggleMonthDay(int day)
{
    toggle(monthDays, day);
}

void RepeatRule::toggleMonth(int month)
{
    toggle(months, month);
}

QString RepeatRule::intervalUnit() const
{
    // One period is named by the frequency itself ("Every 1 weekly"), more by their plural ("Every 2 weeks").
    if (count == 1)
        return Recurrence::rawValue(frequency());
    switch (frequency()) {
    case RecurrenceFrequency::daily:
        return QStringLiteral("days");
    case RecurrenceFrequency::weekly:
        return QStringLiteral("weeks");
    case RecurrenceFrequency::monthly:
        return QStringLiteral("months");
    case RecurrenceFrequency::yearly:
        return QStringLiteral("years");
    }
    return {};
}

QString RepeatRule::occurrencesUnit() const
{
    return endOccurrences == 1 ? QStringLiteral("occurrence") : QStringLiteral("occurrences");
}

QString RepeatRule::ordinalTitle() const
{
    return Recurrence::title(ordinal.value_or(RecurrenceOrdinal::first));
}

QString RepeatRule::dayTypeTitle() const
{
    return Recurrence::displayName(dayType.value_or(RecurrenceDayType::day));
}

namespace {

// " on Sunday, Tuesday and Thursday" for a weekly rule with chosen days, else nothing.
QString weekdaysSuffix(const RepeatRule& rule)
{
    if (rule.per != DurationPer::week || rule.weekdays.isEmpty())
        return {};
    QStringList names;
    for (int day : ascending(rule.weekdays))
        names.append(weekdayName(day));
    // "Sunday, Tuesday and Thursday": no comma before the last.
    const QString last = names.takeLast();
    return QStringLiteral(" on ")
        + (names.isEmpty() ? last : names.join(u", ") + QStringLiteral(" and ") + last);
}

} // namespace

QString RepeatRule::timesPerSummary() const
{
    return QStringLiteral("%1 %2 per %3")
               .arg(count)
               .arg(count == 1 ? QStringLiteral("time") : QStringLiteral("times"), Duration::rawValue(per))
        + weekdaysSuffix(*this);
}

QString RepeatRule::everySummary() const
{
    return countedPhrase(per, count) + weekdaysSuffix(*this);
}

QString RepeatRule::summary(Wording wording) const
{
    const bool dated = wording == Wording::dated;
    // "on the first weekday", once an ordinal and a day type are chosen.
    const auto ordinalPhrase = [this, dated] {
        const QString type = Recurrence::displayName(*dayType);
        return QStringLiteral("on the ") + Recurrence::rawValue(*ordinal) + u' '
            + (dated ? type.toLower() : type);
    };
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
            text += u' ' + ordinalPhrase() + QStringLiteral(" of the month");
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
        const bool ordinalChosen = ordinal && dayType;
        if (dated) {
            QStringList phrases;
            if (ordinalChosen)
                phrases.append(ordinalPhrase());
            if (!names.isEmpty())
                phrases.append(QStringLiteral("of ") + listPhrase(names));
            if (!phrases.isEmpty())
                text += u' ' + phrases.join(u' ');
            break;
        }
        if (names.isEmpty())
            break;
        if (ordinalChosen)
            text = everyPhrase(DurationPer::year, count) + u' ' + ordinalPhrase() + QStringLiteral(" of ")
                + listPhrase(names);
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
        text += dated ? QStringLiteral(", ends after %1 %2").arg(endOccurrences).arg(occurrencesUnit())
                      : QStringLiteral(", %1 time(s)").arg(endOccurrences);
        break;
    }
    return text;
}
