#pragma once

#include "Veyrune/Sync/GoalSyncNotices.h"

#include <QList>
#include <QUuid>

// The notification manager as screens reach it, recording instead of
// scheduling: which goals' reminders were scheduled again.
class FakeReminders : public GoalSyncNotices
{
public:
    void notifyNoteAdded(
        const QUuid&, const std::optional<QString>&, const QString&, const QString&, const QUuid&) override
    { }
    void scheduleGoalReminder(LocalGoal& goal, LocalGoalNotification& notification) override;

    const QList<QUuid>& scheduledGoals() const { return m_scheduled; }

private:
    QList<QUuid> m_scheduled;
};
