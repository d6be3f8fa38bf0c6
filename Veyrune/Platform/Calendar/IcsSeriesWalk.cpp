#include "IcsEventReader.h"

#include "IcalHandles.h"
#include "IcsCodec.h"

namespace IcsRead {

namespace {

// More than one occurrence an hour: a frequency below the hour, or minute or
// second lists that multiply an hourly or slower one.
bool repeatsWithinAnHour(const icalrecurrencetype& rule)
{
    return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE
        || rule.by_minute[1] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_second[1] != ICAL_RECURRENCE_ARRAY_MAX;
}

} // namespace

// An UNTIL in UTC is that instant; one without a zone is a wall time of the
// series' zone (libical keeps no TZID of its own for it), of UTC for a
// series in UTC; a date ends the series after that day.
Until IcsEventReader::untilOf(const icalrecurrencetype& rule, const Timing& timing) const
{
    if (rule.until.is_date)
        return { std::nullopt, dayOf(rule.until) };
    icaltimetype until = rule.until;
    if (icaltime_is_utc(timing.start))
        until.zone = icaltimezone_get_utc_timezone();
    return { momentOf(until, timing.zone), std::nullopt };
}

bool IcsEventReader::walk(icalrecurrencetype rule, const Timing& timing,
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
std::optional<Exclusions> IcsEventReader::exclusionsOf(icalcomponent* vevent, const Timing& timing)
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

bool IcsEventReader::collectStarts(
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
QList<Override> IcsEventReader::overridesOf(const QList<icalcomponent*>& moved, const QString& name)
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

Shift IcsEventReader::shiftOf(const Override& change, const Timing& series, const Timing& changed) const
{
    const icaltimetype was = wallFields(series.start, change.of, series.zone);
    const icaltimetype is = wallFields(series.start, changed.first, series.zone);
    Shift shift;
    shift.days = int(dayOf(was).daysTo(dayOf(is)));
    if (!series.start.is_date)
        shift.seconds = QTime(was.hour, was.minute, was.second).secsTo(QTime(is.hour, is.minute, is.second));
    return shift;
}

QDateTime IcsEventReader::shifted(const QDateTime& start, const Shift& shift, const Timing& timing) const
{
    icaltimetype wall = wallFields(timing.start, start, timing.zone);
    icaltime_adjust(&wall, shift.days, 0, 0, shift.seconds);
    return momentOf(wall, timing.zone);
}

} // namespace IcsRead
