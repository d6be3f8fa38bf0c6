#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <set>

// Text forms of schedule fields that every user of an item must agree on.
namespace ScheduleEncoding {

// Weekdays, month days or months as "1,3,5": ascending, decimal, single commas;
// the empty set is no text at all.
std::optional<QString> encodeNumberSet(const std::set<int>& numbers);
// Splits at commas and keeps the parts that are whole decimal integers
// (parseWholeNumber: no blanks, no "0x", ASCII digits); anything else is skipped.
std::set<int> decodeNumberSet(const std::optional<QString>& text);

// Block start times as a JSON array of ISO-8601 texts in list order; an empty
// list is no value.
std::optional<QString> encodeBlockTimes(const QList<QDateTime>& times);
// Texts that are no date are skipped; missing or undecodable text is an empty list.
QList<QDateTime> decodeBlockTimes(const std::optional<QString>& text);

} // namespace ScheduleEncoding
