#pragma once

#include "StepFieldSet.h"

class LocalTask;

class LocalTaskStep final : public StepFields<LocalTaskStep, StepPositions>
{
public:
    static constexpr const char* entityName = "LocalTaskStep";
    static PropertyList schemaMetadata();

    using StepFields::StepFields;
    LocalTaskStep(
        const QUuid& localId, const QUuid& taskId, const QString& title, std::optional<qint64> order);

    QUuid taskId() const { return get<QUuid>(ParentId); }
    void setTaskId(const QUuid& v) { set(ParentId, v); }
    LocalTask* task() const;
    void setTask(LocalTask* v);
};
