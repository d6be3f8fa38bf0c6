#pragma once

#include "SentenceText.h"
#include <QString>
#include <QStringList>

#include <optional>

// Named things taken out of a sentence with a few patterns: the place, the
// people, a habit's target and the shortcut to run with the item.
namespace NamedDetails {

struct HabitTarget
{
    std::optional<qint64> value;
    // Singular: "glass", "page", "time".
    std::optional<QString> unit;
    // "day", "week" or "month".
    std::optional<QString> per;
};

// After "at", "in" or "@", up to for, with, every, on, a comma or a full stop.
std::optional<QString> parseLocation(const SentenceText& trimmed);
// After "with"; never an empty list.
std::optional<QStringList> parseAttendees(const SentenceText& trimmed);
HabitTarget parseHabitTarget(const SentenceText& lowerCased);
// "… and run shortcut Focus Mode"; logs what it found.
std::optional<QString> parseShortcutName(const SentenceText& trimmed);

} // namespace NamedDetails
