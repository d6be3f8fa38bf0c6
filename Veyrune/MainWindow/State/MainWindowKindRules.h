#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the main window and its sidebar treat each kind of item: how they list,
// select, create and act on one. Only the main window's folders read these;
// the kind's models are its ItemFamily.
//
// - filteredByLinks: its list honours the category and tag filter (not
//   odysseys or reminders).
// - selectedApart: its selection stands beside the others' instead of
//   excluding them (reminders).
// - actsFromToolbar: the window's toolbar acts on a selected one (notes,
//   files, timers, deleting); an odyssey's and a reminder's screens hold
//   their own actions.
// - alwaysCreatable: a new one can be made from the creation menu even while
//   its list is hidden (odysseys).
// - shownOnlyWhileListed: a selected one is shown only while its list, as
//   sorted now, holds it (odysseys).
// - doneIsPutAway: once done it is put away until restored: the lists leave
//   it out a few seconds later and its screen is read-only (goals).
// - keepsRank: its list keeps the user's order, so a new one is ranked at
//   its end (not reminders).
// - createdIntoOwnList: a new one is shown in its kind's own list, which the
//   sidebar turns to (reminders, odysseys).
// - clearsOthersOnlyWhenListed: choosing one clears the other selections only
//   when the window lists an item of that id (goals).
// - hasFiles: its notes' attachments are listed as its files, so the toolbar
//   opens them (not a habit's, whose notes carry none, or a reminder's).
// - datedByStart: its one date is its start, where the others are due by a
//   target date (habits).
template <ItemKind K>
struct MainWindowKindRules;

template <>
struct MainWindowKindRules<ItemKind::goal>
{
    static constexpr bool filteredByLinks = true;
    static constexpr bool selectedApart = false;
    static constexpr bool actsFromToolbar = true;
    static constexpr bool alwaysCreatable = false;
    static constexpr bool shownOnlyWhileListed = false;
    static constexpr bool doneIsPutAway = true;
    static constexpr bool keepsRank = true;
    static constexpr bool createdIntoOwnList = false;
    static constexpr bool clearsOthersOnlyWhenListed = true;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
};

template <>
struct MainWindowKindRules<ItemKind::task>
{
    static constexpr bool filteredByLinks = true;
    static constexpr bool selectedApart = false;
    static constexpr bool actsFromToolbar = true;
    static constexpr bool alwaysCreatable = false;
    static constexpr bool shownOnlyWhileListed = false;
    static constexpr bool doneIsPutAway = false;
    static constexpr bool keepsRank = true;
    static constexpr bool createdIntoOwnList = false;
    static constexpr bool clearsOthersOnlyWhenListed = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
};

template <>
struct MainWindowKindRules<ItemKind::habit>
{
    static constexpr bool filteredByLinks = true;
    static constexpr bool selectedApart = false;
    static constexpr bool actsFromToolbar = true;
    static constexpr bool alwaysCreatable = false;
    static constexpr bool shownOnlyWhileListed = false;
    static constexpr bool doneIsPutAway = false;
    static constexpr bool keepsRank = true;
    static constexpr bool createdIntoOwnList = false;
    static constexpr bool clearsOthersOnlyWhenListed = false;
    static constexpr bool hasFiles = false;
    static constexpr bool datedByStart = true;
};

template <>
struct MainWindowKindRules<ItemKind::event>
{
    static constexpr bool filteredByLinks = true;
    static constexpr bool selectedApart = false;
    static constexpr bool actsFromToolbar = true;
    static constexpr bool alwaysCreatable = false;
    static constexpr bool shownOnlyWhileListed = false;
    static constexpr bool doneIsPutAway = false;
    static constexpr bool keepsRank = true;
    static constexpr bool createdIntoOwnList = false;
    static constexpr bool clearsOthersOnlyWhenListed = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
};

template <>
struct MainWindowKindRules<ItemKind::appointment>
{
    static constexpr bool filteredByLinks = true;
    static constexpr bool selectedApart = false;
    static constexpr bool actsFromToolbar = true;
    static constexpr bool alwaysCreatable = false;
    static constexpr bool shownOnlyWhileListed = false;
    static constexpr bool doneIsPutAway = false;
    static constexpr bool keepsRank = true;
    static constexpr bool createdIntoOwnList = false;
    static constexpr bool clearsOthersOnlyWhenListed = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
};

template <>
struct MainWindowKindRules<ItemKind::odyssey>
{
    static constexpr bool filteredByLinks = false;
    static constexpr bool selectedApart = false;
    static constexpr bool actsFromToolbar = false;
    static constexpr bool alwaysCreatable = true;
    static constexpr bool shownOnlyWhileListed = true;
    static constexpr bool doneIsPutAway = false;
    static constexpr bool keepsRank = true;
    static constexpr bool createdIntoOwnList = true;
    static constexpr bool clearsOthersOnlyWhenListed = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
};

template <>
struct MainWindowKindRules<ItemKind::reminder>
{
    static constexpr bool filteredByLinks = false;
    static constexpr bool selectedApart = true;
    static constexpr bool actsFromToolbar = false;
    static constexpr bool alwaysCreatable = false;
    static constexpr bool shownOnlyWhileListed = false;
    static constexpr bool doneIsPutAway = false;
    static constexpr bool keepsRank = false;
    static constexpr bool createdIntoOwnList = true;
    static constexpr bool clearsOthersOnlyWhenListed = false;
    static constexpr bool hasFiles = false;
    static constexpr bool datedByStart = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitMainWindowRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(
        kind, [&](auto family) { return visit(MainWindowKindRules<decltype(family)::kind> {}); });
}
