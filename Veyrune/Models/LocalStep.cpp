#include "LocalStep.h"

#include "LocalGoal.h"

PropertyList LocalStep::schemaMetadata()
{
    return StepFieldSet::stepEntries<LocalGoal>(QStringLiteral("goal"));
}

LocalStep::LocalStep(
    const QUuid& localId, const QUuid& goalId, const QString& title, std::optional<qint64> order)
{
    initialise(localId, goalId, title, order);
}

LocalGoal* LocalStep::goal() const
{
    return getOne<LocalGoal>(Parent);
}

void LocalStep::setGoal(LocalGoal* v)
{
    setOne(Parent, v);
}
