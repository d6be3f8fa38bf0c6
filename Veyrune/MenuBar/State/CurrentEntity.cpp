#include "Veyrune/MenuBar/State/CurrentEntity.h"

#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <array>

namespace {

const QString tag = QStringLiteral("[MenuBar]");

void log(const QString& message)
{
    Log::line(tag, Log::Marker::Diagnostics, message);
}

using Owner = TimeBlockOwner::Kind;

// What each kind of block owner stands for in the dropdown: an item of a
// kind, or a step of one.
struct BlockEntity
{
    Owner owner;
    ItemKind kind;
    bool step;
};

constexpr std::array blockEntities {
    BlockEntity { Owner::goal, ItemKind::goal, false },
    BlockEntity { Owner::task, ItemKind::task, false },
    BlockEntity { Owner::event, ItemKind::event, false },
    BlockEntity { Owner::appointment, ItemKind::appointment, false },
    BlockEntity { Owner::odyssey, ItemKind::odyssey, false },
    BlockEntity { Owner::goalStep, ItemKind::goal, true },
    BlockEntity { Owner::taskStep, ItemKind::task, true },
    BlockEntity { Owner::eventStep, ItemKind::event, true },
    BlockEntity { Owner::appointmentStep, ItemKind::appointment, true },
};

std::optional<BlockEntity> blockEntityOf(const QString& entityType)
{
    const std::optional<Owner> owner = TimeBlockOwner::kindOf(entityType);
    if (!owner)
        return std::nullopt;
    for (const BlockEntity& entity : blockEntities) {
        if (entity.owner == *owner)
            return entity;
    }
    return std::nullopt;
}

QString typeOf(ItemKind kind, bool step)
{
    for (const BlockEntity& entity : blockEntities) {
        if (entity.kind == kind && entity.step == step)
            return TimeBlockOwner::entityType(entity.owner);
    }
    return {};
}

std::optional<CurrentEntity> plainItem(const QHash<QUuid, QString>& titles, const QUuid& id, ItemKind kind)
{
    const auto found = titles.constFind(id);
    if (found == titles.cend())
        return std::nullopt;
    return CurrentEntity { id, kind, *found, false, false, {}, {} };
}

std::optional<CurrentEntity> targetedItem(
    const QHash<QUuid, TargetedItem>& items, const QUuid& id, ItemKind kind)
{
    const auto found = items.constFind(id);
    if (found == items.cend()) {
        log(QStringLiteral("%1 not found with ID: %2")
                .arg(typeOf(kind, false), id.toString(QUuid::WithoutBraces)));
        return std::nullopt;
    }
    return CurrentEntity { id, kind, found->title, found->hasTimeTracking(), false, {}, found->customUnit() };
}

// Goal and task steps take their parent's tracking and unit; event and
// appointment steps have neither.
std::optional<CurrentEntity> step(const QHash<QUuid, StepOfItem>& steps, const QUuid& id, ItemKind kind,
    const QHash<QUuid, TargetedItem>* parents)
{
    const auto found = steps.constFind(id);
    if (found == steps.cend()) {
        log(QStringLiteral("%1 not found with ID: %2")
                .arg(typeOf(kind, true), id.toString(QUuid::WithoutBraces)));
        return std::nullopt;
    }
    CurrentEntity entity { id, kind, found->title, false, true, found->parentId, {} };
    if (!parents)
        return entity;
    const auto parent = parents->constFind(found->parentId);
    if (parent == parents->cend()) {
        log(QStringLiteral("Parent %1 not found for step").arg(typeOf(kind, false)));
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

QString CurrentEntity::type() const
{
    return typeOf(kind, isStep);
}

std::optional<QString> CurrentEntity::parentType() const
{
    return isStep ? std::optional(typeOf(kind, false)) : std::nullopt;
}

const QHash<QUuid, TargetedItem>* MenuBarIndex::targetsOf(ItemKind kind) const
{
    if (kind == ItemKind::goal)
        return &goals;
    if (kind == ItemKind::task)
        return &tasks;
    return nullptr;
}

const QHash<QUuid, QString>* MenuBarIndex::titlesOf(ItemKind kind) const
{
    if (kind == ItemKind::event)
        return &events;
    if (kind == ItemKind::appointment)
        return &appointments;
    if (kind == ItemKind::odyssey)
        return &odysseys;
    return nullptr;
}

const QHash<QUuid, StepOfItem>* MenuBarIndex::stepsOf(ItemKind kind) const
{
    if (kind == ItemKind::goal)
        return &goalSteps;
    if (kind == ItemKind::task)
        return &taskSteps;
    if (kind == ItemKind::event)
        return &eventSteps;
    if (kind == ItemKind::appointment)
        return &appointmentSteps;
    return nullptr;
}

std::optional<CurrentEntity> entityFromBlock(const TimeBlockRow& block, const MenuBarIndex& index)
{
    const std::optional<BlockEntity> named = blockEntityOf(block.entityType);
    if (!named)
        return std::nullopt;
    const QUuid& id = block.entityId;
    if (named->step)
        return step(*index.stepsOf(named->kind), id, named->kind, index.targetsOf(named->kind));
    if (const QHash<QUuid, TargetedItem>* targets = index.targetsOf(named->kind))
        return targetedItem(*targets, id, named->kind);
    return plainItem(*index.titlesOf(named->kind), id, named->kind);
}
