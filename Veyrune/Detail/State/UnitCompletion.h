#pragma once

#include "Veyrune/Models/DurationUnit.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QString>

#include <functional>
#include <optional>

// Recording finished units of work on an item whose target is counted in
// units (days, weeks, months or a unit of its own): the detail screens and
// the calendar's item detail record through here. The work is stored as a
// finished timer session as long as the units are.
namespace UnitCompletion {

// A unit of the item's own ("pages") is counted as the user types; any other one at a time.
bool asksForAmount(std::optional<DurationUnit> unit);
// The count a typed amount records: a whole number of 1 or more; else the message to show.
Result<qint64> amount(const QString& text);
// Stores `count` units of the stored `unit` through `logSession`, which is
// handed the session's seconds; the message to show when nothing was stored.
std::optional<QString> record(const std::optional<QString>& unit, qint64 count,
    const std::function<Result<void>(qint64 seconds)>& logSession);

} // namespace UnitCompletion
