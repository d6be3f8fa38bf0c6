#include "AttendeeFieldSet.h"

namespace AttendeeFieldSet {

using namespace FieldEntry;
using OptString = std::optional<QString>;

PropertyList attendeeEntries(const QString& parentId)
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(parentId).namingParent(),
        of<std::optional<QUuid>>("userId"),
        of<QString>("name"),
        of<OptString>("email"),
        of<OptString>("phone"),
        of<OptString>("mailingAddress"),
        of<OptString>("note"),
        of<QString>("rsvpStatus").defaultTo(QStringLiteral("pending")),
        of<QDateTime>("invitedAt"),
        of<std::optional<QDateTime>>("respondedAt"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
        of<std::optional<QUuid>>("serverId"),
    };
}

} // namespace AttendeeFieldSet
