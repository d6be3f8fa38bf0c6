#include "DatedStartRule.h"

namespace DatedStartRule {

bool sameMinute(const QDateTime& a, const QDateTime& b)
{
    const QDateTime left = a.toLocalTime();
    const QDateTime right = b.toLocalTime();
    return left.date() == right.date() && left.time().hour() == right.time().hour()
        && left.time().minute() == right.time().minute();
}

} // namespace DatedStartRule
