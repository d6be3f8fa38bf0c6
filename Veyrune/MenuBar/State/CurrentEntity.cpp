#include "Veyrune/MenuBar/State/CurrentEntity.h"

#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <array>

namespace {

const QString tag = QStringLiteral("[MenuBar]");

// Every render of the dropdown resolves its item again: these lines are detail.
void log(const QString& message)
{
    Log::debug(tag, Log::Marker::Diagnostics, message);
}

QString shown(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString shown(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("nil"));
}

using Owner = TimeBlockOwner::Kind;

// What each kind of block owner stands for in the dropdown: an item of a
// kind, or a step of one.
struct BlockEntity
{
    Owner owner;
    ItemKind kind;
    bool step;
    // A goal's timer and unit are told in the log as they are worked out, and so is a
    // missing goal; the other kinds' are resolved silently.
    bool told;
};

constexpr std::array blockEntities {
    BlockEntity { Owner::goal, ItemKind::goal, false, true },
    BlockEntity { Owner::task, ItemKind::task, false, false },
    BlockEntity { Owner::event, ItemKind::event, false, false },
    BlockEntity { Owner::appointment, ItemKind::appointment, false, false },
    BlockEntity { Owner::odyssey, ItemKind::odyssey, false, false },
    BlockEntity { Owner::goalStep, ItemKind::goal, true, true },
    BlockEntity { Owner::taskStep, ItemKind::task, true, false },
    BlockEntity { Owner::eventStep, ItemKind::event, true, false },
    BlockEntity { Owner::appointmentStep, ItemKind::appointment, true, false },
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

QString kindWord(ItemKind kind)
{
    return typeOf(kind, false);
}

QString capitalised(const QString& word)
{
    return word.left(1).toUpper() + word.mid(1);
}

// A goal's timer test says why it shows a timer button or not.
void logTimerCheck(const TargetedItem& goal)
{
    const std::optional<qint64>& value = goal.targetDurationValue;
    if (!value || *value < 1) {
        log(QStringLiteral("Goal '%1' - No timer button: targetDurationValue = %2")
                .arg(goal.title, value ? QString::number(*value) : QStringLiteral("nil")));
        return;
    }
    log(QStringLiteral("Goal '%1' - Timer check: value=%2, unit=%3, hasValidUnit=%4")
            .arg(goal.title, QString::number(*value),
                goal.targetDurationUnit ? QStringLiteral("Optional(\"%1\")").arg(*goal.targetDurationUnit)
                                        : QStringLiteral("nil"),
                shown(goal.hasTimeTracking())));
}

std::optional<CurrentEntity> item(const QHash<QUuid, TargetedItem>& items, const QUuid& id, BlockEntity named)
{
    const auto found = items.constFind(id);
    if (found == items.cend()) {
        if (named.told)
            log(QStringLiteral("%1 not found with ID: %2")
                    .arg(capitalised(kindWord(named.kind)), uuidText(id)));
        return std::nullopt;
    }
    if (named.told) {
        log(QStringLiteral("Found goal: %1").arg(found->title));
        logTimerCheck(*found);
        log(QStringLiteral("Goal hasTracking: %1, customUnit: %2")
                .arg(shown(found->hasTimeTracking()), shown(found->customUnit())));
    }
    return CurrentEntity { id, named.kind, found->title, found->hasTimeTracking(), false, {},
        found->customUnit() };
}

// A step takes its parent's tracking and unit (only goals and tasks have them).
std::optional<CurrentEntity> step(const QHash<QUuid, StepOfItem>& steps, const QUuid& id, BlockEntity named,
    const QHash<QUuid, TargetedItem>& parents)
{
    const ItemKind kind = named.kind;
    const QString word = kindWord(kind);
    const auto found = steps.constFind(id);
    if (found == steps.cend()) {
        log(QStringLiteral("%1 step not found with ID: %2").arg(capitalised(word), uuidText(id)));
        return std::nullopt;
    }
    log(QStringLiteral("Found %1 step: %2").arg(word, found->title));
    CurrentEntity entity { id, kind, found->title, false, true, found->parentId, {} };
    const auto parent = parents.constFind(found->parentId);
    if (parent == parents.cend()) {
        log(QStringLiteral("Parent %1 not found for step").arg(word));
        return entity;
    }
    entity.hasTimeTracking = parent->hasTimeTracking();
    entity.customDurationUnit = parent->customUnit();
    QString inherited = shown(entity.hasTimeTracking);
    if (named.told) {
        logTimerCheck(*parent);
        inherited += QStringLiteral(", customUnit: ") + shown(entity.customDurationUnit);
    }
    log(QStringLiteral("Step inherits hasTracking from parent %1 '%2': %3")
            .arg(word, parent->title, inherited));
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
    log(QStringLiteral("getEntityFromBlock - type: %1, entityId: %2")
            .arg(block.entityType.toLower(), uuidText(block.entityId)));
    const std::optional<BlockEntity> named = blockEntityOf(block.entityType);
    if (!named)
        return std::nullopt;
    const QHash<QUuid, TargetedItem> items = index.items.value(named->kind);
    if (named->step)
        return step(index.steps.value(named->kind), block.entityId, *named, items);
    return item(items, block.entityId, *named);
}

std::optional<ItemKind> itemKindOf(const QString& entityType)
{
    const std::optional<BlockEntity> named = blockEntityOf(entityType);
    if (!named || named->step)
        return std::nullopt;
    return named->kind;
}
