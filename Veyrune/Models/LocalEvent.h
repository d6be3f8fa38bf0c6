#pragma once

#include "ScheduleFields.h"

class LocalEventStep;
class LocalEventAppRef;

// An event: the schedulable field set without block and work times, with a place,
// free-text attendees, a lifecycle state and a contributors-only checklist.
class LocalEvent final : public ScheduleFields<LocalEvent, EventPositions>
{
public:
    static constexpr const char* entityName = "LocalEvent";
    static PropertyList schemaMetadata();

    using ScheduleFields::ScheduleFields;
    // Stores the arguments and stamps `updatedAt`; the status stays absent.
    LocalEvent(const QUuid& localId, const QString& title, const std::optional<QString>& desc,
        const std::optional<QString>& location, const std::optional<QString>& attendees);

    std::optional<QUuid> eventOwnerId() const { return get<std::optional<QUuid>>(OwnerId); }
    void setEventOwnerId(const std::optional<QUuid>& v) { set(OwnerId, v); }
    std::optional<QString> eventOwnerName() const { return get<std::optional<QString>>(OwnerName); }
    void setEventOwnerName(const std::optional<QString>& v) { set(OwnerName, v); }
    QList<LocalEventStep*> steps() const;
    void setSteps(const QList<LocalEventStep*>& v);
    QList<LocalEventAppRef*> eventApps() const;
    void setEventApps(const QList<LocalEventAppRef*>& v);
};
