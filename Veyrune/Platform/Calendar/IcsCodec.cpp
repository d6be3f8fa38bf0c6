#include "IcsCodec.h"

#include "IcalHandles.h"
#include "VTimezone.h"

#include <QTimeZone>

#include <map>
#include <tuple>

namespace {

icaltimetype utcTime(const QDateTime& moment)
{
    return icaltime_from_timet_with_zone(
        time_t(moment.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

icaltimetype dateOf(const QDate& day)
{
    icaltimetype date = icaltime_null_date();
    date.year = day.year();
    date.month = day.month();
    date.day = day.day();
    return date;
}

// UTC under another name ("Etc/UTC", "Universal"): no offset and no summer time.
bool isUtc(const QTimeZone& zone, const QDateTime& moment)
{
    return zone.id() == "UTC" || (!zone.hasDaylightTime() && zone.offsetFromUtc(moment) == 0);
}

// The zone an event is written in: its start's, unless that is UTC or has
// no name other tools could know. A UTC zone is written as UTC times, which
// every tool reads, with no zone description to carry.
std::optional<QTimeZone> namedZoneOf(const CalendarEvent& event)
{
    const QTimeZone zone = event.start.timeZone();
    if (!zone.isValid() || zone.id().isEmpty() || isUtc(zone, event.start)
        || event.start.timeSpec() == Qt::UTC || event.start.timeSpec() == Qt::OffsetFromUTC)
        return std::nullopt;
    return zone;
}

// How the event's times are written: wall times with the zone's TZID, else UTC.
class Times
{
public:
    explicit Times(const CalendarEvent& event)
        : m_allDay(event.allDay)
        , m_zone(namedZoneOf(event))
    { }

    const std::optional<QTimeZone>& zone() const { return m_zone; }

    icalproperty* withTime(icalproperty* (*make)(icaltimetype), const QDateTime& moment) const
    {
        if (m_allDay)
            return make(dateOf(moment.toTimeZone(QTimeZone::systemTimeZone()).date()));
        if (!m_zone)
            return make(utcTime(moment));
        icalproperty* property = make(withWallTime(moment.toTimeZone(*m_zone)));
        icalproperty_add_parameter(property, icalparameter_new_tzid(m_zone->id().constData()));
        return property;
    }

private:
    bool m_allDay;
    std::optional<QTimeZone> m_zone;
};

icalproperty* newStart(icaltimetype time)
{
    return icalproperty_new_dtstart(time);
}

icalproperty* newEnd(icaltimetype time)
{
    return icalproperty_new_dtend(time);
}

icalproperty* newExtraDate(icaltimetype time)
{
    icaldatetimeperiodtype date;
    date.time = time;
    date.period = icalperiodtype_null_period();
    return icalproperty_new_rdate(date);
}

const char* frequencyWord(CalendarRecurrence::Frequency frequency)
{
    switch (frequency) {
    case CalendarRecurrence::Frequency::daily:
        return "DAILY";
    case CalendarRecurrence::Frequency::weekly:
        return "WEEKLY";
    case CalendarRecurrence::Frequency::monthly:
        return "MONTHLY";
    case CalendarRecurrence::Frequency::yearly:
        return "YEARLY";
    }
    return "WEEKLY";
}

QByteArray numbers(const QList<int>& values)
{
    QByteArrayList words;
    for (const int value : values)
        words.append(QByteArray::number(value));
    return words.join(',');
}

// The rule as RRULE text, every field the program's rule has; libical reads
// it back into its own form.
QByteArray ruleText(const CalendarRecurrence& rule, const CalendarEvent& event)
{
    static const char* const days[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    QByteArray text = QByteArray("FREQ=") + frequencyWord(rule.frequency);
    if (rule.interval > 1)
        text += ";INTERVAL=" + QByteArray::number(std::min(rule.interval, 32767));
    if (rule.count)
        text += ";COUNT=" + QByteArray::number(std::max(1, *rule.count));
    else if (rule.until)
        text += ";UNTIL="
            + (event.allDay
                    ? rule.until->toTimeZone(QTimeZone::systemTimeZone()).toString(QStringLiteral("yyyyMMdd"))
                    : rule.until->toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")))
                  .toLatin1();
    if (!rule.byMonth.isEmpty())
        text += ";BYMONTH=" + numbers(rule.byMonth);
    if (!rule.byMonthDay.isEmpty())
        text += ";BYMONTHDAY=" + numbers(rule.byMonthDay);
    if (!rule.byDay.isEmpty()) {
        QByteArrayList words;
        for (const CalendarRecurrence::Weekday& day : rule.byDay)
            words.append(
                (day.position ? QByteArray::number(day.position) : QByteArray()) + days[day.day - 1]);
        text += ";BYDAY=" + words.join(',');
    }
    if (!rule.bySetPosition.isEmpty())
        text += ";BYSETPOS=" + numbers(rule.bySetPosition);
    // Weeks begin on Monday, as in the program's own calendar.
    if (rule.frequency == CalendarRecurrence::Frequency::weekly)
        text += ";WKST=MO";
    return text;
}

// Seconds as an iCalendar duration ("-PT900S" for a quarter of an hour before).
icaldurationtype before(qint64 seconds)
{
    icaldurationtype duration = icaldurationtype_from_int(int(std::clamp<qint64>(seconds, 0, 366LL * 86400)));
    duration.is_neg = 1;
    return duration;
}

// The years a zone must describe: from the year before the first start to
// two after the last date the event names.
std::pair<int, int> yearsOf(const CalendarEvent& event)
{
    int last = std::max(event.start.date().year(), event.end.date().year());
    if (event.recurrence && event.recurrence->until)
        last = std::max(last, event.recurrence->until->date().year());
    for (const QDateTime& start : event.extraStarts)
        last = std::max(last, start.date().year());
    return { event.start.date().year() - 1, last + 2 };
}

// A copy of the zone's description over those years: an export writes many
// events in one zone, and the zone's rules are read once for them.
icalcomponent* zoneDescription(const QTimeZone& zone, std::pair<int, int> years)
{
    thread_local std::map<std::tuple<QByteArray, int, int>, IcalComponent> built;
    const auto key = std::tuple(zone.id(), years.first, years.second);
    auto found = built.find(key);
    if (found == built.end())
        found = built.emplace(key, IcalComponent(VTimezone::build(zone, years.first, years.second))).first;
    return icalcomponent_new_clone(found->second.get());
}

} // namespace

namespace IcsCodec {

QByteArray encode(const CalendarEvent& event, const QDateTime& stamp)
{
    IcalComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Veyrune//Veyrune//EN"));
    const Times times(event);
    if (times.zone() && !event.allDay)
        icalcomponent_add_component(calendar.get(), zoneDescription(*times.zone(), yearsOf(event)));
    icalcomponent* vevent = icalcomponent_new_vevent();
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.toUtf8().constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(stamp)));
    icalcomponent_add_property(vevent, times.withTime(newStart, event.start));
    if (event.allDay) {
        const QDate first = event.start.toTimeZone(QTimeZone::systemTimeZone()).date();
        const QDate last = std::max(first, event.end.toTimeZone(QTimeZone::systemTimeZone()).date());
        icalcomponent_add_property(
            vevent, icalproperty_new_dtend(dateOf(last == first ? first.addDays(1) : last)));
    } else if (event.end <= event.start) {
        // A moment, not an hour: tools that miss an end guess one.
        icalcomponent_add_property(vevent, icalproperty_new_duration(icaldurationtype_null_duration()));
    } else {
        icalcomponent_add_property(vevent, times.withTime(newEnd, event.end));
    }
    if (event.title)
        icalcomponent_add_property(vevent, icalproperty_new_summary(event.title->toUtf8().constData()));
    if (event.notes)
        icalcomponent_add_property(vevent, icalproperty_new_description(event.notes->toUtf8().constData()));
    if (event.location)
        icalcomponent_add_property(vevent, icalproperty_new_location(event.location->toUtf8().constData()));
    if (event.url)
        icalcomponent_add_property(vevent, icalproperty_new_url(event.url->toUtf8().constData()));
    if (event.recurrence)
        icalcomponent_add_property(vevent,
            icalproperty_new_rrule(
                icalrecurrencetype_from_string(ruleText(*event.recurrence, event).constData())));
    // Each date its own instant in UTC: readers do not all apply a TZID to RDATEs.
    for (const QDateTime& start : event.extraStarts)
        icalcomponent_add_property(vevent,
            newExtraDate(event.allDay ? dateOf(start.toTimeZone(QTimeZone::systemTimeZone()).date())
                                      : utcTime(start)));
    if (event.alarmBefore) {
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(
            alarm, icalproperty_new_description(event.title.value_or(QString()).toUtf8().constData()));
        icaltriggertype trigger = icaltriggertype_from_int(0);
        trigger.duration = before(*event.alarmBefore);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(vevent, alarm);
    }
    icalcomponent_add_component(calendar.get(), vevent);
    return icalText(calendar.get());
}

} // namespace IcsCodec
