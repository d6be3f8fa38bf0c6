#pragma once

#include "CalendarRead.h"
#include "IcsRevisions.h"
#include "IcsZones.h"

#include <libical/ical.h>

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTimeZone>

#include <functional>
#include <optional>

// The reading of one calendar file's events within a range, apart from the
// file's entry points: its times, zones and fields (IcsReader.cpp), and the
// walk of a series' rules, exclusions and changed occurrences
// (IcsSeriesWalk.cpp).
namespace IcsRead {

inline QDate dayOf(const icaltimetype& time)
{
    return QDate(time.year, time.month, time.day);
}

inline bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to)
{
    return start <= to && end >= from;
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

class IcsEventReader
{
public:
    IcsEventReader(const QDateTime& from, const QDateTime& to, const QTimeZone& local, CalendarRead& out)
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

} // namespace IcsRead
