#include "LocalTaskAppRef.h"

PropertyList LocalTaskAppRef::schemaMetadata()
{
    return AppRefFieldSet::appRefEntries(QStringLiteral("taskId"));
}

LocalTaskAppRef::LocalTaskAppRef(const QUuid& localId, const QUuid& taskId, const QString& appName,
    const QString& appPath, const std::optional<QString>& bundleIdentifier)
{
    initialise(localId, taskId, appName, appPath, bundleIdentifier);
}
