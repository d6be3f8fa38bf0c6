#include "LocalEvent.h"

#include "LocalEventAppRef.h"
#include "LocalEventStep.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalEvent::schemaMetadata()
{
    return ScheduleFieldSet::eventEntries<LocalEventStep, LocalEventAppRef>(
        QStringLiteral("event"), QStringLiteral("eventApps"));
}

LocalEvent::LocalEvent(const QUuid& localId, const QString& title, const std::optional<QString>& desc,
    const std::optional<QString>& location, const std::optional<QString>& attendees)
{
    setLocalId(localId);
    setTitle(title);
    setDesc(desc);
    setLocation(location);
    setAttendees(attendees);
    setUpdatedAt(Clock::now());
}

QList<LocalEventStep*> LocalEvent::steps() const
{
    return getList<LocalEventStep>(Steps);
}

void LocalEvent::setSteps(const QList<LocalEventStep*>& v)
{
    setList(Steps, v);
}

QList<LocalEventAppRef*> LocalEvent::eventApps() const
{
    return getList<LocalEventAppRef>(Apps);
}

void LocalEvent::setEventApps(const QList<LocalEventAppRef*>& v)
{
    setList(Apps, v);
}
