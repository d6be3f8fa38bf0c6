#pragma once

#include <libical/ical.h>

#include <QTimeZone>

// A zone's VTIMEZONE, built from the zone's own rules (the system's zone
// database through QTimeZone) over the years an event spans: each run of
// changes that keep one yearly rule ("the last Sunday of March at 02:00")
// becomes one observance with that rule, open-ended when it runs to the last
// year, so that tools reading the file place every occurrence at the wall
// time the program shows; changes that keep no such rule are written one by one.
namespace VTimezone {

// Owned by the caller; with a TZID of the zone's IANA name.
icalcomponent* build(const QTimeZone& zone, int firstYear, int lastYear);

} // namespace VTimezone
