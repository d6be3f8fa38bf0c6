#pragma once

#include "AppRefFieldSet.h"

// An application one user linked to an event.
class LocalEventAppRef final : public AppRefFields<LocalEventAppRef, UserAppRefPositions>
{
public:
    static constexpr const char* entityName = "LocalEventAppRef";
    static PropertyList schemaMetadata();

    using AppRefFields::AppRefFields;
    LocalEventAppRef(const QUuid& localId, const QUuid& eventId, const QUuid& userId, const QString& appName,
        const QString& appPath, const std::optional<QString>& bundleIdentifier);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
};
