#pragma once

#include "Veyrune/Models/ItemKind.h"

// How the calendar sync writes each kind of item into the system's calendar.
// Only the preferences' folders read these; the kind's models are its
// ItemFamily.
//
// - datedByTarget: its one time is its target date, where the others have a
//   start (reminders).
// - hasPlace: it happens at a place, its location (events, appointments,
//   reminders).
template <ItemKind K>
struct CalendarSyncKindRules;

template <>
struct CalendarSyncKindRules<ItemKind::goal>
{
    static constexpr bool datedByTarget = false;
    static constexpr bool hasPlace = false;
};

template <>
struct CalendarSyncKindRules<ItemKind::task>
{
    static constexpr bool datedByTarget = false;
    static constexpr bool hasPlace = false;
};

template <>
struct CalendarSyncKindRules<ItemKind::habit>
{
    static constexpr bool datedByTarget = false;
    static constexpr bool hasPlace = false;
};

template <>
struct CalendarSyncKindRules<ItemKind::event>
{
    static constexpr bool datedByTarget = false;
    static constexpr bool hasPlace = true;
};

template <>
struct CalendarSyncKindRules<ItemKind::appointment>
{
    static constexpr bool datedByTarget = false;
    static constexpr bool hasPlace = true;
};

template <>
struct CalendarSyncKindRules<ItemKind::odyssey>
{
    static constexpr bool datedByTarget = false;
    static constexpr bool hasPlace = false;
};

template <>
struct CalendarSyncKindRules<ItemKind::reminder>
{
    static constexpr bool datedByTarget = true;
    static constexpr bool hasPlace = true;
};
