#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

// The item a team is handed to: its kind and id.
struct TeamAssignmentTarget
{
    ItemKind kind = ItemKind::goal;
    QUuid itemId;

    bool operator==(const TeamAssignmentTarget&) const = default;
};
