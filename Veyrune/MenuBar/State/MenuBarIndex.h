#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <optional>

class ModelContext;

// An item as the dropdown's card reads it: its title and, for a kind the
// timer records, its duration target.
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

// The items blocks point at, by kind and id, read once per change of the
// store rather than searched per block: of every kind with blocks, the items
// and steps `named` (the blocks' entities) with the steps' parents, or all of
// them without a list; the deleted ones left out where a kind keeps them.
struct MenuBarIndex
{
    QHash<ItemKind, QHash<QUuid, TargetedItem>> items;
    QHash<ItemKind, QHash<QUuid, StepOfItem>> steps;

    static MenuBarIndex read(ModelContext& context, const std::optional<QSet<QUuid>>& named = std::nullopt);
    // Whether a save of these models changes what the index holds (time blocks included).
    static bool isAffectedBy(const QSet<QString>& savedModels);
};
