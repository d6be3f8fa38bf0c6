#pragma once

#include "TimedItem.h"

#include <QString>
#include <QUuid>

#include <optional>

class LocalGoal;
class LocalHabit;
class LocalTask;

// The goal, task or habit a time-tracking screen shows, taken by value so the
// screen never holds the model object. Only a goal's durations are written in
// its own unit; a task's and a habit's use the clock form.
struct TimeTrackingItem
{
    ItemKind kind = ItemKind::goal;
    QUuid id;
    QString title;
    std::optional<QString> targetDurationUnit;
    std::optional<QString> targetDurationCustomUnit;

    // A goal of one's own, or one someone shares, shown alike.
    static TimeTrackingItem of(const LocalGoal& goal);
    static TimeTrackingItem of(const LocalTask& task);
    static TimeTrackingItem of(const LocalHabit& habit);

    // The goal's id on a goal screen, none on a task or habit screen.
    std::optional<QUuid> effectiveGoalId() const;
};
