#include "ShortcutFieldSet.h"

namespace ShortcutFieldSet {

using namespace FieldEntry;

PropertyList shortcutEntries(const QString& parentId)
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(parentId),
        of<QUuid>("userId"),
        of<QString>("shortcutName"),
        of<bool>("shortcutEnabled").defaultTo(true),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
    };
}

} // namespace ShortcutFieldSet
