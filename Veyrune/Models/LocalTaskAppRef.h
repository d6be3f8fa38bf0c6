#pragma once

#include "AppRefFieldSet.h"

class LocalTaskAppRef final : public AppRefFields<LocalTaskAppRef, AppRefPositions>
{
public:
    static constexpr const char* entityName = "LocalTaskAppRef";
    static PropertyList schemaMetadata();

    using AppRefFields::AppRefFields;
    LocalTaskAppRef(const QUuid& localId, const QUuid& taskId, const QString& appName, const QString& appPath,
        const std::optional<QString>& bundleIdentifier);

    QUuid taskId() const { return get<QUuid>(ParentId); }
    void setTaskId(const QUuid& v) { set(ParentId, v); }
};
