#pragma once

#include "CalendarRead.h"

#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QByteArray>
#include <QList>
#include <QTimeZone>

// iCalendar text through libical: one event as a VCALENDAR of one VEVENT,
// and the occurrences in a range of every VEVENT of a text, bounded so that
// no outside file can make a read run long or hold much.
namespace IcsCodec {

// A calendar file larger than this is refused before it is read.
inline constexpr qint64 MaximumFileBytes = 32 * 1024 * 1024;
// One series gives at most this many occurrences in a read's range.
inline constexpr int MaximumOccurrences = 1000;
// A series whose rule must be walked further than this to reach the range
// (a count from a far past, hourly) is refused.
inline constexpr int MaximumSteps = 200'000;
// Texts are cut to what the store keeps: titles and places, descriptions.
inline constexpr int MaximumTitle = int(TextLimits::title);
inline constexpr int MaximumText = int(TextLimits::text);

// `stamp` is the DTSTAMP, the moment the file was written.
QByteArray encode(const CalendarEvent& event, const QDateTime& stamp);

// Every VEVENT of the text that overlaps [from, to]; a repeating one as one
// event per occurrence, as libical expands it (RRULE, RDATE with a period's
// own end, EXDATE, and a RECURRENCE-ID that moves one occurrence, or with
// RANGE=THISANDFUTURE that one and every later one). EXDATE, RDATE,
// RECURRENCE-ID and UNTIL are instants, each in its own zone. A zone is the
// file's VTIMEZONE of its TZID, else the one its TZID names (an IANA or a
// Windows name), else the local zone. Every event is read, whether it has a
// UID of its own, none or one it shares (IcsRevisions says how copies of one
// event are told apart). What it leaves out or cuts is in the notes: rules
// repeating more often than hourly, series past their occurrences' bound,
// older copies of an event, cancelled events, to-dos, journal entries,
// attachments and attendees, over-long texts and lines. A text that does not
// parse gives nothing and is named, as `source`, in the notes. `local` is
// the local zone, which a caller reading many texts looks up once.
CalendarRead read(const QByteArray& text, const QDateTime& from, const QDateTime& to,
    const QString& source = {}, const QTimeZone& local = QTimeZone::systemTimeZone());

// The uid and url of each event of the text, not expanded: enough to know
// whose a stored file is.
QList<CalendarEvent> headers(const QByteArray& text);

} // namespace IcsCodec
