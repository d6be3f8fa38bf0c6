#include "LinkFieldSet.h"

namespace LinkFieldSet {

using namespace FieldEntry;

PropertyList linkEntries(const QString& parentId, const QString& targetId)
{
    return {
        of<QString>("compoundId").unique(),
        PropertyEntry::value<QUuid>(parentId).indexed().namingParent(),
        PropertyEntry::value<QUuid>(targetId).indexedWith({ parentId }),
        of<std::optional<QDateTime>>("createdAt"),
    };
}

PropertyList userLinkEntries(const QString& parentId, const QString& targetId)
{
    return {
        of<QString>("compoundId").unique(),
        PropertyEntry::value<QUuid>(parentId).indexed().namingParent(),
        PropertyEntry::value<QUuid>(targetId).indexedWith({ parentId }),
        of<QUuid>("userId"),
        of<std::optional<QDateTime>>("createdAt"),
    };
}

} // namespace LinkFieldSet
