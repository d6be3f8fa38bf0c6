#include "IcsCodec.h"

#include <libical/ical.h>

#include <QTimeZone>

#include <memory>
#include <string_view>

namespace {

struct ComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree
{
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using Iterator = std::unique_ptr<icalrecur_iterator, IteratorFree>;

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

icalrecurrencetype_frequency frequencyOf(CalendarRecurrence::Frequency frequency)
{
    switch (frequency) {
    case CalendarRecurrence::Frequency::daily:
        return ICAL_DAILY_RECURRENCE;
    case CalendarRecurrence::Frequency::weekly:
        return ICAL_WEEKLY_RECURRENCE;
    case CalendarRecurrence::Frequency::monthly:
        return ICAL_MONTHLY_RECURRENCE;
    case CalendarRecurrence::Frequency::yearly:
        return ICAL_YEARLY_RECURRENCE;
    }
    return ICAL_WEEKLY_RECURRENCE;
}

std::optional<CalendarRecurrence::Frequency> frequencyFrom(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_DAILY_RECURRENCE:
        return CalendarRecurrence::Frequency::daily;
    case ICAL_WEEKLY_RECURRENCE:
        return CalendarRecurrence::Frequency::weekly;
    case ICAL_MONTHLY_RECURRENCE:
        return CalendarRecurrence::Frequency::monthly;
    case ICAL_YEARLY_RECURRENCE:
        return CalendarRecurrence::Frequency::yearly;
    default:
        return std::nullopt;
    }
}

std::optional<QString> text(const char* value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

// The zone a time of the event is written in: UTC, the zone its TZID names,
// else the local zone (a floating time, or a zone the system lacks).
QTimeZone zoneOf(const icaltimetype& time, icalproperty* property)
{
    if (icaltime_is_utc(time))
        return QTimeZone::utc();
    if (property) {
        if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
            const QTimeZone named(QByteArray(icalparameter_get_tzid(tzid)));
            if (named.isValid())
                return named;
        }
    }
    return QTimeZone::systemTimeZone();
}

QDateTime momentOf(const icaltimetype& time, const QTimeZone& zone)
{
    const QDate day(time.year, time.month, time.day);
    if (time.is_date)
        return QDateTime(day, QTime(0, 0), QTimeZone::systemTimeZone());
    return QDateTime(day, QTime(time.hour, time.minute, time.second), zone);
}

bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to)
{
    return start <= to && end >= from;
}

// `moment` in the fields of `like`: its zone's wall time, a date for a date.
icaltimetype fieldsLike(const icaltimetype& like, const QDateTime& moment, const QTimeZone& zone)
{
    const QDateTime wall = moment.toTimeZone(zone);
    icaltimetype time = like;
    time.year = wall.date().year();
    time.month = wall.date().month();
    time.day = wall.date().day();
    if (!like.is_date) {
        time.hour = wall.time().hour();
        time.minute = wall.time().minute();
        time.second = wall.time().second();
    }
    return time;
}

// libical drops a SUMMARY without a value and leaves an error line in its
// place; an empty title is still a title, not a missing one.
bool hasEmptySummary(icalcomponent* vevent)
{
    for (icalproperty* error = icalcomponent_get_first_property(vevent, ICAL_XLICERROR_PROPERTY); error;
         error = icalcomponent_get_next_property(vevent, ICAL_XLICERROR_PROPERTY)) {
        const char* message = icalproperty_get_xlicerror(error);
        if (message && std::string_view(message).find("SUMMARY") != std::string_view::npos)
            return true;
    }
    return false;
}

CalendarEvent eventOf(icalcomponent* vevent)
{
    CalendarEvent event;
    event.uid = text(icalcomponent_get_uid(vevent)).value_or(QString());
    if (icalproperty* summary = icalcomponent_get_first_property(vevent, ICAL_SUMMARY_PROPERTY))
        event.title = text(icalproperty_get_summary(summary)).value_or(QString());
    else if (hasEmptySummary(vevent))
        event.title = QString();
    if (icalproperty* notes = icalcomponent_get_first_property(vevent, ICAL_DESCRIPTION_PROPERTY))
        event.notes = text(icalproperty_get_description(notes));
    if (icalproperty* location = icalcomponent_get_first_property(vevent, ICAL_LOCATION_PROPERTY))
        event.location = text(icalproperty_get_location(location));
    if (icalproperty* url = icalcomponent_get_first_property(vevent, ICAL_URL_PROPERTY))
        event.url = text(icalproperty_get_url(url));
    return event;
}

void addOccurrences(
    icalcomponent* vevent, const QDateTime& from, const QDateTime& to, QList<CalendarEvent>& out)
{
    icalproperty* startProperty = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    if (!startProperty)
        return;
    const icaltimetype start = icalproperty_get_dtstart(startProperty);
    icaltimetype end = icalcomponent_get_dtend(vevent);
    icalproperty* endProperty = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY);
    const QTimeZone zone = zoneOf(start, startProperty);
    const QDateTime first = momentOf(start, zone);
    QDateTime firstEnd = icaltime_is_null_time(end)
        ? first
        : momentOf(end, zoneOf(end, endProperty ? endProperty : startProperty));
    if (start.is_date && firstEnd <= first)
        firstEnd = first.addDays(1);
    const qint64 length = first.msecsTo(firstEnd);
    CalendarEvent base = eventOf(vevent);
    base.allDay = start.is_date;

    icalproperty* rule = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY);
    if (!rule) {
        if (overlaps(first, firstEnd, from, to)) {
            base.start = first;
            base.end = firstEnd;
            out.append(base);
        }
        return;
    }
    const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
    if (const auto frequency = frequencyFrom(recurrence.freq)) {
        CalendarRecurrence kept;
        kept.frequency = *frequency;
        kept.interval = recurrence.interval;
        if (recurrence.count > 0)
            kept.count = recurrence.count;
        if (!icaltime_is_null_time(recurrence.until))
            kept.until = momentOf(recurrence.until, zoneOf(recurrence.until, nullptr));
        base.recurrence = kept;
    }
    Iterator occurrences(icalrecur_iterator_new(recurrence, start));
    if (!occurrences)
        return;
    // A series without a count starts where the range does; one with a count
    // must be walked from its first occurrence to count them.
    if (recurrence.count == 0 && first < from.addMSecs(-length))
        icalrecur_iterator_set_start(occurrences.get(), fieldsLike(start, from.addMSecs(-length), zone));
    for (icaltimetype next = icalrecur_iterator_next(occurrences.get()); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(occurrences.get())) {
        const QDateTime at = momentOf(next, zone);
        if (at > to)
            break;
        const QDateTime atEnd = at.addMSecs(length);
        if (!overlaps(at, atEnd, from, to))
            continue;
        CalendarEvent occurrence = base;
        occurrence.start = at;
        occurrence.end = atEnd;
        out.append(std::move(occurrence));
    }
}

} // namespace

namespace IcsCodec {

QByteArray encode(const CalendarEvent& event, const QDateTime& stamp)
{
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Veyrune//Veyrune//EN"));
    icalcomponent* vevent = icalcomponent_new_vevent();
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.toUtf8().constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(stamp)));
    if (event.allDay) {
        const QDate first = event.start.toLocalTime().date();
        const QDate last = std::max(first, event.end.toLocalTime().date());
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(dateOf(first)));
        icalcomponent_add_property(
            vevent, icalproperty_new_dtend(dateOf(last == first ? first.addDays(1) : last)));
    } else {
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(utcTime(event.start)));
        icalcomponent_add_property(vevent, icalproperty_new_dtend(utcTime(std::max(event.start, event.end))));
    }
    if (event.title)
        icalcomponent_add_property(vevent, icalproperty_new_summary(event.title->toUtf8().constData()));
    if (event.notes)
        icalcomponent_add_property(vevent, icalproperty_new_description(event.notes->toUtf8().constData()));
    if (event.location)
        icalcomponent_add_property(vevent, icalproperty_new_location(event.location->toUtf8().constData()));
    if (event.url)
        icalcomponent_add_property(vevent, icalproperty_new_url(event.url->toUtf8().constData()));
    if (event.recurrence) {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = frequencyOf(event.recurrence->frequency);
        rule.interval = short(std::clamp(event.recurrence->interval, 1, int(SHRT_MAX)));
        if (event.recurrence->count)
            rule.count = std::max(1, *event.recurrence->count);
        else if (event.recurrence->until)
            rule.until = event.allDay ? dateOf(event.recurrence->until->toLocalTime().date())
                                      : utcTime(*event.recurrence->until);
        icalcomponent_add_property(vevent, icalproperty_new_rrule(rule));
    }
    icalcomponent_add_component(calendar.get(), vevent);
    char* written = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray result(written);
    icalmemory_free_buffer(written);
    return result;
}

QList<CalendarEvent> occurrences(const QByteArray& text, const QDateTime& from, const QDateTime& to)
{
    QList<CalendarEvent> found;
    Component root(icalparser_parse_string(text.constData()));
    if (!root)
        return found;
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT) {
        addOccurrences(root.get(), from, to, found);
        return found;
    }
    for (icalcomponent* vevent = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); vevent;
         vevent = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        addOccurrences(vevent, from, to, found);
    return found;
}

} // namespace IcsCodec
