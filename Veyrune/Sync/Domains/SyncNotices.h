#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/ItemRef.h"

#include <QString>
#include <QUuid>

#include <optional>

// What a pull tells the local notifications, for every kind: a note someone
// else added to one of the user's items (its author's name as the server
// holds it: the notification service writes it into a plain-text body,
// escaped for notification servers that read markup), and a notification
// record it stored, from which the item's reminder is armed again. The
// notification subsystem installs its implementation on the domains.
class SyncNotices
{
public:
    virtual ~SyncNotices() = default;

    virtual void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const ItemRef& item)
        = 0;
    // `recordId` names the kind's notification record (a LocalTaskNotification
    // for a task …); a record or item that is gone arms nothing.
    virtual void armReminder(ItemKind kind, const QUuid& recordId) = 0;
};
