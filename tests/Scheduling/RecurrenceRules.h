#pragma once

#include "Veyrune/Models/RecurrencePattern.h"

// Repeat rules as the recurrence tables write them: a switched-on rule by its
// unit and count, then any further field set in place.
namespace RecurrenceRules {

inline RecurrencePattern rule(const char* per, std::optional<qint64> count = 1)
{
    RecurrencePattern p;
    p.enabled = true;
    p.per = QString::fromLatin1(per);
    p.count = count;
    return p;
}

inline RecurrencePattern with(RecurrencePattern p, auto change)
{
    change(p);
    return p;
}

} // namespace RecurrenceRules
