#pragma once

#include <QDateTime>

#include <optional>

// A time of day the user chose (a task's start, a goal's time window) is a
// clock time, not an instant: 09:00 set in Oslo stays 09:00 when the device
// is read, shown or synced in New York. The store keeps it as that clock time
// on the first day of the epoch in UTC, a day no instant the editor or the
// pull ever wrote falls on, so values of older stores still read as the
// instants they were.
namespace WallClockTime {

// What the store keeps for a time the user chose in the device's zone.
std::optional<QDateTime> stored(const std::optional<QDateTime>& chosen);

// The stored clock time as a date-time of the device's zone (on the first day
// of 2000, as a pulled time of day reads), or an older store's instant as it is.
std::optional<QDateTime> read(const std::optional<QDateTime>& stored);

} // namespace WallClockTime
