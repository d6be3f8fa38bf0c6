#pragma once

#include "Veyrune/MenuBar/State/TimeBlockRow.h"
#include "Veyrune/Models/ItemKind.h"

#include <QHash>

// A goal's or task's duration target, as the dropdown's card reads it.
struct TargetedItem
{
    QString title;
    std::optional<qint64> targetDurationValue;
    std::optional<QString> targetDurationUnit;
    std::optional<QString> targetDurationCustomUnit;

    // Tracked by the timer: a value of at least 1 in "minutes" or "hours".
    bool hasTimeTracking() const;
    // Counted in units of its own: a value of at least 1 in "custom" with a unit word.
    std::optional<QString> customUnit() const;
};

struct StepOfItem
{
    QString title;
    QUuid parentId;
};

// The live items a block can point at, indexed by id once per change of the
// store rather than searched per block.
struct MenuBarIndex
{
    QHash<QUuid, TargetedItem> goals;
    QHash<QUuid, TargetedItem> tasks;
    QHash<QUuid, QString> events;
    QHash<QUuid, QString> appointments;
    QHash<QUuid, QString> odysseys;
    QHash<QUuid, StepOfItem> goalSteps;
    QHash<QUuid, StepOfItem> taskSteps;
    QHash<QUuid, StepOfItem> eventSteps;
    QHash<QUuid, StepOfItem> appointmentSteps;

    // The kind's items with duration targets (goals, tasks), its titled
    // items (events, appointments, odysseys), its steps; none where the kind
    // has no such index.
    const QHash<QUuid, TargetedItem>* targetsOf(ItemKind kind) const;
    const QHash<QUuid, QString>* titlesOf(ItemKind kind) const;
    const QHash<QUuid, StepOfItem>* stepsOf(ItemKind kind) const;
};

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
};

// The block's item, by its type in any letter case; none for an unknown type
// or an item (or step) no longer in the store. A step whose parent is gone is
// still shown, without tracking or unit.
std::optional<CurrentEntity> entityFromBlock(const TimeBlockRow& block, const MenuBarIndex& index);
