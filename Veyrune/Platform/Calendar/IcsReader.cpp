#include "IcsEventReader.h"

#include "IcalHandles.h"
#include "IcsCodec.h"
#include "IcsLines.h"

#include <string_view>

namespace IcsRead {

namespace {

std::optional<QString> text(const char* value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

std::optional<QString> cut(std::optional<QString> value, int limit, int& cuts)
{
    if (!value)
        return value;
    QString kept = TextLimits::cut(*value, limit);
    if (kept.size() != value->size())
        ++cuts;
    return kept;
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

bool isCancelled(icalcomponent* vevent)
{
    return icalcomponent_get_status(vevent) == ICAL_STATUS_CANCELLED;
}

int countOf(icalcomponent* component, icalproperty_kind kind)
{
    return icalcomponent_count_properties(component, kind);
}

} // namespace

IcsZone IcsEventReader::zoneOf(icalproperty* property, icalcomponent* vevent)
{
    icalparameter* parameter
        = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    if (!parameter || !icalparameter_get_tzid(parameter))
        return {};
    const QByteArray tzid(icalparameter_get_tzid(parameter));
    if (const auto found = m_zones.constFind(tzid); found != m_zones.constEnd())
        return *found;
    const IcsZone zone = IcsZones::zoneFor(tzid, icalcomponent_get_parent(vevent), m_from, m_to);
    m_zones.insert(tzid, zone);
    return zone;
}

QDateTime IcsEventReader::momentOf(const icaltimetype& time, const IcsZone& zone) const
{
    const QDate day = dayOf(time);
    if (time.is_date)
        return day.startOfDay(m_local);
    const QTime clock(time.hour, time.minute, time.second);
    if (icaltime_is_utc(time))
        return QDateTime(day, clock, Qt::UTC);
    if (zone.described && day.isValid() && clock.isValid())
        return QDateTime::fromSecsSinceEpoch(
            qint64(icaltime_as_timet_with_zone(time, zone.described)), Qt::UTC);
    if (zone.known.isValid())
        return QDateTime(day, clock, zone.known);
    return QDateTime(day, clock, m_local);
}

// `moment` in the fields of `like`: the wall time of like's zone, a date for a date.
icaltimetype IcsEventReader::wallFields(
    const icaltimetype& like, const QDateTime& moment, const IcsZone& zone) const
{
    if (zone.described && !like.is_date && !icaltime_is_utc(like)) {
        icaltimetype wall
            = icaltime_from_timet_with_zone(time_t(moment.toSecsSinceEpoch()), 0, zone.described);
        wall.zone = like.zone;
        return wall;
    }
    const QDateTime wall = like.is_date ? moment.toTimeZone(m_local)
        : icaltime_is_utc(like)         ? moment.toUTC()
        : zone.known.isValid()          ? moment.toTimeZone(zone.known)
                                        : moment.toTimeZone(m_local);
    return withWallTime(wall, like);
}

std::optional<Timing> IcsEventReader::timingOf(icalcomponent* vevent)
{
    icalproperty* startProperty = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    if (!startProperty)
        return std::nullopt;
    Timing timing;
    timing.start = icalproperty_get_dtstart(startProperty);
    timing.zone = zoneOf(startProperty, vevent);
    timing.first = momentOf(timing.start, timing.zone);
    if (!timing.first.isValid())
        return std::nullopt;
    timing.allDay = timing.start.is_date;
    icalproperty* endProperty = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY);
    icalproperty* durationProperty = icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY);
    if (endProperty) {
        const icaltimetype end = icalproperty_get_dtend(endProperty);
        if (timing.allDay) {
            const QDate last = dayOf(end);
            timing.days
                = last.isValid() ? int(std::clamp<qint64>(dayOf(timing.start).daysTo(last), 1, 366)) : 1;
        } else {
            const QDateTime at = momentOf(end, zoneOf(endProperty, vevent));
            timing.length = at.isValid() ? std::max<qint64>(0, timing.first.msecsTo(at)) : 0;
        }
    } else if (durationProperty) {
        const icaldurationtype duration = icalproperty_get_duration(durationProperty);
        if (timing.allDay)
            timing.days = int(std::clamp<qint64>(qint64(duration.weeks) * 7 + duration.days, 1, 366));
        else
            timing.length = std::max<qint64>(0, qint64(icaldurationtype_as_int(duration)) * 1000);
    }
    return timing;
}

QDateTime IcsEventReader::endOf(const QDateTime& start, const Timing& timing) const
{
    if (timing.allDay)
        return start.toTimeZone(m_local).date().addDays(timing.days).startOfDay(m_local);
    return start.addMSecs(timing.length);
}

// How long before the start the event's first alarm rings; none without
// one, or for one that rings only after the start.
std::optional<qint64> IcsEventReader::alarmBefore(icalcomponent* vevent, const Timing& timing)
{
    icalcomponent* alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
    icalproperty* property = alarm ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY) : nullptr;
    if (!property)
        return std::nullopt;
    const icaltriggertype trigger = icalproperty_get_trigger(property);
    qint64 before = 0;
    if (!icaltime_is_null_time(trigger.time)) {
        const QDateTime at = momentOf(trigger.time, IcsZone {});
        before = at.isValid() ? at.secsTo(timing.first) : -1;
    } else {
        before = -qint64(icaldurationtype_as_int(trigger.duration));
        icalparameter* related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
        if (related && icalparameter_get_related(related) == ICAL_RELATED_END)
            before -= timing.allDay ? qint64(timing.days) * 86400 : timing.length / 1000;
    }
    return before >= 0 ? std::optional<qint64>(before) : std::nullopt;
}

CalendarEvent IcsEventReader::eventOf(icalcomponent* vevent, const Timing& timing, const QString& id)
{
    CalendarEvent event;
    int& cuts = m_out.notes.cutTexts;
    event.uid = id;
    if (icalproperty* summary = icalcomponent_get_first_property(vevent, ICAL_SUMMARY_PROPERTY))
        event.title
            = cut(text(icalproperty_get_summary(summary)), IcsCodec::MaximumTitle, cuts).value_or(QString());
    else if (hasEmptySummary(vevent))
        event.title = QString();
    if (icalproperty* notes = icalcomponent_get_first_property(vevent, ICAL_DESCRIPTION_PROPERTY))
        event.notes = cut(text(icalproperty_get_description(notes)), IcsCodec::MaximumText, cuts);
    if (icalproperty* location = icalcomponent_get_first_property(vevent, ICAL_LOCATION_PROPERTY))
        event.location = cut(text(icalproperty_get_location(location)), IcsCodec::MaximumTitle, cuts);
    if (icalproperty* url = icalcomponent_get_first_property(vevent, ICAL_URL_PROPERTY))
        event.url = cut(text(icalproperty_get_url(url)), IcsCodec::MaximumTitle, cuts);
    event.allDay = timing.allDay;
    event.alarmBefore = alarmBefore(vevent, timing);
    m_out.notes.attachments += countOf(vevent, ICAL_ATTACH_PROPERTY);
    m_out.notes.attendees += countOf(vevent, ICAL_ATTENDEE_PROPERTY);
    return event;
}

std::optional<QDateTime> IcsEventReader::recurrenceIdOf(icalcomponent* vevent)
{
    icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY);
    if (!property)
        return std::nullopt;
    const QDateTime at = momentOf(icalproperty_get_recurrenceid(property), zoneOf(property, vevent));
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

void IcsEventReader::readSeries(const IcsRevisions::Series& series)
{
    std::optional<Timing> master;
    if (series.master) {
        master = timingOf(series.master);
        if (!master)
            return;
        if (isCancelled(series.master)) {
            ++m_out.notes.cancelledEvents;
            return;
        }
    }
    const CalendarEvent base = master ? eventOf(series.master, *master, series.id) : CalendarEvent {};
    const QString name = IcsRevisions::nameOf(series);
    // Each change with its times and its event, read once.
    struct Change
    {
        Override override;
        Timing timing;
        CalendarEvent event;
        bool cancelled = false;
    };
    QList<Change> changes;
    for (const Override& override : overridesOf(series.moved, name)) {
        const std::optional<Timing> timing = timingOf(override.component);
        if (!timing)
            continue;
        // A cancelled occurrence (or, changed from it on, every later one) is gone from the series.
        if (isCancelled(override.component)) {
            ++m_out.notes.cancelledEvents;
            changes.append({ override, *timing, {}, true });
        } else {
            changes.append({ override, *timing, eventOf(override.component, *timing, series.id) });
        }
    }
    QList<CalendarEvent> found;
    bool cutShort = false;
    if (master) {
        Starts starts;
        if (!collectStarts(series.master, *master, name, starts, cutShort))
            return;
        const bool repeats = icalcomponent_get_first_property(series.master, ICAL_RRULE_PROPERTY)
            || icalcomponent_get_first_property(series.master, ICAL_RDATE_PROPERTY);
        for (const Change& change : std::as_const(changes))
            starts.remove(change.override.of);
        for (auto start = starts.cbegin(); start != starts.cend(); ++start) {
            // The latest change of this and later occurrences made before this one.
            const Change* from = nullptr;
            for (const Change& change : std::as_const(changes)) {
                if (change.override.andLater && change.override.of < start.key())
                    from = &change;
            }
            if (from && from->cancelled)
                continue;
            CalendarEvent occurrence = from ? from->event : base;
            if (from) {
                occurrence.start
                    = shifted(start.key(), shiftOf(from->override, *master, from->timing), *master);
                occurrence.end = endOf(occurrence.start, from->timing);
            } else {
                occurrence.start = start.key();
                occurrence.end = start.value().value_or(endOf(start.key(), *master));
            }
            if (repeats)
                occurrence.occurrenceOf = start.key();
            if (overlaps(occurrence.start, occurrence.end, m_from, m_to))
                found.append(std::move(occurrence));
        }
    }
    for (const Change& change : std::as_const(changes)) {
        if (change.cancelled)
            continue;
        CalendarEvent occurrence = change.event;
        occurrence.start = change.timing.first;
        occurrence.end = endOf(change.timing.first, change.timing);
        occurrence.occurrenceOf = change.override.of;
        if (overlaps(occurrence.start, occurrence.end, m_from, m_to))
            found.append(std::move(occurrence));
    }
    if (cutShort || found.size() > IcsCodec::MaximumOccurrences) {
        std::sort(found.begin(), found.end(),
            [](const CalendarEvent& a, const CalendarEvent& b) { return a.start < b.start; });
        found.resize(std::min<qsizetype>(found.size(), IcsCodec::MaximumOccurrences));
        m_out.notes.cutSeries.append(name);
    }
    m_out.events.append(std::move(found));
}

void IcsEventReader::readCalendar(icalcomponent* calendar)
{
    IcsRevisions::Grouping grouping;
    if (icalcomponent_isa(calendar) == ICAL_VEVENT_COMPONENT) {
        grouping.add(calendar);
    } else {
        for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            switch (icalcomponent_isa(child)) {
            case ICAL_VEVENT_COMPONENT:
                grouping.add(child);
                break;
            case ICAL_VTODO_COMPONENT:
                ++m_out.notes.todos;
                break;
            case ICAL_VJOURNAL_COMPONENT:
                ++m_out.notes.journals;
                break;
            case ICAL_VCALENDAR_COMPONENT:
                readCalendar(child);
                break;
            default:
                break;
            }
        }
    }
    for (const IcsRevisions::Series& series : grouping.series(m_out.notes))
        readSeries(series);
}

} // namespace IcsRead

namespace IcsCodec {

CalendarRead read(const QByteArray& text, const QDateTime& from, const QDateTime& to, const QString& source,
    const QTimeZone& local)
{
    CalendarRead found;
    const IcsLines::Bounded bounded = IcsLines::bounded(text);
    found.notes.cutTexts += bounded.cuts;
    IcalComponent root(icalparser_parse_string(bounded.text.constData()));
    if (!root) {
        found.notes.unreadable.append(source);
        return found;
    }
    IcsRead::IcsEventReader(from, to, local, found).readCalendar(root.get());
    return found;
}

QList<CalendarEvent> headers(const QByteArray& ics)
{
    QList<CalendarEvent> found;
    IcalComponent root(icalparser_parse_string(IcsLines::bounded(ics).text.constData()));
    if (!root)
        return found;
    const auto add = [&](icalcomponent* vevent) {
        CalendarEvent event;
        event.uid = IcsRead::text(icalcomponent_get_uid(vevent)).value_or(QString());
        if (icalproperty* url = icalcomponent_get_first_property(vevent, ICAL_URL_PROPERTY))
            event.url = IcsRead::text(icalproperty_get_url(url));
        found.append(event);
    };
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT)
        add(root.get());
    for (icalcomponent* vevent = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); vevent;
         vevent = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        add(vevent);
    return found;
}

} // namespace IcsCodec
