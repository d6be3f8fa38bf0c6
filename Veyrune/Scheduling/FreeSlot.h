#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A free stretch with what scoring reads of it, worked out once per run rather
// than once per item and slot.
struct FreeSlot
{
    QDateTime startTime;
    QDateTime endTime;
    // Completed minutes from start to end.
    qint64 lengthMinutes = 0;
    // The start's hour in the scheduler's time zone.
    int hour = 0;
    // Whole days from the run's now to the start; absent when the calendar cannot count them.
    std::optional<qint64> daysFromNow;

    // The start as log lines write it, formatted on first use.
    const QString& startDescription() const;

private:
    mutable QString m_startDescription;
};
