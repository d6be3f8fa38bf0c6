#include "LocalGoalAppRef.h"

PropertyList LocalGoalAppRef::schemaMetadata()
{
    return AppRefFieldSet::appRefEntries(QStringLiteral("goalId"));
}

LocalGoalAppRef::LocalGoalAppRef(const QUuid& localId, const QUuid& goalId, const QString& appName,
    const QString& appPath, const std::optional<QString>& bundleIdentifier)
{
    initialise(localId, goalId, appName, appPath, bundleIdentifier);
}
