#include "AppRefFieldSet.h"

namespace AppRefFieldSet {

using namespace FieldEntry;
using OptDouble = std::optional<double>;

namespace {

PropertyList head(const QString& parentId)
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(parentId).namingParent(),
    };
}

PropertyList application()
{
    return {
        of<QString>("appName"),
        of<QString>("appPath"),
        of<std::optional<QString>>("bundleIdentifier"),
        of<std::optional<QString>>("windowLayout").defaultTo(QStringLiteral("previous")),
        of<std::optional<qint64>>("targetMonitorIndex"),
        of<OptDouble>("customX"),
        of<OptDouble>("customY"),
        of<OptDouble>("customWidth"),
        of<OptDouble>("customHeight"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
    };
}

} // namespace

PropertyList appRefEntries(const QString& parentId)
{
    return head(parentId) + application();
}

PropertyList userAppRefEntries(const QString& parentId)
{
    return head(parentId) + PropertyList { of<QUuid>("userId") } + application();
}

} // namespace AppRefFieldSet
