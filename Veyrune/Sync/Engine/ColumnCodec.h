#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Column values whose wire form differs from the local one, written and read
// in one place: the upload rows write them and the appliers read them back,
// so a value survives the round trip through the server unchanged.
namespace ColumnCodec {

// A time of day as "HH:mm:ss": the clock time the models read (WallClockTime),
// whatever zone the device syncs from.
QString formatTimeOfDay(const QDateTime& time);
std::optional<QString> formatTimeOfDay(const std::optional<QDateTime>& time);
// Reads "HH:mm:ss" as that clock time, which names no zone: the device's is
// taken. None for text of any other form.
std::optional<QDateTime> parseTimeOfDay(const QString& text);
std::optional<QDateTime> parseTimeOfDay(const std::optional<QString>& text);

// Block times as the text of a compact JSON array of UTC date-times with whole
// seconds; none for no times.
std::optional<QString> blockTimesJSON(const QList<QDateTime>& blockTimes);
// Reads that text back; anything but an array of strings gives no times, and
// strings that are no date are dropped.
QList<QDateTime> blockTimesFromJSON(const std::optional<QString>& text);

// A date as the sync's log lines show it (dateDescription), or "nil".
QString dateDescription(const std::optional<QDateTime>& date);

} // namespace ColumnCodec
