#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the calendar treats each kind of item: how it draws, moves and logs its
// entries and what its item sheet counts. Only the calendar's own folders read
// these; the kind's models are its ItemFamily.
//
// - unreadNotesCounted: its notes no one has seen yet are counted (goals).
// - serverMovesStart: once committed, its start is moved by the backend,
//   which tells its attendees (appointments).
// - entriesFromStart: its calendar entries are made from its start for every
//   day, so moving one entry moves nothing (habits).
// - rescheduleLogWord: the word the log names it by when one of its steps
//   moves (goals; empty: the moves of its steps are not logged).
// - keepsFirstStart: the first start it is given stays its original, and a
//   later move away from it marks it "rescheduled" for good (appointments).
// - closesWhenDoneOrCancelled: done or cancelled, it is closed and keeps no
//   calendar entry of its own (events).
// - datedByTarget: its one time is its target date, where the others have a
//   start (reminders).
// - spansToDueDate: its span runs from its start to a due date, which moves
//   with the start (odysseys).
template <ItemKind K>
struct CalendarKindRules;

template <>
struct CalendarKindRules<ItemKind::goal>
{
    static constexpr bool unreadNotesCounted = true;
    static constexpr bool serverMovesStart = false;
    static constexpr bool entriesFromStart = false;
    static constexpr QStringView rescheduleLogWord = u"goal";
    static constexpr bool keepsFirstStart = false;
    static constexpr bool closesWhenDoneOrCancelled = false;
    static constexpr bool datedByTarget = false;
    static constexpr bool spansToDueDate = false;
};

template <>
struct CalendarKindRules<ItemKind::task>
{
    static constexpr bool unreadNotesCounted = false;
    static constexpr bool serverMovesStart = false;
    static constexpr bool entriesFromStart = false;
    static constexpr QStringView rescheduleLogWord = u"";
    static constexpr bool keepsFirstStart = false;
    static constexpr bool closesWhenDoneOrCancelled = false;
    static constexpr bool datedByTarget = false;
    static constexpr bool spansToDueDate = false;
};

template <>
struct CalendarKindRules<ItemKind::habit>
{
    static constexpr bool unreadNotesCounted = false;
    static constexpr bool serverMovesStart = false;
    static constexpr bool entriesFromStart = true;
    static constexpr QStringView rescheduleLogWord = u"";
    static constexpr bool keepsFirstStart = false;
    static constexpr bool closesWhenDoneOrCancelled = false;
    static constexpr bool datedByTarget = false;
    static constexpr bool spansToDueDate = false;
};

template <>
struct CalendarKindRules<ItemKind::event>
{
    static constexpr bool unreadNotesCounted = false;
    static constexpr bool serverMovesStart = false;
    static constexpr bool entriesFromStart = false;
    static constexpr QStringView rescheduleLogWord = u"";
    static constexpr bool keepsFirstStart = false;
    static constexpr bool closesWhenDoneOrCancelled = true;
    static constexpr bool datedByTarget = false;
    static constexpr bool spansToDueDate = false;
};

template <>
struct CalendarKindRules<ItemKind::appointment>
{
    static constexpr bool unreadNotesCounted = false;
    static constexpr bool serverMovesStart = true;
    static constexpr bool entriesFromStart = false;
    static constexpr QStringView rescheduleLogWord = u"";
    static constexpr bool keepsFirstStart = true;
    static constexpr bool closesWhenDoneOrCancelled = false;
    static constexpr bool datedByTarget = false;
    static constexpr bool spansToDueDate = false;
};

template <>
struct CalendarKindRules<ItemKind::odyssey>
{
    static constexpr bool unreadNotesCounted = false;
    static constexpr bool serverMovesStart = false;
    static constexpr bool entriesFromStart = false;
    static constexpr QStringView rescheduleLogWord = u"";
    static constexpr bool keepsFirstStart = false;
    static constexpr bool closesWhenDoneOrCancelled = false;
    static constexpr bool datedByTarget = false;
    static constexpr bool spansToDueDate = true;
};

template <>
struct CalendarKindRules<ItemKind::reminder>
{
    static constexpr bool unreadNotesCounted = false;
    static constexpr bool serverMovesStart = false;
    static constexpr bool entriesFromStart = false;
    static constexpr QStringView rescheduleLogWord = u"";
    static constexpr bool keepsFirstStart = false;
    static constexpr bool closesWhenDoneOrCancelled = false;
    static constexpr bool datedByTarget = true;
    static constexpr bool spansToDueDate = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitCalendarRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(
        kind, [&](auto family) { return visit(CalendarKindRules<decltype(family)::kind> {}); });
}
