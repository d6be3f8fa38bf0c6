#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the preferences word and order each kind's visibility switches. Only the
// preferences' folders read these; the kind's models are its ItemFamily.
//
// - timingUnswitched: its time of day and time to complete show as their
//   stored keys say, with no switch of the user's (habits).
// - targetDateRenamed: its target date goes by another name on its screen
//   (an event's end, a task's due date), so its switch is the "Target Date".
// - startDateAfterDifficulty: its start date is switched after its
//   difficulty (habits).
template <ItemKind K>
struct PreferencesKindRules;

template <>
struct PreferencesKindRules<ItemKind::goal>
{
    static constexpr bool timingUnswitched = false;
    static constexpr bool targetDateRenamed = false;
    static constexpr bool startDateAfterDifficulty = false;
};

template <>
struct PreferencesKindRules<ItemKind::task>
{
    static constexpr bool timingUnswitched = false;
    static constexpr bool targetDateRenamed = true;
    static constexpr bool startDateAfterDifficulty = false;
};

template <>
struct PreferencesKindRules<ItemKind::habit>
{
    static constexpr bool timingUnswitched = true;
    static constexpr bool targetDateRenamed = false;
    static constexpr bool startDateAfterDifficulty = true;
};

template <>
struct PreferencesKindRules<ItemKind::event>
{
    static constexpr bool timingUnswitched = false;
    static constexpr bool targetDateRenamed = true;
    static constexpr bool startDateAfterDifficulty = false;
};

template <>
struct PreferencesKindRules<ItemKind::appointment>
{
    static constexpr bool timingUnswitched = false;
    static constexpr bool targetDateRenamed = false;
    static constexpr bool startDateAfterDifficulty = false;
};

template <>
struct PreferencesKindRules<ItemKind::odyssey>
{
    static constexpr bool timingUnswitched = false;
    static constexpr bool targetDateRenamed = false;
    static constexpr bool startDateAfterDifficulty = false;
};

template <>
struct PreferencesKindRules<ItemKind::reminder>
{
    static constexpr bool timingUnswitched = false;
    static constexpr bool targetDateRenamed = false;
    static constexpr bool startDateAfterDifficulty = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitPreferencesRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(
        kind, [&](auto family) { return visit(PreferencesKindRules<decltype(family)::kind> {}); });
}
