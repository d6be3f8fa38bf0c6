#pragma once

#include "ToolbarContent.h"

#include "Veyrune/Models/ItemKind.h"

#include <QObject>
#include <QUuid>

#include <optional>

class LocalGoal;
class LocalHabit;
class LocalTask;
class CalendarFilters;
class MainWindowQueries;
class AppNotices;
class TimerControl;
class MainWindowState;
class ResourceLauncher;

// The main window's toolbar for the selected item: which group of actions it
// shows and what each action does. Notes, time tracking, deletion and restore
// go to the window's state; completion and cancellation are requests the detail screens
// answer; the timer and the launch act here.
class SelectedItemToolbarModel : public QObject
{
    Q_OBJECT

public:
    SelectedItemToolbarModel(MainWindowState& state, ResourceLauncher& launcher, QObject* parent = nullptr);

    ToolbarContent content();
    void trigger(ToolbarAction::Kind action);
    void closeNotes();
    // The calendar's view mode lives with its filters in the window's state.
    CalendarFilters& calendarFilters() const;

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

private:
    // The selected item's group of actions.
    template <typename Family>
    QList<ToolbarAction> actionsOf(const typename Family::Item& item);
    // A goal's or task's first actions, up to its timer or recorded completion.
    template <typename Family>
    QList<ToolbarAction> targetActions(const typename Family::Item& item, qint64 unread);
    template <typename Family>
    static ToolbarAction deletion();
    template <typename Family>
    qint64 unreadDatedNoteCount(const QUuid& itemId);
    ToolbarAction timerAction(const QUuid& itemId) const;
    ToolbarAction recordCompletion(ItemKind kind, const QUuid& itemId) const;
    void toggleTimer(ItemKind kind, const QUuid& id);
    void startTimer(const LocalGoal& goal);
    void startTimer(const LocalTask& task);
    void startTimer(const LocalHabit& habit);
    // Cancelling or launching the selected event or appointment.
    template <typename Family>
    void actOnDated(ToolbarAction::Kind kind, const QUuid& id);

    std::optional<ItemKind> selectedGroup() const;

    MainWindowState& m_state;
    MainWindowQueries& m_queries;
    TimerControl& m_timers;
    AppNotices& m_notifications;
    ResourceLauncher& m_launcher;
};
