#pragma once

#include "SidebarLists.h"
#include "ToolbarContent.h"

#include <QObject>

class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalTask;
class NotificationCenter;
class ResourceLauncher;
class SidebarQueries;
class SidebarState;
class TimerControl;

// The main window's toolbar for the selected item: which group of actions it
// shows and what each action does. Notes, completion, deletion and restore
// are requests the main window and the detail screens answer; the timer, the
// launch and the cancellation request act here.
class SelectedItemToolbarModel : public QObject
{
    Q_OBJECT

public:
    SelectedItemToolbarModel(SidebarState& state, SidebarQueries& queries, TimerControl& timers,
        NotificationCenter& notifications, ResourceLauncher& launcher, SidebarLists::CurrentUser currentUser,
        QObject* parent = nullptr);

    ToolbarContent content();
    void trigger(ToolbarAction::Kind action);
    void closeNotes();

    // Unread notes on the badges: a goal counts notes by others only; a task,
    // event or appointment every unseen note with an author; a deleted
    // event or appointment none.
    qint64 unreadGoalNoteCount(const QUuid& goalId);
    qint64 unreadTaskNoteCount(const QUuid& taskId);
    qint64 unreadEventNoteCount(const QUuid& eventId);
    qint64 unreadAppointmentNoteCount(const QUuid& appointmentId);

Q_SIGNALS:
    // Something the toolbar shows may have changed.
    void changed();
    void filesRequested(ItemKind kind, const QUuid& id);
    void timeTrackingRequested(ItemKind kind, const QUuid& id);
    // The main window asks "Delete goal?" (task, habit) and deletes on yes.
    void deleteRequested(ItemKind kind, const QUuid& id);
    // The main window asks "Restore completed goal?" and restores on yes.
    void restoreRequested(const QUuid& goalId);

private:
    QList<ToolbarAction> goalActions(const LocalGoal& goal);
    QList<ToolbarAction> taskActions(const LocalTask& task);
    QList<ToolbarAction> habitActions(const LocalHabit& habit);
    template <typename Item>
    QList<ToolbarAction> eventActions(
        const Item& item, qint64 unread, const char* cancelTitle, const char* cancelHelp);
    ToolbarAction timerAction(const QUuid& itemId) const;
    ToolbarAction recordCompletion(ItemKind kind, const QUuid& itemId) const;
    void toggleTimer(ItemKind kind, const QUuid& id);

    SidebarState& m_state;
    SidebarQueries& m_queries;
    TimerControl& m_timers;
    NotificationCenter& m_notifications;
    ResourceLauncher& m_launcher;
    SidebarLists::CurrentUser m_currentUser;
};
