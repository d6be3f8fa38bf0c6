#pragma once

#include <QString>
#include <QUuid>

// An unscheduled item handed over to be placed on the calendar: which item,
// its kind's name ("task", "goal" …) and how long a slot it needs.
struct PendingScheduleItem
{
    QUuid id;
    QString title;
    QString type;
    int durationMinutes = 0;

    friend bool operator==(const PendingScheduleItem&, const PendingScheduleItem&) = default;
};
