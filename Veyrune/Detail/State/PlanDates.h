#pragma once

#include "GuardedItemDate.h"

#include <QObject>

#include <functional>

class DetailState;

// An item's start and target dates as their popovers edit them.
//
// Every way of setting the start date places it at the start hour of the
// item's time of day (unless startAtStartHour is off) and moves the target
// date to the start plus the item's target duration (an hour without one). Today and Tomorrow store the start
// of the day; the calendar keeps the popover open; Clear empties the date
// and its draft and closes the popover. Each change is stamped, saved and
// synced, and `datesMoved` runs after it (the goal screen recomputes its
// reminder there).
class PlanDates : public QObject
{
    Q_OBJECT

public:
    explicit PlanDates(DetailState& state, QObject* parent = nullptr);

    GuardedItemDate& start() { return m_start; }
    GuardedItemDate& target() { return m_target; }

    // Runs after a date changed on this screen, before the save.
    std::function<void()> datesMoved;
    // Whether a new start moves the target after it; an odyssey's due date
    // is its own.
    bool startMovesTarget = true;
    // Whether a new start goes to the start hour of the item's time of day;
    // off, the start is stored as chosen: the day's midnight for Today and
    // Tomorrow, a picked day at the clock time the calendar showed.
    bool startAtStartHour = true;

    // The screen came into view.
    void load();

    void setStartToday();
    void setStartTomorrow();
    void pickStart(const QDate& day);
    void clearStart();

    void setTargetToday();
    void setTargetTomorrow();
    void pickTarget(const QDate& day);
    // The time field of a card that shows the time of day: the day kept, the clock time chosen.
    void pickTargetTime(const QDateTime& moment);
    void clearTarget();

    // The target date after `start` by the item's target duration: the
    // time-of-day section moves it too.
    static void moveTargetAfterStart(DetailItem& item);

private:
    void setStart(const QDateTime& day);
    void setTarget(const std::optional<QDateTime>& date);

    DetailState& m_state;
    GuardedItemDate m_start;
    GuardedItemDate m_target;
};
