#pragma once

#include <QString>

#include <functional>

// The program's log: plain lines on standard output, "[Tag] emoji message".
// Never hand it tokens, passwords or keys.
namespace Log {

// Writes one line as given.
void write(const QString& line);

// Writes "<tag> <marker> <message>"; tag carries its brackets ("[Sync][ERROR]"),
// marker is one of the emoji below or empty.
void line(QStringView tag, QStringView marker, const QString& message);

// The same line, written only when detail is asked for: with VEYRUNE_LOG_DEBUG=1
// in the environment, or to a sink (a test that reads the lines). For lines
// that repeat by design, such as a throttle's refusals.
void debug(QStringView tag, QStringView marker, const QString& message);

// Replaces standard output as the destination (tests read the lines); an empty
// sink restores standard output.
using Sink = std::function<void(const QString&)>;
void setSink(Sink sink);
// Drops every line until the next setSink(); benchmarks time work, not logging.
void discard();
// Whether lines go anywhere: long listings (one line per stored item) are
// formatted only when they do.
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
