#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// What a pull tells the local notification service when someone else added a
// note to an item of the user's: the note, its author, and the item's title,
// kind ("Goal", "Event", "Appointment" …) and id.
class NoteAddedNotices
{
public:
    virtual ~NoteAddedNotices() = default;

    virtual void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const QString& itemKind, const QUuid& itemId)
        = 0;
};
