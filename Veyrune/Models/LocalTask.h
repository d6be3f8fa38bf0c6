#pragma once

#include "SchedulableModel.h"

class LocalTaskStep;
class LocalTaskAppRef;

class LocalTask final : public SchedulableModel<LocalTask>
{
public:
    static constexpr const char* entityName = "LocalTask";
    static PropertyList schemaMetadata();

    using SchedulableModel::SchedulableModel;
    // Stores the id, title and description, stamps `updatedAt` and starts at "todo".
    LocalTask(const QUuid& localId, const QString& title, const std::optional<QString>& desc);

    std::optional<QUuid> taskOwnerId() const { return get<std::optional<QUuid>>(OwnerId); }
    void setTaskOwnerId(const std::optional<QUuid>& v) { set(OwnerId, v); }
    std::optional<QString> taskOwnerName() const { return get<std::optional<QString>>(OwnerName); }
    void setTaskOwnerName(const std::optional<QString>& v) { set(OwnerName, v); }
    QList<LocalTaskStep*> steps() const;
    void setSteps(const QList<LocalTaskStep*>& v);
    QList<LocalTaskAppRef*> taskApps() const;
    void setTaskApps(const QList<LocalTaskAppRef*>& v);
};
