#include "LocalHabitApp.h"

PropertyList LocalHabitApp::schemaMetadata()
{
    return AppRefFieldSet::appRefEntries(QStringLiteral("habitId"));
}

LocalHabitApp::LocalHabitApp(const QUuid& localId, const QUuid& habitId, const QString& appName,
    const QString& appPath, const std::optional<QString>& bundleIdentifier)
{
    initialise(localId, habitId, appName, appPath, bundleIdentifier);
}
