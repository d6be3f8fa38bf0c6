#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <utility>

class LocalGoal;
class StoreWrite;
class MainWindowState;
class UnreadNoteItem;

// What the sidebar writes to the store besides the window's own creation and
// deletion: an unread note marked seen, due-date ranks after a drag, and the
// completion of a past event or appointment. Each goes through the one
// write path; a failed save is shown in the window's toast and undone.
class SidebarActions : public QObject
{
    Q_OBJECT

public:
    explicit SidebarActions(MainWindowState& state, QObject* parent = nullptr);

    // Marks the note seen and saves (then syncs); selects its item and opens its
    // notes, clearing the other kinds' selections (a reminder's stays).
    void openUnreadNote(const UnreadNoteItem& note);

    // A drag inside one due-date group of the goals view; saves and syncs.
    void moveGoalsWithinDueDateGroup(
        const QList<LocalGoal*>& group, const QList<qsizetype>& from, qsizetype to);

    // Past events and appointments whose rows came on screen: done, and the
    // next occurrence of each repeating one, in one save. Runs on a later turn
    // of the event loop and finds the items again by id.
    void completeIfOverdue(const QList<std::pair<ItemKind, QUuid>>& items);

Q_SIGNALS:
    // The row came on screen past its target: the item is done now, and
    // `successor` (when not null) its next occurrence.
    void completedOverdue(ItemKind kind, const QUuid& id, const QUuid& successor);

private:
    StoreWrite writer() const;

    MainWindowState& m_state;
};
