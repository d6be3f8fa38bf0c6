#pragma once

#include <QUuid>

// The item a team is handed to: its kind and id.
struct TeamAssignmentTarget
{
    enum class Kind { goal, task, habit, event, appointment, odyssey };

    Kind kind = Kind::goal;
    QUuid itemId;

    bool operator==(const TeamAssignmentTarget&) const = default;
};
