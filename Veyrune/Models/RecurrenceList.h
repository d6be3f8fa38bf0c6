#pragma once

#include <QSet>
#include <QString>

#include <optional>

// The stored number lists of a repeat rule (weekdays 0–6 from Sunday, days of
// the month 1–31, months 1–12): decimal numbers joined by "," with no blanks,
// ascending, and absent when empty.
namespace RecurrenceList {

// Reads a stored list leniently: blanks (spaces and tabs) around a number are
// allowed and anything that is not a whole number is skipped. No range check is
// made; a number beyond the range of int is kept as the nearest int, which
// matches no day or month either. No number read gives no set.
std::optional<QSet<int>> parse(const std::optional<QString>& text);

// The stored form of a selection: "1,3,5", or absent for an empty one.
std::optional<QString> text(const QSet<int>& numbers);

} // namespace RecurrenceList
