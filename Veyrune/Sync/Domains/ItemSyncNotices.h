#pragma once

#include <QString>
#include <QUuid>

#include <optional>

class LocalTask;
class LocalTaskNotification;

// What the task and habit pulls tell the local notification service: a note
// someone else added to an item ("Task", "Habit"), and a task reminder to
// (re)schedule from a pulled setting. The author's name is passed as the
// server holds it; the notification service writes it into a plain-text body
// (escaped for notification servers that read markup). The notification
// subsystem installs its implementation on the domains.
class ItemSyncNotices
{
public:
    virtual ~ItemSyncNotices() = default;

    virtual void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const QString& itemKind, const QUuid& itemId)
        = 0;
    virtual void scheduleTaskReminder(LocalTask& task, LocalTaskNotification& notification) = 0;
};
