#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the notes and files of each kind of item are shown and logged. Only the
// notes' folders read these; the kind's models are its ItemFamily.
//
// - notesCarryQuickLogs: a note may be a quick log, whose badges its row
//   shows apart from its words (habits).
// - plainNoteRows: its notes show their words only, without attachments
//   (odysseys).
// - ownFileSymbols: its files grid knows fewer previewed types, and sound
//   files, and shows an outlined page for the rest (odysseys).
// - notesLogTag: the tag its notes' failures carry in the log (tasks; empty:
//   they are not logged).
// - composerEdge: how strongly its thread's composer edges its inner panel,
//   as a share of the words' colour over the panel (odysseys a shade fainter).
template <ItemKind K>
struct NotesKindRules;

template <>
struct NotesKindRules<ItemKind::goal>
{
    static constexpr bool notesCarryQuickLogs = false;
    static constexpr bool plainNoteRows = false;
    static constexpr bool ownFileSymbols = false;
    static constexpr double composerEdge = 0.14;
    static constexpr QStringView notesLogTag = u"";
};

template <>
struct NotesKindRules<ItemKind::task>
{
    static constexpr bool notesCarryQuickLogs = false;
    static constexpr bool plainNoteRows = false;
    static constexpr bool ownFileSymbols = false;
    static constexpr double composerEdge = 0.14;
    static constexpr QStringView notesLogTag = u"[TaskNotesView]";
};

template <>
struct NotesKindRules<ItemKind::habit>
{
    static constexpr bool notesCarryQuickLogs = true;
    static constexpr bool plainNoteRows = false;
    static constexpr bool ownFileSymbols = false;
    static constexpr double composerEdge = 0.14;
    static constexpr QStringView notesLogTag = u"";
};

template <>
struct NotesKindRules<ItemKind::event>
{
    static constexpr bool notesCarryQuickLogs = false;
    static constexpr bool plainNoteRows = false;
    static constexpr bool ownFileSymbols = false;
    static constexpr double composerEdge = 0.14;
    static constexpr QStringView notesLogTag = u"";
};

template <>
struct NotesKindRules<ItemKind::appointment>
{
    static constexpr bool notesCarryQuickLogs = false;
    static constexpr bool plainNoteRows = false;
    static constexpr bool ownFileSymbols = false;
    static constexpr double composerEdge = 0.14;
    static constexpr QStringView notesLogTag = u"";
};

template <>
struct NotesKindRules<ItemKind::odyssey>
{
    static constexpr bool notesCarryQuickLogs = false;
    static constexpr bool plainNoteRows = true;
    static constexpr bool ownFileSymbols = true;
    static constexpr double composerEdge = 0.12;
    static constexpr QStringView notesLogTag = u"";
};

template <>
struct NotesKindRules<ItemKind::reminder>
{
    static constexpr bool notesCarryQuickLogs = false;
    static constexpr bool plainNoteRows = false;
    static constexpr bool ownFileSymbols = false;
    static constexpr double composerEdge = 0.14;
    static constexpr QStringView notesLogTag = u"";
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitNotesRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(kind, [&](auto family) { return visit(NotesKindRules<decltype(family)::kind> {}); });
}
