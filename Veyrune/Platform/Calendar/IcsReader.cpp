#include "IcalHandles.h"
#include "IcsCodec.h"
#include "IcsLines.h"
#include "IcsRevisions.h"
#include "IcsZones.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QTimeZone>

#include <functional>
#include <string_view>

namespace {

std::optional<QString> text(const char* value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to)
{
    return start <= to && end >= from;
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

// More than one occurrence an hour: a frequency below the hour, or minute or
// second lists that multiply an hourly or slower one.
bool repeatsWithinAnHour(const icalrecurrencetype& rule)
{
    return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE
        || rule.by_minute[1] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_second[1] != ICAL_RECURRENCE_ARRAY_MAX;
}

int countOf(icalcomponent* component, icalproperty_kind kind)
{
    return icalcomponent_count_properties(component, kind);
}

QDate dayOf(const icaltimetype& time)
{
    return QDate(time.year, time.month, time.day);
}

// One VEVENT's times: where it starts, in which zone, and how long it runs.
struct Timing
{
    icaltimetype start;
    IcsZone zone;
    QDateTime first;
    bool allDay = false;
    int days = 1;
    qint64 length = 0;
};

// The instants and days a series leaves out (EXDATE, EXRULE). A day is left
// out whole: a date of an all-day series, or a date among a timed one's.
struct Exclusions
{
    QSet<qint64> instants;
    QSet<QDate> days;

    bool excludes(const QDateTime& at, const icaltimetype& wall) const
    {
        return instants.contains(at.toMSecsSinceEpoch()) || days.contains(dayOf(wall));
    }
};

// Where a rule ends (UNTIL): at an instant, or after a day of the series' own
// dates. The walk compares it itself, since libical compares an UNTIL in
// UTC with the wall times of a zone.
struct Until
{
    std::optional<QDateTime> instant;
    std::optional<QDate> lastDay;

    bool passed(const icaltimetype& wall, const QDateTime& at) const
    {
        return lastDay ? dayOf(wall) > *lastDay : at > *instant;
    }
};

// The starts of a series' occurrences, keyed by instant, each with its own
// end where it has one (a PERIOD's).
using Starts = QMap<QDateTime, std::optional<QDateTime>>;

// How far a change from one occurrence on moves the occurrences after it:
// days and a clock time in the series' zone, so that a later 10:00 across a
// change of clocks becomes 11:00 as the changed one did.
struct Shift
{
    int days = 0;
    int seconds = 0;
};

// A VEVENT of a series that changes one occurrence (RECURRENCE-ID), or with
// RANGE=THISANDFUTURE that one and every later one.
struct Override
{
    icalcomponent* component = nullptr;
    QDateTime of;
    bool andLater = false;
};

class Reader
{
public:
    Reader(const QDateTime& from, const QDateTime& to, const QTimeZone& local, CalendarRead& out)
        : m_from(from)
        , m_to(to)
        , m_out(out)
        , m_local(local)
    { }

    void readCalendar(icalcomponent* calendar);

private:
    IcsZone zoneOf(icalproperty* property, icalcomponent* vevent);
    QDateTime momentOf(const icaltimetype& time, const IcsZone& zone) const;
    icaltimetype wallFields(const icaltimetype& like, const QDateTime& moment, const IcsZone& zone) const;
    std::optional<Timing> timingOf(icalcomponent* vevent);
    CalendarEvent eventOf(icalcomponent* vevent, const Timing& timing, const QString& id);
    std::optional<qint64> alarmBefore(icalcomponent* vevent, const Timing& timing);
    QDateTime endOf(const QDateTime& start, const Timing& timing) const;
    std::optional<QDateTime> recurrenceIdOf(icalcomponent* vevent);
    Until untilOf(const icalrecurrencetype& rule, const Timing& timing) const;
    // Walks a rule's occurrences from the series' start until the range's
    // end or its own, handing each on while `take` answers true; false when
    // the rule is refused.
    bool walk(icalrecurrencetype rule, const Timing& timing,
        const std::function<bool(const icaltimetype&, const QDateTime&)>& take);
    std::optional<Exclusions> exclusionsOf(icalcomponent* vevent, const Timing& timing);
    // The starts of a series' occurrences that overlap the range; false when
    // the series is refused.
    bool collectStarts(
        icalcomponent* vevent, const Timing& timing, const QString& name, Starts& starts, bool& cutShort);
    QList<Override> overridesOf(const QList<icalcomponent*>& moved, const QString& name);
    Shift shiftOf(const Override& change, const Timing& series, const Timing& changed) const;
    QDateTime shifted(const QDateTime& start, const Shift& shift, const Timing& timing) const;
    void readSeries(const IcsRevisions::Series& series);

    QDateTime m_from;
    QDateTime m_to;
    CalendarRead& m_out;
    // Dates and floating times are read in the local zone.
    QTimeZone m_local;
    QHash<QByteArray, IcsZone> m_zones;
};

IcsZone Reader::zoneOf(icalproperty* property, icalcomponent* vevent)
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

QDateTime Reader::momentOf(const icaltimetype& time, const IcsZone& zone) const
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
icaltimetype Reader::wallFields(const icaltimetype& like, const QDateTime& moment, const IcsZone& zone) const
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

std::optional<Timing> Reader::timingOf(icalcomponent* vevent)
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

QDateTime Reader::endOf(const QDateTime& start, const Timing& timing) const
{
    if (timing.allDay)
        return start.toTimeZone(m_local).date().addDays(timing.days).startOfDay(m_local);
    return start.addMSecs(timing.length);
}

// How long before the start the event's first alarm rings; none without
// one, or for one that rings only after the start.
std::optional<qint64> Reader::alarmBefore(icalcomponent* vevent, const Timing& timing)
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

CalendarEvent Reader::eventOf(icalcomponent* vevent, const Timing& timing, const QString& id)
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

std::optional<QDateTime> Reader::recurrenceIdOf(icalcomponent* vevent)
{
    icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY);
    if (!property)
        return std::nullopt;
    const QDateTime at = momentOf(icalproperty_get_recurrenceid(property), zoneOf(property, vevent));
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

// An UNTIL in UTC is that instant; one without a zone is a wall time of the
// series' zone (libical keeps no TZID of its own for it), of UTC for a
// series in UTC; a date ends the series after that day.
Until Reader::untilOf(const icalrecurrencetype& rule, const Timing& timing) const
{
    if (rule.until.is_date)
        return { std::nullopt, dayOf(rule.until) };
    icaltimetype until = rule.until;
    if (icaltime_is_utc(timing.start))
        until.zone = icaltimezone_get_utc_timezone();
    return { momentOf(until, timing.zone), std::nullopt };
}

bool Reader::walk(icalrecurrencetype rule, const Timing& timing,
    const std::function<bool(const icaltimetype&, const QDateTime&)>& take)
{
    if (rule.freq == ICAL_NO_RECURRENCE)
        return true;
    if (repeatsWithinAnHour(rule))
        return false;
    std::optional<Until> until;
    if (!icaltime_is_null_time(rule.until)) {
        until = untilOf(rule, timing);
        rule.until = icaltime_null_time();
    }
    IcalIterator next(icalrecur_iterator_new(rule, timing.start));
    if (!next)
        return true;
    // Without a count the walk starts where the range does; a count
    // must be walked from the series' start, and stops at the range's end.
    const QDateTime reach = m_from.addMSecs(-timing.length).addDays(timing.allDay ? -timing.days : 0);
    if (rule.count == 0 && timing.first < reach)
        icalrecur_iterator_set_start(next.get(), wallFields(timing.start, reach, timing.zone));
    int steps = 0;
    for (icaltimetype time = icalrecur_iterator_next(next.get()); !icaltime_is_null_time(time);
         time = icalrecur_iterator_next(next.get())) {
        if (++steps > IcsCodec::MaximumSteps)
            return false;
        const QDateTime at = momentOf(time, timing.zone);
        if (at > m_to || (until && until->passed(time, at)) || !take(time, at))
            break;
    }
    return true;
}

// EXDATEs are instants, each in its own zone; an EXRULE is walked as a rule is.
std::optional<Exclusions> Reader::exclusionsOf(icalcomponent* vevent, const Timing& timing)
{
    Exclusions excluded;
    for (icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY); property;
         property = icalcomponent_get_next_property(vevent, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype time = icalproperty_get_exdate(property);
        if (time.is_date || timing.allDay)
            excluded.days.insert(dayOf(time));
        else if (const QDateTime at = momentOf(time, zoneOf(property, vevent)); at.isValid())
            excluded.instants.insert(at.toMSecsSinceEpoch());
    }
    for (icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_EXRULE_PROPERTY); property;
         property = icalcomponent_get_next_property(vevent, ICAL_EXRULE_PROPERTY)) {
        const bool walked
            = walk(icalproperty_get_exrule(property), timing, [&](const icaltimetype&, const QDateTime& at) {
                  excluded.instants.insert(at.toMSecsSinceEpoch());
                  return true;
              });
        if (!walked)
            return std::nullopt;
    }
    return excluded;
}

bool Reader::collectStarts(
    icalcomponent* vevent, const Timing& timing, const QString& name, Starts& starts, bool& cutShort)
{
    const std::optional<Exclusions> excluded = exclusionsOf(vevent, timing);
    if (!excluded) {
        m_out.notes.refusedRules.append(name);
        return false;
    }
    const auto add = [&](const icaltimetype& wall, const QDateTime& at, std::optional<QDateTime> end) {
        if (at.isValid() && overlaps(at, end.value_or(endOf(at, timing)), m_from, m_to)
            && !excluded->excludes(at, wall))
            starts.insert(at, end);
        if (starts.size() <= IcsCodec::MaximumOccurrences)
            return true;
        cutShort = true;
        return false;
    };
    // The series' start is its first occurrence, whatever its rules say.
    add(timing.start, timing.first, std::nullopt);
    for (icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY); property;
         property = icalcomponent_get_next_property(vevent, ICAL_RRULE_PROPERTY)) {
        const bool walked = walk(icalproperty_get_rrule(property), timing,
            [&](const icaltimetype& wall, const QDateTime& at) { return add(wall, at, std::nullopt); });
        if (!walked) {
            m_out.notes.refusedRules.append(name);
            return false;
        }
    }
    for (icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY); property;
         property = icalcomponent_get_next_property(vevent, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype date = icalproperty_get_rdate(property);
        const IcsZone zone = zoneOf(property, vevent);
        bool more = true;
        if (!icaltime_is_null_time(date.time)) {
            more = add(date.time, momentOf(date.time, zone), std::nullopt);
        } else if (!icaltime_is_null_time(date.period.start)) {
            // A period keeps its own end, or its own length.
            const QDateTime at = momentOf(date.period.start, zone);
            const QDateTime end = icaltime_is_null_time(date.period.end)
                ? at.addSecs(std::max(0, icaldurationtype_as_int(date.period.duration)))
                : momentOf(date.period.end, zone);
            more = add(date.period.start, at, end.isValid() ? std::max(at, end) : at);
        }
        if (!more)
            break;
    }
    return true;
}

// The series' changed occurrences in order, one per occurrence: of several
// copies changing the same one, the newest.
QList<Override> Reader::overridesOf(const QList<icalcomponent*>& moved, const QString& name)
{
    QMap<QDateTime, QList<icalcomponent*>> byOccurrence;
    for (icalcomponent* component : moved) {
        if (const std::optional<QDateTime> of = recurrenceIdOf(component))
            byOccurrence[*of].append(component);
    }
    QList<Override> found;
    for (auto each = byOccurrence.cbegin(); each != byOccurrence.cend(); ++each) {
        // Copies as new as each other change it alike: the first stands for them.
        icalcomponent* component = IcsRevisions::newestOf(each.value()).kept.first();
        IcsRevisions::noteOlder(m_out.notes, int(each.value().size()) - 1, name);
        icalproperty* property = icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY);
        icalparameter* range = icalproperty_get_first_parameter(property, ICAL_RANGE_PARAMETER);
        found.append(
            { component, each.key(), range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE });
    }
    return found;
}

Shift Reader::shiftOf(const Override& change, const Timing& series, const Timing& changed) const
{
    const icaltimetype was = wallFields(series.start, change.of, series.zone);
    const icaltimetype is = wallFields(series.start, changed.first, series.zone);
    Shift shift;
    shift.days = int(dayOf(was).daysTo(dayOf(is)));
    if (!series.start.is_date)
        shift.seconds = QTime(was.hour, was.minute, was.second).secsTo(QTime(is.hour, is.minute, is.second));
    return shift;
}

QDateTime Reader::shifted(const QDateTime& start, const Shift& shift, const Timing& timing) const
{
    icaltimetype wall = wallFields(timing.start, start, timing.zone);
    icaltime_adjust(&wall, shift.days, 0, 0, shift.seconds);
    return momentOf(wall, timing.zone);
}

void Reader::readSeries(const IcsRevisions::Series& series)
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

void Reader::readCalendar(icalcomponent* calendar)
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

} // namespace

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
    Reader(from, to, local, found).readCalendar(root.get());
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
        event.uid = text(icalcomponent_get_uid(vevent)).value_or(QString());
        if (icalproperty* url = icalcomponent_get_first_property(vevent, ICAL_URL_PROPERTY))
            event.url = text(icalproperty_get_url(url));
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
