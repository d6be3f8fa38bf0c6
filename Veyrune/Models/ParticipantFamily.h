#pragma once

#include "ItemFamily.h"
#include "LocalParticipantHabitSettings.h"
#include "LocalParticipantSettings.h"

#include <QStringView>
#include <QUuid>

// A participant's own values of a goal or habit someone shares with them,
// beside the shared item's: `Own` holds what the participant set, `Shared`
// is the shared item's family, whose steps, applications, notes and links
// the participant sees. The kind is the shared item's.
template <ItemKind K>
struct ParticipantFamily;

template <>
struct ParticipantFamily<ItemKind::goal>
{
    static constexpr ItemKind kind = ItemKind::goal;
    using Shared = ItemFamily<ItemKind::goal>;
    using Item = LocalParticipantSettings;
    static constexpr int sharedColumn = Item::GoalId;
    static QUuid sharedId(const Item& own) { return own.goalId(); }
    // A goal's editors change its links, and everyone links apps of their own.
    static constexpr bool ownerKeepsConnections = false;
    // The backend makes a partner's own values of a goal; it is asked for them.
    static constexpr bool ownMadeByBackend = true;
    // Opening the goal copies the owner's dates into the own record once;
    // after that the participant's dates are theirs alone, and a cleared one
    // stays cleared rather than showing the owner's again.
    static constexpr bool ownDatesOnly = true;
};

template <>
struct ParticipantFamily<ItemKind::habit>
{
    static constexpr ItemKind kind = ItemKind::habit;
    using Shared = ItemFamily<ItemKind::habit>;
    using Item = LocalParticipantHabitSettings;
    static constexpr int sharedColumn = Item::HabitId;
    static QUuid sharedId(const Item& own) { return own.habitId(); }
    // A shared habit's categories, tags, apps and partners are its owner's.
    static constexpr bool ownerKeepsConnections = true;
    // A partner's own values of a habit are made on this device.
    static constexpr bool ownMadeByBackend = false;
    // Nothing copies the owner's dates into the own record: they read through.
    static constexpr bool ownDatesOnly = false;
};
