#pragma once

#include <QDateTime>
#include <QString>

// A date as log lines write it: "2026-03-02 09:00:00 +0000", always in UTC.
inline QString dateDescription(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}
