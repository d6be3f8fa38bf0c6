#pragma once

#include "Veyrune/MenuBar/State/MenuBarIndex.h"
#include "Veyrune/MenuBar/State/TimeBlockRow.h"
#include "Veyrune/Models/ItemKind.h"

// What the dropdown's card shows for the block covering now.
struct CurrentEntity
{
    QUuid id;
    // The item's kind; a step's is its parent's.
    ItemKind kind = ItemKind::goal;
    QString title;
    bool hasTimeTracking = false;
    bool isStep = false;
    std::optional<QUuid> parentId;
    std::optional<QString> customDurationUnit;

    // The block's entity type: "goal", "goal_step", "task" … "odyssey",
    // always lower case.
    QString type() const;
    // A step's parent's entity type ("goal" …); none for an item.
    std::optional<QString> parentType() const;
    // The type as a sentence starts with it: "Goal", "Task step".
    QString typeName() const;

    bool operator==(const CurrentEntity&) const = default;
};

// The block's item, by its type in any letter case; none for an unknown type
// or an item (or step) no longer in the store. A step whose parent is gone is
// still shown, without tracking or unit.
std::optional<CurrentEntity> entityFromBlock(const TimeBlockRow& block, const MenuBarIndex& index);

// The kind of the item (not a step) a block's entity type names in any letter case.
std::optional<ItemKind> itemKindOf(const QString& entityType);
