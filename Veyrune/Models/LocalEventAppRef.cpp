#include "LocalEventAppRef.h"

PropertyList LocalEventAppRef::schemaMetadata()
{
    return AppRefFieldSet::userAppRefEntries(QStringLiteral("eventId"));
}

LocalEventAppRef::LocalEventAppRef(const QUuid& localId, const QUuid& eventId, const QUuid& userId,
    const QString& appName, const QString& appPath, const std::optional<QString>& bundleIdentifier)
{
    setUserId(userId);
    initialise(localId, eventId, appName, appPath, bundleIdentifier);
}
