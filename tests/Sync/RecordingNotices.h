#pragma once

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Sync/Domains/GoalSyncNotices.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QUuid>

// What the applies told the notification service: each note notice as its
// five values, each reminder as goal and notification id.
class RecordingNotices : public GoalSyncNotices
{
public:
    void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const QString& itemKind, const QUuid& itemId) override
    {
        notes.append(QStringList {
            noteId.toString(), authorName.value_or(QString()), itemTitle, itemKind, itemId.toString() });
    }
    void scheduleGoalReminder(LocalGoal& goal, LocalGoalNotification& notification) override
    {
        reminders.append({ goal.localId(), notification.localId() });
    }

    QList<QStringList> notes;
    QList<QPair<QUuid, QUuid>> reminders;
};
