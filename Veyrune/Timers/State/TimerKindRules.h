#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the timers treat each kind of item they time: where the backend records
// the work and what timing it does to the item. Only the timers' folders read
// these; the kind's models are its ItemFamily.
//
// - timerServerColumn: the backend's column of "timer_sessions" that names
//   the item (empty: it is not timed).
// - timerStartsItem: timed work puts the item in progress and is announced
//   when it reaches the item's target time (goals, tasks); a habit's timer
//   only records.
// - cloudTimes: the backend keeps the sums of its timer sessions from every
//   device (goals).
template <ItemKind K>
struct TimerKindRules;

template <>
struct TimerKindRules<ItemKind::goal>
{
    static constexpr QStringView timerServerColumn = u"goal_id";
    static constexpr bool timerStartsItem = true;
    static constexpr bool cloudTimes = true;
};

template <>
struct TimerKindRules<ItemKind::task>
{
    static constexpr QStringView timerServerColumn = u"task_id";
    static constexpr bool timerStartsItem = true;
    static constexpr bool cloudTimes = false;
};

template <>
struct TimerKindRules<ItemKind::habit>
{
    static constexpr QStringView timerServerColumn = u"habit_id";
    static constexpr bool timerStartsItem = false;
    static constexpr bool cloudTimes = false;
};

template <>
struct TimerKindRules<ItemKind::event>
{
    static constexpr QStringView timerServerColumn = u"";
    static constexpr bool timerStartsItem = false;
    static constexpr bool cloudTimes = false;
};

template <>
struct TimerKindRules<ItemKind::appointment>
{
    static constexpr QStringView timerServerColumn = u"";
    static constexpr bool timerStartsItem = false;
    static constexpr bool cloudTimes = false;
};

template <>
struct TimerKindRules<ItemKind::odyssey>
{
    static constexpr QStringView timerServerColumn = u"";
    static constexpr bool timerStartsItem = false;
    static constexpr bool cloudTimes = false;
};

template <>
struct TimerKindRules<ItemKind::reminder>
{
    static constexpr QStringView timerServerColumn = u"";
    static constexpr bool timerStartsItem = false;
    static constexpr bool cloudTimes = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitTimerRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(kind, [&](auto family) { return visit(TimerKindRules<decltype(family)::kind> {}); });
}
