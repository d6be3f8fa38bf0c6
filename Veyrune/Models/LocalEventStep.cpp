#include "LocalEventStep.h"

#include "LocalEvent.h"

PropertyList LocalEventStep::schemaMetadata()
{
    return StepFieldSet::trackedStepEntries<LocalEvent>(QStringLiteral("event"));
}

LocalEventStep::LocalEventStep(
    const QUuid& localId, const QUuid& eventId, const QString& title, std::optional<qint64> order)
{
    initialise(localId, eventId, title, order);
}

LocalEvent* LocalEventStep::event() const
{
    return getOne<LocalEvent>(Parent);
}

void LocalEventStep::setEvent(LocalEvent* v)
{
    setOne(Parent, v);
}
