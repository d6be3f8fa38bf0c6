#pragma once

#include "StepFieldSet.h"

class LocalGoal;

class LocalStep final : public StepFields<LocalStep, StepPositions>
{
public:
    static constexpr const char* entityName = "LocalStep";
    static PropertyList schemaMetadata();

    using StepFields::StepFields;
    LocalStep(const QUuid& localId, const QUuid& goalId, const QString& title, std::optional<qint64> order);

    QUuid goalId() const { return get<QUuid>(ParentId); }
    void setGoalId(const QUuid& v) { set(ParentId, v); }
    LocalGoal* goal() const;
    void setGoal(LocalGoal* v);
};
