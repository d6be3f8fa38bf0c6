#include "UnavailableBlockEdits.h"

#include <QLocale>

#include <algorithm>

namespace UnavailableBlockEdits {

QList<qint64> toggledDay(QList<qint64> days, qint64 day)
{
    if (hasDay(days, day)) {
        days.removeAll(day);
        return days;
    }
    days.append(day);
    std::sort(days.begin(), days.end());
    return days;
}

bool hasDay(const QList<qint64>& days, qint64 day)
{
    return days.contains(day);
}

QTime shownTime(const QString& text)
{
    const QTime time = QLocale::c().toTime(text, QStringLiteral("HH:mm"));
    return time.isValid() ? time : QTime(9, 0);
}

} // namespace UnavailableBlockEdits
