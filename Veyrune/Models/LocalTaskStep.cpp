#include "LocalTaskStep.h"

#include "LocalTask.h"

PropertyList LocalTaskStep::schemaMetadata()
{
    return StepFieldSet::stepEntries<LocalTask>(QStringLiteral("task"));
}

LocalTaskStep::LocalTaskStep(
    const QUuid& localId, const QUuid& taskId, const QString& title, std::optional<qint64> order)
{
    initialise(localId, taskId, title, order);
}

LocalTask* LocalTaskStep::task() const
{
    return getOne<LocalTask>(Parent);
}

void LocalTaskStep::setTask(LocalTask* v)
{
    setOne(Parent, v);
}
