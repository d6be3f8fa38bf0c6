#pragma once

#include "AppRefFieldSet.h"

// An application linked to a habit, with the window layout and screen to open it
// on. The habit owns it through `habitApps`; the record names its habit by `habitId`.
class LocalHabitApp final : public AppRefFields<LocalHabitApp, AppRefPositions>
{
public:
    static constexpr const char* entityName = "LocalHabitApp";
    static PropertyList schemaMetadata();

    using AppRefFields::AppRefFields;
    LocalHabitApp(const QUuid& localId, const QUuid& habitId, const QString& appName, const QString& appPath,
        const std::optional<QString>& bundleIdentifier);

    QUuid habitId() const { return get<QUuid>(ParentId); }
    void setHabitId(const QUuid& v) { set(ParentId, v); }
};
