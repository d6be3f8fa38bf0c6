#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

// The zone a time of a calendar file is read in: the file's own
// description of it (its VTIMEZONE, offsets and rules), or a zone the
// system knows by its name; neither set means the local zone.
struct IcsZone
{
    QTimeZone known;
    icaltimezone* described = nullptr;
};

namespace IcsZones {

// The zone a TZID of `calendar` stands for when times within [from, to] are
// read. A zone the file describes is used as described, whatever its name
// says; where its name is one the system knows and the description gives the
// system's offsets throughout (as every file the program writes does), the
// system's zone stands in for it, which reads far faster, file after file.
// A TZID the file leaves undescribed is looked up by its IANA or Windows name.
IcsZone zoneFor(const QByteArray& tzid, icalcomponent* calendar, const QDateTime& from, const QDateTime& to);

} // namespace IcsZones
