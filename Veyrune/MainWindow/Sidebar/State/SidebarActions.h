#pragma once

#include "NewItemDraft.h"

#include "Veyrune/MainWindow/Lists/ItemKind.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>

class LocalGoal;
class ModelContext;
class SidebarLists;
class SidebarState;
class UnreadNoteItem;

// What the sidebar writes to the store: new items from the new-item sheets,
// an unread note marked seen, due-date ranks after a drag, the completion of
// a past event or appointment, and a completed goal reopened. Saves that
// fail leave the changes in the context for the next save.
class SidebarActions : public QObject
{
    Q_OBJECT

public:
    // `syncInBackground` starts one sync without waiting for it.
    SidebarActions(ModelContext& context, SidebarState& state, SidebarLists& lists,
        std::function<void()> syncInBackground, QObject* parent = nullptr);

    // Makes the kind's item from the draft (a goal, task, event, appointment
    // or habit), ranks it one past the largest rank of the kind's sort mode
    // among the items its list shows, stores it pending, selects it, empties
    // the draft's texts and start, and syncs. The title and description lose
    // spaces and tabs at both ends; a title left empty creates nothing, except
    // for goals, whose sheet cannot be sent empty. Answers the new id.
    QUuid create(ItemKind kind, NewItemDraft& draft);

    // Marks the note seen, saves and syncs; selects its item and opens its
    // notes, clearing the other kinds' selections (a reminder's stays).
    void openUnreadNote(const UnreadNoteItem& note);

    // A drag inside one due-date group of the goals view; saves, no sync.
    void moveGoalsWithinDueDateGroup(
        const QList<LocalGoal*>& group, const QList<qsizetype>& from, qsizetype to);

    // A past event or appointment whose row came on screen: done, and the
    // next occurrence of a repeating one. Runs on a later turn of the event
    // loop and finds the item again by id.
    void completeIfOverdue(ItemKind kind, const QUuid& id);

    // The last step of the main window's restore of a completed goal: "todo"
    // again, pending, and listed again; saved.
    void restoreCompletedGoal(LocalGoal& goal);

Q_SIGNALS:
    // The row came on screen past its target: the item is done now, and
    // `successor` (when not null) its next occurrence.
    void completedOverdue(ItemKind kind, const QUuid& id, const QUuid& successor);

private:
    ModelContext& m_context;
    SidebarState& m_state;
    SidebarLists& m_lists;
    std::function<void()> m_syncInBackground;
};
