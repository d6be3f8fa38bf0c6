#include "IcsCodec.h"

#include "IcalHandles.h"

#include <QTimeZone>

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

} // namespace

namespace IcsCodec {

QByteArray encode(const CalendarEvent& event, const QDateTime& stamp)
{
    IcalComponent calendar(icalcomponent_new_vcalendar());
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
    return icalText(calendar.get());
}

} // namespace IcsCodec
