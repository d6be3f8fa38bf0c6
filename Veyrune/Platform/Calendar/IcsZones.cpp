#include "IcsZones.h"

#include "IcalHandles.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

// A zone name as the system's zone files may be asked for: the file names of
// the zone database and nothing that climbs out of it.
bool isZoneName(const QByteArray& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    return name.size() <= 64 && plain.match(QString::fromLatin1(name)).hasMatch();
}

// Whether the zone database has a file of this name. Qt reads a name it has
// no file for as a rule of its own ("CUSTOM" as UTC), which is no zone the
// file meant.
bool isInZoneDatabase(const QByteArray& name)
{
    static const QStringList folders = [] {
        QStringList found;
        if (qEnvironmentVariableIsSet("TZDIR"))
            found.append(qEnvironmentVariable("TZDIR"));
        found.append({ QStringLiteral("/usr/share/zoneinfo"), QStringLiteral("/usr/lib/zoneinfo"),
            QStringLiteral("/usr/share/lib/zoneinfo") });
        return found;
    }();
    for (const QString& folder : folders) {
        if (QFileInfo(folder + QLatin1Char('/') + QString::fromLatin1(name)).isFile())
            return true;
    }
    return false;
}

// A TZID as IANA writes it, as Windows does ("W. Europe Standard Time"), or
// an IANA name behind a publisher's prefix ("/example.org/2005_1/Europe/Berlin").
QTimeZone lookUp(const QByteArray& tzid)
{
    const QByteArray windows = QTimeZone::windowsIdToDefaultIanaId(tzid);
    if (!windows.isEmpty())
        return QTimeZone(windows);
    for (qsizetype from = 0; from < tzid.size();) {
        const QByteArray tail = tzid.mid(from);
        if (isZoneName(tail) && isInZoneDatabase(tail)) {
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

// A folder's files name the same few zones over and over: each name is
// looked up once a thread.
QTimeZone knownZone(const QByteArray& tzid)
{
    thread_local QHash<QByteArray, QTimeZone> known;
    if (const auto found = known.constFind(tzid); found != known.constEnd())
        return *found;
    if (known.size() > 256)
        known.clear();
    return *known.insert(tzid, lookUp(tzid));
}

// Whether a VTIMEZONE says anything: an observance with the offset it moves to.
bool describesOffsets(icaltimezone* zone)
{
    icalcomponent* vtimezone = icaltimezone_get_component(zone);
    for (icalcomponent* observance
         = vtimezone ? icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT) : nullptr;
         observance; observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(observance);
        if ((kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT)
            && icalcomponent_get_first_property(observance, ICAL_TZOFFSETTO_PROPERTY))
            return true;
    }
    return false;
}

// Whether the description gives the system zone's offset at every moment of
// [from, to]: on both sides of each of the system's changes (a change the
// description makes at another hour shows there) and every six hours between
// (a change the system does not make at all).
bool givesOffsetsOf(
    icaltimezone* described, const QTimeZone& system, const QDateTime& from, const QDateTime& to)
{
    const auto same = [&](qint64 secs) {
        icaltimetype at = icaltime_from_timet_with_zone(time_t(secs), 0, icaltimezone_get_utc_timezone());
        int daylight = 0;
        return icaltimezone_get_utc_offset_of_utc_time(described, &at, &daylight)
            == system.offsetFromUtc(QDateTime::fromSecsSinceEpoch(secs, QTimeZone::utc()));
    };
    for (const QTimeZone::OffsetData& change : system.transitions(from, to)) {
        const qint64 at = change.atUtc.toSecsSinceEpoch();
        if (!same(at - 1) || !same(at))
            return false;
    }
    for (qint64 at = from.toSecsSinceEpoch(); at <= to.toSecsSinceEpoch(); at += 6 * 3600) {
        if (!same(at))
            return false;
    }
    return true;
}

// The files of a folder describe their zones in the same words again and
// again: each description is compared once a thread.
bool agrees(const QByteArray& tzid, icaltimezone* described, const QTimeZone& system, const QDateTime& from,
    const QDateTime& to)
{
    thread_local QHash<QByteArray, bool> compared;
    const QByteArray key = tzid + '\n' + QByteArray::number(from.toSecsSinceEpoch()) + '\n'
        + QByteArray::number(to.toSecsSinceEpoch()) + '\n' + icalText(icaltimezone_get_component(described));
    if (const auto found = compared.constFind(key); found != compared.constEnd())
        return *found;
    if (compared.size() > 256)
        compared.clear();
    return *compared.insert(key, givesOffsetsOf(described, system, from, to));
}

} // namespace

namespace IcsZones {

IcsZone zoneFor(const QByteArray& tzid, icalcomponent* calendar, const QDateTime& from, const QDateTime& to)
{
    icaltimezone* described = calendar && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT
        ? icalcomponent_get_timezone(calendar, tzid.constData())
        : nullptr;
    if (described && !describesOffsets(described))
        described = nullptr;
    const QTimeZone known = knownZone(tzid);
    // A year either side of the times read: a series' walk starts before them.
    if (described && !(known.isValid() && agrees(tzid, described, known, from.addYears(-1), to.addYears(1))))
        return { {}, described };
    return { known, nullptr };
}

} // namespace IcsZones
