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

std::optional<CurrentEntity> item(const QHash<QUuid, TargetedItem>& items, const QUuid& id, ItemKind kind)
{
    const auto found = items.constFind(id);
    if (found == items.cend()) {
        log(QStringLiteral("%1 not found with ID: %2")
                .arg(typeOf(kind, false), id.toString(QUuid::WithoutBraces)));
        return std::nullopt;
    }
    return CurrentEntity { id, kind, found->title, found->hasTimeTracking(), false, {}, found->customUnit() };
}

// A step takes its parent's tracking and unit (only goals and tasks have them).
std::optional<CurrentEntity> step(const QHash<QUuid, StepOfItem>& steps, const QUuid& id, ItemKind kind,
    const QHash<QUuid, TargetedItem>& parents)
{
    const auto found = steps.constFind(id);
    if (found == steps.cend()) {
        log(QStringLiteral("%1 not found with ID: %2")
                .arg(typeOf(kind, true), id.toString(QUuid::WithoutBraces)));
        return std::nullopt;
    }
    CurrentEntity entity { id, kind, found->title, false, true, found->parentId, {} };
    const auto parent = parents.constFind(found->parentId);
    if (parent == parents.cend()) {
        log(QStringLiteral("Parent %1 not found for step").arg(typeOf(kind, false)));
        return entity;
    }
    entity.hasTimeTracking = parent->hasTimeTracking();
    entity.customDurationUnit = parent->customUnit();
    return entity;
}

} // namespace

QString CurrentEntity::type() const
{
    return typeOf(kind, isStep);
}

std::optional<QString> CurrentEntity::parentType() const
{
    return isStep ? std::optional(typeOf(kind, false)) : std::nullopt;
}

QString CurrentEntity::typeName() const
{
    QString name = type().replace(u'_', u' ');
    name[0] = name[0].toUpper();
    return name;
}

std::optional<CurrentEntity> entityFromBlock(const TimeBlockRow& block, const MenuBarIndex& index)
{
    const std::optional<BlockEntity> named = blockEntityOf(block.entityType);
    if (!named)
        return std::nullopt;
    const QHash<QUuid, TargetedItem> items = index.items.value(named->kind);
    if (named->step)
        return step(index.steps.value(named->kind), block.entityId, named->kind, items);
    return item(items, block.entityId, named->kind);
}

std::optional<ItemKind> itemKindOf(const QString& entityType)
{
    const std::optional<BlockEntity> named = blockEntityOf(entityType);
    if (!named || named->step)
        return std::nullopt;
    return named->kind;
}
