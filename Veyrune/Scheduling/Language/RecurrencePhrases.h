#pragma once

#include "SentenceText.h"
#include <QString>

#include <optional>

// How often a sentence's item repeats: "daily", "every 3 weeks", "twice a
// week", "every monday and thursday", "mon-fri", "on the 1st and 15th". The
// values are those the items store: periods "day", "week", "month", "year",
// modes "every" and "timesPer", weekdays 0 Sunday to 6 Saturday.
namespace RecurrencePhrases {

struct Reading
{
    bool enabled = false;
    std::optional<qint64> count;
    std::optional<QString> per;
    std::optional<QString> mode;
    std::optional<QString> weekdays;
    std::optional<QString> monthDays;
};

Reading parseRecurrence(const SentenceText& lowerCased);
// "tuesday to thursday" gives "2,3,4"; "fri-mon" wraps past Saturday to "5,6,0,1".
std::optional<QString> parseWeekdayRange(const SentenceText& lowerCased);

} // namespace RecurrencePhrases
