#pragma once

#include "SidebarTap.h"

#include "Veyrune/MainWindow/Lists/CombinedItem.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

class MergedRows;

// The sort state a section header shows and writes.
struct SortBinding
{
    enum class Target {
        goals, // the goals' mode, also the All view's, the habits' and the reminders'
        ownMode, // `kind`'s own mode
        constantManual, // shows Manual and changes nothing
    };

    Target target = Target::goals;
    ItemKind kind = ItemKind::goal;

    static SortBinding goals() { return {}; }
    static SortBinding own(ItemKind kind) { return { Target::ownMode, kind }; }
    static SortBinding constantManual() { return { Target::constantManual, ItemKind::goal }; }

    friend bool operator==(const SortBinding&, const SortBinding&) = default;
};

Q_DECLARE_METATYPE(SortBinding)

// One section of the sidebar's list for the view it shows: an optional header
// row (title, sort menu, filter button), an optional group title (a priority,
// a day, "No Date"), then one row per item.
struct SidebarSection
{
    enum class Rows {
        cards, // the kind's card rows
        completedGoals, // goal cards offering "Undo Completion"
        titles, // the item's title alone, opening its detail screen
    };

    // Stays the same while the section keeps its place ("own", "shared",
    // "priority-5", "day-2026-03-05", "no-date", …), so its rows are updated
    // rather than rebuilt.
    QString key;
    QString header;
    SortBinding sort;
    QString groupTitle;
    QList<CombinedItem> items;
    // Set for a list too long to hold: its rows are read from the store as
    // they are shown, and `items` is empty.
    std::shared_ptr<MergedRows> window;
    SidebarTap tap;
    Rows rows = Rows::cards;
    // The rows may be dragged into a new order (a due-date group).
    bool reorderable = false;

    bool hasHeader() const { return !header.isEmpty(); }
};
