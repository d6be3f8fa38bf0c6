#include "VTimezone.h"

#include "IcalHandles.h"

#include <QList>
#include <QSet>

namespace {

// One change of the zone's offset, with the wall time it happens at (in the
// offset before it) and the yearly rules that give its day.
struct Change
{
    QDateTime wall;
    int offsetFrom = 0;
    int offsetTo = 0;
    bool daylight = false;
    QString name;
    // The weekday's place in the month: its n-th (1 to 4) and, when it is
    // the month's last, -1.
    QSet<int> positions;

    bool sameKindAs(const Change& other) const
    {
        return offsetFrom == other.offsetFrom && offsetTo == other.offsetTo && daylight == other.daylight
            && name == other.name && wall.date().month() == other.wall.date().month()
            && wall.date().dayOfWeek() == other.wall.date().dayOfWeek() && wall.time() == other.wall.time();
    }
};

Change changeOf(const QTimeZone& zone, const QTimeZone::OffsetData& data)
{
    Change change;
    change.offsetFrom = zone.offsetFromUtc(data.atUtc.addSecs(-1));
    change.offsetTo = data.offsetFromUtc;
    change.daylight = data.daylightTimeOffset != 0;
    change.name = data.abbreviation;
    change.wall = data.atUtc.toOffsetFromUtc(change.offsetFrom);
    const QDate day = change.wall.date();
    if ((day.day() - 1) / 7 < 4)
        change.positions.insert((day.day() - 1) / 7 + 1);
    if (day.day() + 7 > day.daysInMonth())
        change.positions.insert(-1);
    return change;
}

QByteArray weekdayWord(int qtDay)
{
    static const char* const words[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    return words[qtDay - 1];
}

// Writes one observance: from `first`, repeating yearly by `position` until
// `last` (or on, when `open`), or once when `position` is none.
void addObservance(
    icalcomponent* vtimezone, const Change& first, const Change& last, std::optional<int> position, bool open)
{
    icalcomponent* observance
        = first.daylight ? icalcomponent_new_xdaylight() : icalcomponent_new_xstandard();
    icalcomponent_add_property(observance, icalproperty_new_tzoffsetfrom(first.offsetFrom));
    icalcomponent_add_property(observance, icalproperty_new_tzoffsetto(first.offsetTo));
    if (!first.name.isEmpty())
        icalcomponent_add_property(observance, icalproperty_new_tzname(first.name.toUtf8().constData()));
    icalcomponent_add_property(observance, icalproperty_new_dtstart(withWallTime(first.wall)));
    if (position) {
        QByteArray rule = "FREQ=YEARLY;BYMONTH=" + QByteArray::number(first.wall.date().month())
            + ";BYDAY=" + QByteArray::number(*position) + weekdayWord(first.wall.date().dayOfWeek());
        if (!open)
            rule += ";UNTIL=" + last.wall.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
        icalcomponent_add_property(observance, icalproperty_new_rrule(icalrecurrencetype_from_string(rule)));
    }
    icalcomponent_add_component(vtimezone, observance);
}

} // namespace

namespace VTimezone {

icalcomponent* build(const QTimeZone& zone, int firstYear, int lastYear)
{
    icalcomponent* vtimezone = icalcomponent_new_vtimezone();
    icalcomponent_add_property(vtimezone, icalproperty_new_tzid(zone.id().constData()));
    const QDateTime from(QDate(firstYear, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(lastYear, 12, 31), QTime(23, 59), QTimeZone::utc());
    QList<Change> changes;
    for (const QTimeZone::OffsetData& data : zone.transitions(from, to))
        changes.append(changeOf(zone, data));
    if (changes.isEmpty()) {
        // A zone without changes in these years: one observance that always holds.
        Change always;
        always.offsetFrom = always.offsetTo = zone.offsetFromUtc(from);
        always.daylight = zone.isDaylightTime(from);
        always.name = zone.abbreviation(from);
        always.wall = QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());
        addObservance(vtimezone, always, always, std::nullopt, false);
        return vtimezone;
    }
    // Each kind of change (the spring one, the autumn one) runs on by itself,
    // year after year, while one position fits every year of the run.
    QList<bool> taken(changes.size(), false);
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (taken[i])
            continue;
        taken[i] = true;
        QSet<int> positions = changes[i].positions;
        qsizetype last = i;
        for (qsizetype j = i + 1; j < changes.size(); ++j) {
            if (taken[j] || !changes[j].sameKindAs(changes[i]))
                continue;
            if (changes[j].wall.date().year() != changes[last].wall.date().year() + 1)
                break;
            const QSet<int> common = positions & changes[j].positions;
            if (common.isEmpty())
                break;
            positions = common;
            taken[j] = true;
            last = j;
        }
        if (last == i) {
            addObservance(vtimezone, changes[i], changes[i], std::nullopt, false);
            continue;
        }
        const int position = positions.contains(-1) && positions.size() == 1
            ? -1
            : *std::min_element(positions.begin(), positions.end(),
                [](int a, int b) { return (a < 0 ? 99 : a) < (b < 0 ? 99 : b); });
        // A rule still in force in the last year goes on for as long as the file is read.
        const bool open = changes[last].wall.date().year() >= lastYear;
        addObservance(vtimezone, changes[i], changes[last], position, open);
    }
    return vtimezone;
}

} // namespace VTimezone
