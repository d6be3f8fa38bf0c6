#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the unscheduled list marks each kind of item. Only the unscheduled
// list's folders read these; the kind's models are its ItemFamily.
//
// - calendarBadge: the badged calendar that stands for it beside the others'
//   own symbols (events, appointments; empty: its own symbol).
// - datedByTarget: its one time is its target date, where the others have a
//   start (reminders).
// - hasEffort: it has a difficulty, a time to complete and a time of day to
//   do it in (not an odyssey, or a reminder, which is only a moment).
template <ItemKind K>
struct UnscheduledKindRules;

template <>
struct UnscheduledKindRules<ItemKind::goal>
{
    static constexpr QStringView calendarBadge = u"";
    static constexpr bool datedByTarget = false;
    static constexpr bool hasEffort = true;
};

template <>
struct UnscheduledKindRules<ItemKind::task>
{
    static constexpr QStringView calendarBadge = u"";
    static constexpr bool datedByTarget = false;
    static constexpr bool hasEffort = true;
};

template <>
struct UnscheduledKindRules<ItemKind::habit>
{
    static constexpr QStringView calendarBadge = u"";
    static constexpr bool datedByTarget = false;
    static constexpr bool hasEffort = true;
};

template <>
struct UnscheduledKindRules<ItemKind::event>
{
    static constexpr QStringView calendarBadge = u"calendar.badge.clock";
    static constexpr bool datedByTarget = false;
    static constexpr bool hasEffort = true;
};

template <>
struct UnscheduledKindRules<ItemKind::appointment>
{
    static constexpr QStringView calendarBadge = u"calendar.badge.exclamationmark";
    static constexpr bool datedByTarget = false;
    static constexpr bool hasEffort = true;
};

template <>
struct UnscheduledKindRules<ItemKind::odyssey>
{
    static constexpr QStringView calendarBadge = u"";
    static constexpr bool datedByTarget = false;
    static constexpr bool hasEffort = false;
};

template <>
struct UnscheduledKindRules<ItemKind::reminder>
{
    static constexpr QStringView calendarBadge = u"";
    static constexpr bool datedByTarget = true;
    static constexpr bool hasEffort = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitUnscheduledRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(
        kind, [&](auto family) { return visit(UnscheduledKindRules<decltype(family)::kind> {}); });
}
