#include "DatedCountdown.h"

namespace {

QString counted(qint64 count, const char* one, const char* many)
{
    return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

QString remaining(const QString& prefix, const QDateTime& now, const QDateTime& until)
{
    const qint64 seconds = now.secsTo(until);
    if (const qint64 days = seconds / 86400; days >= 1)
        return prefix + counted(days, "day", "days");
    return prefix + counted(seconds / 3600, "hour", "hours") + QStringLiteral(", ")
        + counted(seconds % 3600 / 60, "minute", "minutes");
}

} // namespace

namespace DatedCountdown {

QString text(const QString& endedLine, const std::optional<QDateTime>& start,
    const std::optional<QDateTime>& end, const QDateTime& now)
{
    if (!start)
        return QStringLiteral("No start date");
    if (now < *start)
        return remaining(QStringLiteral("Starts in "), now, *start);
    if (end && now < *end)
        return remaining(QStringLiteral("Ends in "), now, *end);
    return endedLine;
}

} // namespace DatedCountdown
