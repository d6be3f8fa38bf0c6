#include "NoteFieldSet.h"

namespace NoteFieldSet {

using namespace FieldEntry;
using OptString = std::optional<QString>;

namespace {

PropertyList head()
{
    return { of<QUuid>("localId").defaultNewUuid().unique(), of<QString>("text") };
}

PropertyList authorAndTimes(const QString& parentId)
{
    return {
        PropertyEntry::value<QUuid>(parentId).indexed().namingParent(),
        of<std::optional<QUuid>>("authorUserId"),
        of<OptString>("authorName"),
        of<OptString>("authorEmail"),
        of<OptString>("authorProfilePictureUrl"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<std::optional<QDateTime>>("deletedAt"),
        // The unread notes are found by their missing time of reading.
        of<std::optional<QDateTime>>("lastSeenAt").indexed(),
        of<bool>("pending").defaultTo(true),
    };
}

} // namespace

PropertyList noteEntries(const QString& parentId)
{
    return head() + authorAndTimes(parentId);
}

PropertyList contributorNoteEntries(const QString& parentId)
{
    return head() + PropertyList { of<bool>("isContributorsOnly").defaultTo(false) }
    + authorAndTimes(parentId);
}

} // namespace NoteFieldSet
