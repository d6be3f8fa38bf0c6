#pragma once

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>

// The free time "Make Me Productive" fills: from now to the next start of an
// event or appointment still ahead (however many days off), else to the end of
// today (23:59:59 on the zone's clock), in whole minutes, never below zero.
struct NextConstraint
{
    std::optional<QDateTime> start;
    qint64 availableMinutes = 0;

    static NextConstraint find(const QList<std::optional<QDateTime>>& eventStarts,
        const QList<std::optional<QDateTime>>& appointmentStarts, const QDateTime& now,
        const QTimeZone& zone = QTimeZone::systemTimeZone());
};
