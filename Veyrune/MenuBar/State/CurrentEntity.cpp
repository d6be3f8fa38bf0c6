#include "Veyrune/MenuBar/State/CurrentEntity.h"

#include "Veyrune/Platform/Foundation/Log.h"

namespace {

const QString tag = QStringLiteral("[MenuBar]");

void log(const QString& message)
{
    Log::line(tag, Log::Marker::Diagnostics, message);
}

std::optional<CurrentEntity> plainItem(
    const QHash<QUuid, QString>& titles, const QUuid& id, const QString& type)
{
    const auto found = titles.constFind(id);
    if (found == titles.cend())
        return std::nullopt;
    return CurrentEntity { id, type, *found, false, false, {}, {}, {} };
}

std::optional<CurrentEntity> targetedItem(
    const QHash<QUuid, TargetedItem>& items, const QUuid& id, const QString& type)
{
    const auto found = items.constFind(id);
    if (found == items.cend()) {
        log(QStringLiteral("%1 not found with ID: %2").arg(type, id.toString(QUuid::WithoutBraces)));
        return std::nullopt;
    }
    return CurrentEntity { id, type, found->title, found->hasTimeTracking(), false, {}, {},
        found->customUnit() };
}

// Goal and task steps take their parent's tracking and unit; event and
// appointment steps have neither.
std::optional<CurrentEntity> step(const QHash<QUuid, StepOfItem>& steps, const QUuid& id,
    const QString& parentType, const QHash<QUuid, TargetedItem>* parents)
{
    const QString type = parentType + QStringLiteral("_step");
    const auto found = steps.constFind(id);
    if (found == steps.cend()) {
        log(QStringLiteral("%1 not found with ID: %2").arg(type, id.toString(QUuid::WithoutBraces)));
        return std::nullopt;
    }
    CurrentEntity entity { id, type, found->title, false, true, parentType, found->parentId, {} };
    if (!parents)
        return entity;
    const auto parent = parents->constFind(found->parentId);
    if (parent == parents->cend()) {
        log(QStringLiteral("Parent %1 not found for step").arg(parentType));
        return entity;
    }
    entity.hasTimeTracking = parent->hasTimeTracking();
    entity.customDurationUnit = parent->customUnit();
    return entity;
}

} // namespace

bool TargetedItem::hasTimeTracking() const
{
    return targetDurationValue && *targetDurationValue >= 1 && targetDurationUnit
        && (*targetDurationUnit == u"minutes" || *targetDurationUnit == u"hours");
}

std::optional<QString> TargetedItem::customUnit() const
{
    if (targetDurationValue && *targetDurationValue >= 1 && targetDurationUnit == u"custom")
        return targetDurationCustomUnit;
    return std::nullopt;
}

std::optional<CurrentEntity> entityFromBlock(const TimeBlockRow& block, const MenuBarIndex& index)
{
    const QString type = block.entityType.toLower();
    const QUuid& id = block.entityId;
    if (type == u"goal")
        return targetedItem(index.goals, id, type);
    if (type == u"task")
        return targetedItem(index.tasks, id, type);
    if (type == u"goal_step")
        return step(index.goalSteps, id, QStringLiteral("goal"), &index.goals);
    if (type == u"task_step")
        return step(index.taskSteps, id, QStringLiteral("task"), &index.tasks);
    if (type == u"event_step")
        return step(index.eventSteps, id, QStringLiteral("event"), nullptr);
    if (type == u"appointment_step")
        return step(index.appointmentSteps, id, QStringLiteral("appointment"), nullptr);
    if (type == u"event")
        return plainItem(index.events, id, type);
    if (type == u"appointment")
        return plainItem(index.appointments, id, type);
    if (type == u"odyssey")
        return plainItem(index.odysseys, id, type);
    return std::nullopt;
}
