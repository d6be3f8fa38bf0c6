#pragma once

#include "Veyrune/Sync/Domains/SyncNotices.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QUuid>

// What the applies told the notification service: each note notice as its
// five values (the item's kind by its title), each reminder as its kind and
// notification record.
class RecordingNotices : public SyncNotices
{
public:
    void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const ItemRef& item) override
    {
        notes.append(QStringList { noteId.toString(), authorName.value_or(QString()), itemTitle,
            ItemKinds::title(item.kind), item.id.toString() });
    }
    void armReminder(ItemKind kind, const QUuid& recordId) override { reminders.append({ kind, recordId }); }

    QList<QStringList> notes;
    QList<QPair<ItemKind, QUuid>> reminders;
};
