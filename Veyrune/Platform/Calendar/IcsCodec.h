#pragma once

#include "CalendarEvent.h"

#include <QByteArray>
#include <QList>

// iCalendar text through libical: one event as a VCALENDAR of one VEVENT,
// and the occurrences in a range of every VEVENT of a text.
namespace IcsCodec {

// `stamp` is the DTSTAMP, the moment the file was written.
QByteArray encode(const CalendarEvent& event, const QDateTime& stamp);

// Every VEVENT of the text that overlaps [from, to]; a repeating one as one
// event per occurrence. Times with a zone name the system does not know, and
// floating times, are read in the local zone. A text that does not parse
// gives none.
QList<CalendarEvent> occurrences(const QByteArray& text, const QDateTime& from, const QDateTime& to);

} // namespace IcsCodec
