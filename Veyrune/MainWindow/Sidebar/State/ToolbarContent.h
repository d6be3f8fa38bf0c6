#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One action of the main window's toolbar for the selected item.
struct ToolbarAction
{
    enum class Kind { notes, files, timer, timeTracking, recordCompletion, remove, restore, cancel, launch };

    Kind kind = Kind::notes;
    QString symbol;
    // The label beside the symbol; empty for a symbol alone.
    QString title;
    QString help;
    // A colour name for the symbol ("red", "green", "orange"); empty for the usual colour.
    QString tint;
    // Unread notes on the notes button; 0 shows no badge.
    qint64 badge = 0;
    // The running timer's work time, when it times this item.
    QString timeText;

    friend bool operator==(const ToolbarAction&, const ToolbarAction&) = default;
};

// What the toolbar shows for the current selection: the selected item's
// group of actions, the settings menu, or only "Close Notes" while a notes
// view is open.
struct ToolbarContent
{
    // The kind whose group shows (task, habit, event, appointment or goal,
    // the first selected in that order), even when its item is gone.
    std::optional<ItemKind> group;
    QUuid itemId;
    // Empty when the selected item is not stored.
    QList<ToolbarAction> actions;
    bool showsMenu = false;
    bool showsCloseNotes = false;
    // The calendar's view-mode picker, centred in the row while the calendar shows.
    bool showsViewModePicker = false;
    // A narrow calendar gets the picker as a menu instead.
    bool foldsViewModePicker = false;

    friend bool operator==(const ToolbarContent&, const ToolbarContent&) = default;
};
