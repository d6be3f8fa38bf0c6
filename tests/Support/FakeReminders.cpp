#include "FakeReminders.h"

#include "Veyrune/Models/LocalGoal.h"

void FakeReminders::scheduleGoalReminder(LocalGoal& goal, LocalGoalNotification&)
{
    m_scheduled.append(goal.localId());
}
