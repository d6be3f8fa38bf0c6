#pragma once

#include "SchedulableModel.h"

class LocalStep;
class LocalGoalAppRef;

class LocalGoal final : public SchedulableModel<LocalGoal>
{
public:
    static constexpr const char* entityName = "LocalGoal";
    static PropertyList schemaMetadata();

    using SchedulableModel::SchedulableModel;
    // Stores the id, title and description, stamps `updatedAt` and starts at "todo".
    LocalGoal(const QUuid& localId, const QString& title, const std::optional<QString>& desc);

    std::optional<QUuid> goalOwnerId() const { return get<std::optional<QUuid>>(OwnerId); }
    void setGoalOwnerId(const std::optional<QUuid>& v) { set(OwnerId, v); }
    std::optional<QString> goalOwnerName() const { return get<std::optional<QString>>(OwnerName); }
    void setGoalOwnerName(const std::optional<QString>& v) { set(OwnerName, v); }
    QList<LocalStep*> steps() const;
    void setSteps(const QList<LocalStep*>& v);
    QList<LocalGoalAppRef*> goalApps() const;
    void setGoalApps(const QList<LocalGoalAppRef*>& v);
};
