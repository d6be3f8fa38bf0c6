#include "IcalHandles.h"
#include "IcsCodec.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>

#include <string_view>

namespace {

// The zone a time of a file is read in: a known zone, the file's own
// description of one, or (neither) the local zone.
struct Zone
{
    QTimeZone known;
    icaltimezone* described = nullptr;
};

std::optional<QString> text(const char* value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

// A zone name as the system's zone files may be asked for: the file names of
// the zone database and nothing that climbs out of it.
bool isZoneName(const QByteArray& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    return name.size() <= 64 && plain.match(QString::fromLatin1(name)).hasMatch();
}

// A TZID as IANA writes it, as Windows does ("W. Europe Standard Time"), or
// an IANA name behind a publisher's prefix ("/example.org/2005_1/Europe/Berlin").
QTimeZone knownZone(const QByteArray& tzid)
{
    const QByteArray windows = QTimeZone::windowsIdToDefaultIanaId(tzid);
    if (!windows.isEmpty())
        return QTimeZone(windows);
    for (qsizetype from = 0; from < tzid.size();) {
        const QByteArray tail = tzid.mid(from);
        if (isZoneName(tail)) {
            const QTimeZone zone(tail);
            if (zone.isValid())
                return zone;
        }
        const qsizetype slash = tzid.indexOf('/', from);
        if (slash < 0)
            break;
        from = slash + 1;
    }
    return {};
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

// One VEVENT's times: where it starts, in which zone, and how long it runs.
struct Timing
{
    icaltimetype start;
    Zone zone;
    QDateTime first;
    bool allDay = false;
    int days = 1;
    qint64 length = 0;
    // Whether the event names dates its series leaves out.
    bool excludes = false;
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
    struct Series
    {
        icalcomponent* master = nullptr;
        QList<icalcomponent*> moved;
    };

    Zone zoneOf(icalproperty* property, icalcomponent* vevent);
    QDateTime momentOf(const icaltimetype& time, const Zone& zone) const;
    icaltimetype wallFields(const icaltimetype& like, const QDateTime& moment, const Zone& zone) const;
    std::optional<Timing> timingOf(icalcomponent* vevent);
    CalendarEvent eventOf(icalcomponent* vevent, const Timing& timing);
    std::optional<qint64> alarmBefore(icalcomponent* vevent, const Timing& timing);
    QDateTime endOf(const QDateTime& start, const Timing& timing) const;
    std::optional<QDateTime> recurrenceIdOf(icalcomponent* vevent);
    void readSeries(const Series& series);
    // The starts of a series' occurrences that overlap the range, keyed by
    // instant; false when the series is refused.
    bool collectStarts(icalcomponent* vevent, const Timing& timing, const QString& name,
        QMap<QDateTime, bool>& starts, bool& cutShort);
    void addStart(icalcomponent* vevent, const Timing& timing, icaltimetype time, const Zone& zone,
        QMap<QDateTime, bool>& starts);

    QDateTime m_from;
    QDateTime m_to;
    CalendarRead& m_out;
    // Dates and floating times are read in the local zone.
    QTimeZone m_local;
    QHash<QByteArray, Zone> m_zones;
};

Zone Reader::zoneOf(icalproperty* property, icalcomponent* vevent)
{
    icalparameter* parameter
        = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    if (!parameter || !icalparameter_get_tzid(parameter))
        return {};
    const QByteArray tzid(icalparameter_get_tzid(parameter));
    if (const auto found = m_zones.constFind(tzid); found != m_zones.constEnd())
        return *found;
    Zone zone { knownZone(tzid), nullptr };
    if (!zone.known.isValid()) {
        icalcomponent* calendar = icalcomponent_get_parent(vevent);
        if (calendar && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT)
            zone.described = icalcomponent_get_timezone(calendar, tzid.constData());
    }
    m_zones.insert(tzid, zone);
    return zone;
}

QDateTime Reader::momentOf(const icaltimetype& time, const Zone& zone) const
{
    const QDate day(time.year, time.month, time.day);
    if (time.is_date)
        return day.startOfDay(m_local);
    const QTime clock(time.hour, time.minute, time.second);
    if (icaltime_is_utc(time))
        return QDateTime(day, clock, Qt::UTC);
    if (zone.known.isValid())
        return QDateTime(day, clock, zone.known);
    if (zone.described && day.isValid() && clock.isValid())
        return QDateTime::fromSecsSinceEpoch(
            qint64(icaltime_as_timet_with_zone(time, zone.described)), Qt::UTC);
    return QDateTime(day, clock, m_local);
}

// `moment` in the fields of `like`: the wall time of like's zone, a date for a date.
icaltimetype Reader::wallFields(const icaltimetype& like, const QDateTime& moment, const Zone& zone) const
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
    timing.excludes = icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY)
        || icalcomponent_get_first_property(vevent, ICAL_EXRULE_PROPERTY);
    icalproperty* endProperty = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY);
    icalproperty* durationProperty = icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY);
    if (endProperty) {
        const icaltimetype end = icalproperty_get_dtend(endProperty);
        if (timing.allDay) {
            const QDate last(end.year, end.month, end.day);
            const QDate first(timing.start.year, timing.start.month, timing.start.day);
            timing.days = last.isValid() ? int(std::clamp<qint64>(first.daysTo(last), 1, 366)) : 1;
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
        const QDateTime at = momentOf(trigger.time, Zone {});
        before = at.isValid() ? at.secsTo(timing.first) : -1;
    } else {
        before = -qint64(icaldurationtype_as_int(trigger.duration));
        icalparameter* related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
        if (related && icalparameter_get_related(related) == ICAL_RELATED_END)
            before -= timing.allDay ? qint64(timing.days) * 86400 : timing.length / 1000;
    }
    return before >= 0 ? std::optional<qint64>(before) : std::nullopt;
}

CalendarEvent Reader::eventOf(icalcomponent* vevent, const Timing& timing)
{
    CalendarEvent event;
    int& cuts = m_out.notes.cutTexts;
    event.uid = cut(text(icalcomponent_get_uid(vevent)), IcsCodec::MaximumTitle, cuts).value_or(QString());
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

void Reader::addStart(icalcomponent* vevent, const Timing& timing, icaltimetype time, const Zone& zone,
    QMap<QDateTime, bool>& starts)
{
    const QDateTime at = momentOf(time, zone);
    if (!at.isValid() || !overlaps(at, endOf(at, timing), m_from, m_to))
        return;
    icaltimetype start = timing.start;
    if (timing.excludes && icalproperty_recurrence_is_excluded(vevent, &start, &time))
        return;
    starts.insert(at, true);
}

bool Reader::collectStarts(icalcomponent* vevent, const Timing& timing, const QString& name,
    QMap<QDateTime, bool>& starts, bool& cutShort)
{
    // The series' start is its first occurrence, whatever its rules say.
    addStart(vevent, timing, timing.start, timing.zone, starts);
    for (icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY); property;
         property = icalcomponent_get_next_property(vevent, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(property);
        if (rule.freq == ICAL_NO_RECURRENCE)
            continue;
        if (repeatsWithinAnHour(rule)) {
            m_out.notes.refusedRules.append(name);
            return false;
        }
        IcalIterator next(icalrecur_iterator_new(rule, timing.start));
        if (!next)
            continue;
        // Without a count the walk starts where the range does; a count
        // must be walked from the series' start, and stops at the range's end.
        const QDateTime reach = m_from.addMSecs(-timing.length).addDays(timing.allDay ? -timing.days : 0);
        if (rule.count == 0 && timing.first < reach)
            icalrecur_iterator_set_start(next.get(), wallFields(timing.start, reach, timing.zone));
        int steps = 0;
        for (icaltimetype time = icalrecur_iterator_next(next.get()); !icaltime_is_null_time(time);
             time = icalrecur_iterator_next(next.get())) {
            if (++steps > IcsCodec::MaximumSteps) {
                m_out.notes.refusedRules.append(name);
                return false;
            }
            const QDateTime at = momentOf(time, timing.zone);
            if (at > m_to)
                break;
            addStart(vevent, timing, time, timing.zone, starts);
            if (starts.size() > IcsCodec::MaximumOccurrences) {
                cutShort = true;
                break;
            }
        }
    }
    for (icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY); property;
         property = icalcomponent_get_next_property(vevent, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype date = icalproperty_get_rdate(property);
        const icaltimetype time = icaltime_is_null_time(date.time) ? date.period.start : date.time;
        if (!icaltime_is_null_time(time))
            addStart(vevent, timing, time, zoneOf(property, vevent), starts);
        if (starts.size() > IcsCodec::MaximumOccurrences) {
            cutShort = true;
            break;
        }
    }
    return true;
}

void Reader::readSeries(const Series& series)
{
    QList<CalendarEvent> found;
    bool cutShort = false;
    QString name;
    if (series.master) {
        const std::optional<Timing> timing = timingOf(series.master);
        if (!timing)
            return;
        if (isCancelled(series.master)) {
            ++m_out.notes.cancelledEvents;
            return;
        }
        const CalendarEvent base = eventOf(series.master, *timing);
        name = base.title.value_or(base.uid);
        QMap<QDateTime, bool> starts;
        if (!collectStarts(series.master, *timing, name, starts, cutShort))
            return;
        const bool repeats = icalcomponent_get_first_property(series.master, ICAL_RRULE_PROPERTY)
            || icalcomponent_get_first_property(series.master, ICAL_RDATE_PROPERTY);
        for (const icalcomponent* moved : series.moved) {
            if (const std::optional<QDateTime> of = recurrenceIdOf(const_cast<icalcomponent*>(moved)))
                starts.remove(*of);
        }
        for (auto start = starts.keyBegin(); start != starts.keyEnd(); ++start) {
            CalendarEvent occurrence = base;
            occurrence.start = *start;
            occurrence.end = endOf(*start, *timing);
            if (repeats)
                occurrence.occurrenceOf = *start;
            found.append(std::move(occurrence));
        }
    }
    for (icalcomponent* moved : series.moved) {
        const std::optional<Timing> timing = timingOf(moved);
        if (!timing)
            continue;
        if (isCancelled(moved)) {
            ++m_out.notes.cancelledEvents;
            continue;
        }
        CalendarEvent occurrence = eventOf(moved, *timing);
        if (name.isEmpty())
            name = occurrence.title.value_or(occurrence.uid);
        occurrence.start = timing->first;
        occurrence.end = endOf(timing->first, *timing);
        occurrence.occurrenceOf = recurrenceIdOf(moved);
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
    QList<QString> order;
    QHash<QString, Series> byUid;
    const auto add = [&](icalcomponent* vevent) {
        const QString uid = QString::fromUtf8(icalcomponent_get_uid(vevent));
        auto found = byUid.find(uid);
        if (found == byUid.end()) {
            order.append(uid);
            found = byUid.insert(uid, {});
        }
        if (icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY))
            found->moved.append(vevent);
        else if (!found->master)
            found->master = vevent;
    };
    if (icalcomponent_isa(calendar) == ICAL_VEVENT_COMPONENT) {
        add(calendar);
    } else {
        for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            switch (icalcomponent_isa(child)) {
            case ICAL_VEVENT_COMPONENT:
                add(child);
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
    for (const QString& uid : order)
        readSeries(byUid.value(uid));
}

} // namespace

namespace IcsCodec {

CalendarRead read(const QByteArray& text, const QDateTime& from, const QDateTime& to, const QString& source,
    const QTimeZone& local)
{
    CalendarRead found;
    IcalComponent root(icalparser_parse_string(text.constData()));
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
    IcalComponent root(icalparser_parse_string(ics.constData()));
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
