#include "WallClockTime.h"

#include <QTimeZone>

namespace {

const QDate keptOn = QDate(1970, 1, 1);
const QDate readOn = QDate(2000, 1, 1);

bool isClockTime(const QDateTime& stored)
{
    return stored.toUTC().date() == keptOn;
}

} // namespace

namespace WallClockTime {

std::optional<QDateTime> stored(const std::optional<QDateTime>& chosen)
{
    if (!chosen || !chosen->isValid())
        return chosen;
    return QDateTime(keptOn, chosen->toLocalTime().time(), QTimeZone::utc());
}

std::optional<QDateTime> read(const std::optional<QDateTime>& stored)
{
    if (!stored || !stored->isValid() || !isClockTime(*stored))
        return stored;
    return QDateTime(readOn, stored->toUTC().time(), Qt::LocalTime);
}

} // namespace WallClockTime
