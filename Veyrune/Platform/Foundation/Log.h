#pragma once

#include <QString>

#include <functional>

// The program's log: plain lines on standard output, "[Tag] emoji message".
// Never hand it tokens, passwords or keys.
namespace Log {

// Writes one line as given.
void write(const QString& line);
// The same at the debug level (see debug()).
void writeDebug(const QString& line);

// Writes "<tag> <marker> <message>"; tag carries its brackets ("[Sync][ERROR]"),
// marker is one of the emoji below or empty.
void line(QStringView tag, QStringView marker, const QString& message);

// The same line at the debug level, written only when detail is asked for:
// with VEYRUNE_LOG_DEBUG=1 in the environment, or to a sink that takes it. For
// what every run repeats: a sync's counts, its steps and timings, "nothing
// changed", a throttle's refusals. What went wrong, what the server refused,
// a local change another device's later edit replaced, and a deletion applied
// stay at the default level (line()), naming the kind and id.
void debug(QStringView tag, QStringView marker, const QString& message);

// What a sink is given: the default level's lines, or the debug level's too.
enum class Detail { Default, Debug };

// Replaces standard output as the destination (tests read the lines); an empty
// sink restores standard output.
using Sink = std::function<void(const QString&)>;
void setSink(Sink sink, Detail detail = Detail::Debug);
// Whether debug lines are written now: long listings (one line per stored
// item) are formatted only when they are.
bool isDebugEnabled();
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
} // namespace Marker

} // namespace Log
