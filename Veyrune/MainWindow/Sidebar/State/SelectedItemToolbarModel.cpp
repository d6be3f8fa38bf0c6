#include "SelectedItemToolbarModel.h"

#include "LaunchResources.h"
#include "ResourceLauncher.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/MainWindow/Lists/ItemStatus.h"
#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/MainWindow/State/TargetSeconds.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"

namespace {

using Action = ToolbarAction::Kind;

ToolbarAction action(Action kind, const char* symbol, const char* help = "", const char* tint = "")
{
    ToolbarAction made;
    made.kind = kind;
    made.symbol = QString::fromLatin1(symbol);
    made.help = QString::fromLatin1(help);
    made.tint = QString::fromLatin1(tint);
    return made;
}

ToolbarAction notes(qint64 unread, const char* help = "")
{
    ToolbarAction made = action(Action::notes, "note.text", help);
    made.badge = unread;
    return made;
}

ToolbarAction timeTracking()
{
    return action(Action::timeTracking, "chart.line.uptrend.xyaxis", "Time Tracking");
}

// The notes of one item that count on its badge.
template <typename Note>
qint64 countNotes(
    const QList<Note*>& notes, const QUuid& itemId, const std::function<bool(const Note&)>& counts)
{
    qint64 count = 0;
    for (const Note* note : notes) {
        if (NoteTraits<Note>::itemOf(*note) == itemId && counts(*note))
            ++count;
    }
    return count;
}

template <typename Note>
bool unseenWithAuthor(const Note& note)
{
    return !note.deletedAt() && !note.lastSeenAt() && note.authorUserId();
}

// A task, event or appointment as the store holds it now; an item the store
// has not, or whose fetch fails, has no badge.
template <typename Item>
std::optional<Item*> storedItem(ModelContext& context, const QUuid& id)
{
    const auto found = context.fetchUnique<Item>(id);
    if (!found)
        return std::nullopt;
    return *found;
}

} // namespace

SelectedItemToolbarModel::SelectedItemToolbarModel(
    MainWindowState& state, ResourceLauncher& launcher, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_queries(state.queries())
    , m_timers(state.environment().timers)
    , m_notifications(state.environment().notificationCenter)
    , m_launcher(launcher)
{
    connect(&state, &MainWindowState::selectionChanged, this, &SelectedItemToolbarModel::changed);
    connect(&state, &MainWindowState::notesRequestChanged, this, &SelectedItemToolbarModel::changed);
    connect(&state, &MainWindowState::toolbarNeedsRebuild, this, &SelectedItemToolbarModel::changed);
    connect(&state, &MainWindowState::sidebarViewChanged, this, &SelectedItemToolbarModel::changed);
    connect(&state.calendarFilters(), &CalendarFilters::screenWidthChanged, this,
        &SelectedItemToolbarModel::changed);
    connect(&m_queries, &MainWindowQueries::itemsChanged, this, &SelectedItemToolbarModel::changed);
    connect(&m_queries, &MainWindowQueries::notesChanged, this, &SelectedItemToolbarModel::changed);
    connect(&m_timers, &TimerControl::changed, this, &SelectedItemToolbarModel::changed);
}

std::optional<ItemKind> SelectedItemToolbarModel::selectedGroup() const
{
    for (ItemKind kind : { ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment }) {
        if (m_state.selection(kind))
            return kind;
    }
    if (m_state.selection(ItemKind::goal))
        return ItemKind::goal;
    return std::nullopt;
}

CalendarFilters& SelectedItemToolbarModel::calendarFilters() const
{
    return m_state.calendarFilters();
}

ToolbarContent SelectedItemToolbarModel::content()
{
    ToolbarContent content;
    if (m_state.showsNotes()) {
        content.showsCloseNotes = true;
        return content;
    }
    content.showsMenu = !m_state.selection(ItemKind::odyssey);
    content.showsViewModePicker = m_state.currentSidebarView() == SidebarViewType::calendar;
    content.foldsViewModePicker
        = content.showsViewModePicker && m_state.calendarFilters().foldsViewModePicker();
    content.group = selectedGroup();
    if (!content.group)
        return content;
    content.itemId = *m_state.selection(*content.group);
    const QUuid& id = content.itemId;
    switch (*content.group) {
    case ItemKind::task:
        if (LocalTask* task = MainWindowQueries::listed(m_queries.tasksAll, id))
            content.actions = taskActions(*task);
        break;
    case ItemKind::habit:
        if (LocalHabit* habit = MainWindowQueries::listed(m_queries.habitsAll, id))
            content.actions = habitActions(*habit);
        break;
    case ItemKind::event:
        if (LocalEvent* event = MainWindowQueries::listed(m_queries.eventsAll, id))
            content.actions = eventActions(*event, unreadEventNoteCount(id), "Cancel Event",
                "Cancel this event and notify all attendees");
        break;
    case ItemKind::appointment:
        if (LocalAppointment* appointment = MainWindowQueries::listed(m_queries.appointmentsAll, id))
            content.actions = eventActions(*appointment, unreadAppointmentNoteCount(id), "Cancel Appointment",
                "Cancel this appointment and notify all attendees");
        break;
    case ItemKind::goal:
        if (LocalGoal* goal = MainWindowQueries::listed(m_queries.goalsAll, id))
            content.actions = goalActions(*goal);
        break;
    case ItemKind::odyssey:
    case ItemKind::reminder:
        break;
    }
    return content;
}

ToolbarAction SelectedItemToolbarModel::timerAction(const QUuid& itemId) const
{
    const bool running = m_timers.isRunning();
    ToolbarAction timer = running ? action(Action::timer, "stop.circle.fill", "Stop Timer", "red")
                                  : action(Action::timer, "play.circle.fill", "Start Timer", "green");
    if (running && m_timers.timedItemId() == itemId)
        timer.timeText = m_timers.formattedWorkTime();
    return timer;
}

ToolbarAction SelectedItemToolbarModel::recordCompletion(ItemKind kind, const QUuid& itemId) const
{
    return action(Action::recordCompletion, "checkmark.circle.fill", "Record completion",
        m_state.isRecentlyClicked(kind, itemId) ? "orange" : "green");
}

QList<ToolbarAction> SelectedItemToolbarModel::goalActions(const LocalGoal& goal)
{
    QList<ToolbarAction> actions { notes(unreadGoalNoteCount(goal.localId())),
        action(Action::files, "folder.fill") };
    const auto unit = goal.targetDurationUnit();
    if (TargetSeconds::timesByClock(unit)) {
        actions.append(timerAction(goal.localId()));
        actions.append(timeTracking());
    } else if (unit) {
        actions.append(recordCompletion(ItemKind::goal, goal.localId()));
        actions.append(timeTracking());
    }
    if (ItemStatus::isDone(goal.status()))
        actions.append(action(Action::restore, "arrow.uturn.backward.circle", "Restore Goal", "orange"));
    else
        actions.append(action(Action::remove, "trash", "Delete Goal", "red"));
    return actions;
}

QList<ToolbarAction> SelectedItemToolbarModel::taskActions(const LocalTask& task)
{
    QList<ToolbarAction> actions { notes(unreadTaskNoteCount(task.localId())),
        action(Action::files, "folder.fill") };
    const auto unit = task.targetDurationUnit();
    if (TargetSeconds::timesByClock(unit)) {
        actions.append(timerAction(task.localId()));
        actions.append(timeTracking());
    } else if (unit) {
        actions.append(recordCompletion(ItemKind::task, task.localId()));
        actions.append(timeTracking());
    }
    actions.append(action(Action::remove, "trash", "Delete Task", "red"));
    return actions;
}

QList<ToolbarAction> SelectedItemToolbarModel::habitActions(const LocalHabit& habit)
{
    QList<ToolbarAction> actions { notes(0, "View notes") };
    if (TargetSeconds::timesByClock(habit.targetUnit()))
        actions.append(timerAction(habit.localId()));
    actions.append(timeTracking());
    actions.append(action(Action::remove, "trash", "Delete Habit", "red"));
    return actions;
}

template <typename Item>
QList<ToolbarAction> SelectedItemToolbarModel::eventActions(
    const Item& item, qint64 unread, const char* cancelTitle, const char* cancelHelp)
{
    QList<ToolbarAction> actions { notes(unread), action(Action::files, "folder.fill") };
    if (!item.isShared() || item.partnerRole() == QStringLiteral("editor")) {
        ToolbarAction cancel = action(Action::cancel, "xmark.circle", cancelHelp, "red");
        cancel.title = QString::fromLatin1(cancelTitle);
        actions.append(cancel);
    }
    if (LaunchResources::of(item).any()) {
        ToolbarAction launch = action(
            Action::launch, "play.fill", "Launch all configured resources (location, apps, shortcuts)");
        launch.title = QStringLiteral("Launch");
        actions.append(launch);
    }
    return actions;
}

qint64 SelectedItemToolbarModel::unreadGoalNoteCount(const QUuid& goalId)
{
    const std::optional<QUuid> user = m_state.currentUserId();
    return countNotes<LocalNote>(MainWindowQueries::rows(m_queries.allNotes), goalId,
        [&user](const LocalNote& note) { return UnreadNotes::isUnseenFromOthers(note, user); });
}

qint64 SelectedItemToolbarModel::unreadTaskNoteCount(const QUuid& taskId)
{
    const auto task = storedItem<LocalTask>(m_queries.context(), taskId);
    if (!task || !*task)
        return 0;
    return countNotes<LocalTaskNote>(
        MainWindowQueries::rows(m_queries.allTaskNotes), taskId, unseenWithAuthor<LocalTaskNote>);
}

qint64 SelectedItemToolbarModel::unreadEventNoteCount(const QUuid& eventId)
{
    const auto event = storedItem<LocalEvent>(m_queries.context(), eventId);
    if (event && *event && (*event)->deletedAt())
        return 0;
    return countNotes<LocalEventNote>(
        MainWindowQueries::rows(m_queries.allEventNotes), eventId, unseenWithAuthor<LocalEventNote>);
}

qint64 SelectedItemToolbarModel::unreadAppointmentNoteCount(const QUuid& appointmentId)
{
    const auto appointment = storedItem<LocalAppointment>(m_queries.context(), appointmentId);
    if (appointment && *appointment && (*appointment)->deletedAt())
        return 0;
    return countNotes<LocalAppointmentNote>(MainWindowQueries::rows(m_queries.allAppointmentNotes),
        appointmentId, unseenWithAuthor<LocalAppointmentNote>);
}

void SelectedItemToolbarModel::closeNotes()
{
    m_state.closeNotes();
}

void SelectedItemToolbarModel::trigger(ToolbarAction::Kind kind)
{
    const ToolbarContent current = content();
    if (!current.group || current.actions.isEmpty())
        return;
    const ItemKind group = *current.group;
    const QUuid id = current.itemId;
    switch (kind) {
    case Action::notes:
        m_state.setNotesRequest(group, id);
        break;
    case Action::files:
        m_state.openFiles(group, id);
        Q_EMIT filesRequested(group, id);
        break;
    case Action::timer:
        toggleTimer(group, id);
        break;
    case Action::timeTracking:
        m_state.openTimeTracking(group, id);
        break;
    case Action::recordCompletion:
        // The detail screen open beside the sidebar records the unit; the
        // button stays pressed until the selection moves.
        m_state.markRecentlyClicked(group, id);
        m_notifications.post(AppNotification::RecordUnitCompletion, {},
            { { group == ItemKind::task ? QStringLiteral("taskId") : QStringLiteral("goalId"),
                QVariant::fromValue(id) } });
        break;
    case Action::remove:
        m_state.deletions().requestDelete(group, id);
        break;
    case Action::restore:
        m_state.deletions().requestRestore(id);
        break;
    case Action::cancel: {
        const bool event = group == ItemKind::event;
        m_notifications.post(
            event ? QStringLiteral("CancelEventRequested") : QStringLiteral("CancelAppointmentRequested"), {},
            { { event ? QStringLiteral("eventId") : QStringLiteral("appointmentId"),
                QVariant::fromValue(id) } });
        break;
    }
    case Action::launch: {
        const QUuid user = m_state.currentUserId().value_or(QUuid());
        if (LocalEvent* event
            = group == ItemKind::event ? MainWindowQueries::listed(m_queries.eventsAll, id) : nullptr)
            m_launcher.launch(LaunchResources::of(*event), user);
        else if (LocalAppointment* appointment = MainWindowQueries::listed(m_queries.appointmentsAll, id))
            m_launcher.launch(LaunchResources::of(*appointment), user);
        break;
    }
    }
}

void SelectedItemToolbarModel::toggleTimer(ItemKind kind, const QUuid& id)
{
    // Only one work timer runs: a press while any runs stops it, and starts
    // nothing in the same press.
    if (m_timers.isRunning()) {
        m_timers.stopTimer();
        return;
    }
    if (kind == ItemKind::goal) {
        if (LocalGoal* goal = MainWindowQueries::listed(m_queries.goalsAll, id))
            m_timers.startGoalTimer(*goal, m_state.timerTargetSeconds(*goal));
    } else if (kind == ItemKind::task) {
        if (LocalTask* task = MainWindowQueries::listed(m_queries.tasksAll, id))
            m_timers.startTaskTimer(*task, TargetSeconds::forTask(*task));
    } else if (kind == ItemKind::habit) {
        if (LocalHabit* habit = MainWindowQueries::listed(m_queries.habitsAll, id))
            m_timers.startHabitTimer(*habit, TargetSeconds::forHabit(*habit));
    }
}
