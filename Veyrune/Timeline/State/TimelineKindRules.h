#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the timeline treats each kind of item on its days. Only the timeline's
// folders read these; the kind's models are its ItemFamily.
//
// - finishedWhenDone: its completion time or a done status finishes it, and
//   a finished one is off the plan (goals, tasks; an event or appointment
//   stays where it happened).
template <ItemKind K>
struct TimelineKindRules;

template <>
struct TimelineKindRules<ItemKind::goal>
{
    static constexpr bool finishedWhenDone = true;
};

template <>
struct TimelineKindRules<ItemKind::task>
{
    static constexpr bool finishedWhenDone = true;
};

template <>
struct TimelineKindRules<ItemKind::habit>
{
    static constexpr bool finishedWhenDone = false;
};

template <>
struct TimelineKindRules<ItemKind::event>
{
    static constexpr bool finishedWhenDone = false;
};

template <>
struct TimelineKindRules<ItemKind::appointment>
{
    static constexpr bool finishedWhenDone = false;
};

template <>
struct TimelineKindRules<ItemKind::odyssey>
{
    static constexpr bool finishedWhenDone = false;
};

template <>
struct TimelineKindRules<ItemKind::reminder>
{
    static constexpr bool finishedWhenDone = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitTimelineRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(
        kind, [&](auto family) { return visit(TimelineKindRules<decltype(family)::kind> {}); });
}
