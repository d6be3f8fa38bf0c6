#pragma once

#include "AppRefFieldSet.h"

class LocalGoalAppRef final : public AppRefFields<LocalGoalAppRef, AppRefPositions>
{
public:
    static constexpr const char* entityName = "LocalGoalAppRef";
    static PropertyList schemaMetadata();

    using AppRefFields::AppRefFields;
    LocalGoalAppRef(const QUuid& localId, const QUuid& goalId, const QString& appName, const QString& appPath,
        const std::optional<QString>& bundleIdentifier);

    QUuid goalId() const { return get<QUuid>(ParentId); }
    void setGoalId(const QUuid& v) { set(ParentId, v); }
};
