#pragma once

#include <QString>
#include <QUuid>

#include <optional>

class LocalGoal;
class LocalGoalNotification;

// What the goal apply tells the local notification service: a note someone else
// added to a goal, and a goal reminder to (re)schedule from a pulled setting.
// The notification subsystem installs its implementation on the goal domain.
class GoalSyncNotices
{
public:
    virtual ~GoalSyncNotices() = default;

    virtual void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const QString& itemKind, const QUuid& itemId)
        = 0;
    virtual void scheduleGoalReminder(LocalGoal& goal, LocalGoalNotification& notification) = 0;
};
