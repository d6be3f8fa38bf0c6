#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

// The area a line comes from: the library whose code writes it, named after
// its folder ("veyrune.sync", "veyrune.sync.engine", "veyrune.calendar.state").
// The build names each library's; code outside the libraries writes as
// "veyrune".
#ifndef VEYRUNE_LOG_AREA
#define VEYRUNE_LOG_AREA "veyrune"
#endif

// The program's log: plain lines on standard output, "[Tag] emoji message".
// Never hand it tokens, passwords or keys.
//
// Every area is a logging category, so QT_LOGGING_RULES turns one on or off
// without changing a line: "veyrune.sync*.debug=true" adds the debug lines
// of the sync's libraries, "veyrune.*.info=false;veyrune.calendar*.info=true"
// keeps the calendar's lines alone. The default level's lines are the
// category's info messages, on unless a rule turns them off; the debug
// level's are its debug messages, off unless a rule turns them on.
namespace Log {

// The category of an area, made at its first use and kept for the run.
const QLoggingCategory& category(const char* area);

// Writes one line as given.
void write(const QString& line, const char* area = VEYRUNE_LOG_AREA);
// The same at the debug level (see debug()).
void writeDebug(const QString& line, const char* area = VEYRUNE_LOG_AREA);

// Writes "<tag> <marker> <message>"; tag carries its brackets ("[Sync][ERROR]"),
// marker is one of the emoji below or empty.
void line(QStringView tag, QStringView marker, const QString& message, const char* area = VEYRUNE_LOG_AREA);

// The same line at the debug level, written only when detail is asked for:
// with VEYRUNE_LOG_DEBUG=1 in the environment, by a rule for its area, or to a
// sink that takes it. For
// what every run repeats: a sync's counts, its steps and timings, "nothing
// changed", a throttle's refusals. What went wrong, what the server refused,
// a local change another device's later edit replaced, and a deletion applied
// stay at the default level (line()), naming the kind and id.
void debug(QStringView tag, QStringView marker, const QString& message, const char* area = VEYRUNE_LOG_AREA);

// What a sink is given: the default level's lines, or the debug level's too.
enum class Detail { Default, Debug };

// Replaces standard output as the destination (tests read the lines); an empty
// sink restores standard output.
using Sink = std::function<void(const QString&)>;
void setSink(Sink sink, Detail detail = Detail::Debug);
// Whether the area's debug lines are written now: long listings (one line per
// stored item) are formatted only when they are.
bool isDebugEnabled(const char* area = VEYRUNE_LOG_AREA);
// Drops every line until the next setSink(); benchmarks time work, not logging.
void discard();
// Whether lines go anywhere.
bool isEnabled();

namespace Marker {
inline constexpr QStringView Done = u"✅";
inline constexpr QStringView Failed = u"❌";
inline constexpr QStringView Warning = u"⚠️";
inline constexpr QStringView Waiting = u"⏳";
inline constexpr QStringView Pull = u"📥";
inline constexpr QStringView Push = u"📤";
inline constexpr QStringView Counts = u"📊";
inline constexpr QStringView FullSync = u"🔄";
inline constexpr QStringView Diagnostics = u"🔍";
inline constexpr QStringView Repair = u"🔧";
inline constexpr QStringView Deletion = u"🗑️";
inline constexpr QStringView Nothing = u"ℹ️";
inline constexpr QStringView Schedule = u"📅";
} // namespace Marker

} // namespace Log
