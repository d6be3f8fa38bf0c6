#pragma once

#include "NoteAddedNotices.h"

class LocalGoal;
class LocalGoalNotification;

// What the goal apply tells the local notification service: a note someone else
// added to a goal, and a goal reminder to (re)schedule from a pulled setting.
// The notification subsystem installs its implementation on the goal domain.
class GoalSyncNotices : public NoteAddedNotices
{
public:
    virtual void scheduleGoalReminder(LocalGoal& goal, LocalGoalNotification& notification) = 0;
};
