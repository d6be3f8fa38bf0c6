#include "DurationText.h"

namespace {

QString counted(qint64 seconds, qint64 unitSeconds, const char* singular, const char* plural)
{
    const qint64 number = seconds / unitSeconds;
    return QStringLiteral("%1 %2").arg(number).arg(QLatin1String(number == 1 ? singular : plural));
}

QString clockForm(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    if (seconds >= 3600) {
        const qint64 minutes = (seconds % 3600) / 60;
        const QString hours = QStringLiteral("%1h").arg(seconds / 3600);
        return minutes > 0 ? hours + QStringLiteral(" %1m").arg(minutes) : hours;
    }
    return QStringLiteral("%1m").arg(seconds / 60);
}

} // namespace

QString formatDuration(
    qint64 seconds, const std::optional<QString>& unit, const std::optional<QString>& customUnit)
{
    const QString name = unit.value_or(QString()).toLower();
    if (name == QLatin1String("days"))
        return counted(seconds, 86'400, "day", "days");
    if (name == QLatin1String("weeks"))
        return counted(seconds, 604'800, "week", "weeks");
    if (name == QLatin1String("months"))
        return counted(seconds, 2'592'000, "month", "months");
    if (name == QLatin1String("custom") && customUnit && !customUnit->isEmpty())
        return QStringLiteral("%1 %2").arg(seconds / 3600).arg(*customUnit);
    return clockForm(seconds);
}
