#include "NoteAuthorship.h"

namespace NoteAuthorship {

bool isOwn(const ThreadNote& note, const std::optional<QUuid>& userId)
{
    return userId && (!note.authorUserId || *note.authorUserId == *userId);
}

QString line(const ThreadNote& note, const std::optional<QUuid>& userId)
{
    if (note.authorName)
        return QStringLiteral("by ") + *note.authorName;
    if (isOwn(note, userId))
        return QStringLiteral("by You");
    return QStringLiteral("by ") + note.authorEmail.value_or(QStringLiteral("Unknown User"));
}

} // namespace NoteAuthorship
