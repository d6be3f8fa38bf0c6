#include "SelectedItemToolbarModel.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"

#include "LaunchResources.h"
#include "ResourceLauncher.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/MainWindow/Lists/ItemStatus.h"
#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/MainWindow/State/TargetSeconds.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemRole.h"
#include "Veyrune/Platform/Backend/BackendClient.h"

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
    , m_notifications(state.environment().notices)
    , m_launcher(launcher)
{
    connect(&state, &MainWindowState::selectionChanged, this, &SelectedItemToolbarModel::changed);
    connect(&state.notes(), &NotesRequests::changed, this, &SelectedItemToolbarModel::changed);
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
        m_state.pressedCompletions().isPressed(kind, itemId) ? "orange" : "green");
}

template <typename Family>
QList<ToolbarAction> SelectedItemToolbarModel::targetActions(const typename Family::Item& item, qint64 unread)
{
    QList<ToolbarAction> actions { notes(unread), action(Action::files, "folder.fill") };
    const auto unit = item.targetDurationUnit();
    if (TargetSeconds::timesByClock(unit)) {
        actions.append(timerAction(item.localId()));
        actions.append(timeTracking());
    } else if (unit) {
        actions.append(recordCompletion(Family::kind, item.localId()));
        actions.append(timeTracking());
    }
    return actions;
}

template <typename Family>
ToolbarAction SelectedItemToolbarModel::deletion()
{
    ToolbarAction remove = action(Action::remove, "trash", "", "red");
    remove.help = QStringLiteral("Delete ") + Family::title.toString();
    return remove;
}

template <>
QList<ToolbarAction> SelectedItemToolbarModel::actionsOf<ItemFamily<ItemKind::goal>>(const LocalGoal& goal)
{
    using Family = ItemFamily<ItemKind::goal>;
    QList<ToolbarAction> actions = targetActions<Family>(goal, unreadGoalNoteCount(goal.localId()));
    if (ItemStatus::isDone(goal.status()))
        actions.append(action(Action::restore, "arrow.uturn.backward.circle", "Restore Goal", "orange"));
    else
        actions.append(deletion<Family>());
    return actions;
}

template <>
QList<ToolbarAction> SelectedItemToolbarModel::actionsOf<ItemFamily<ItemKind::task>>(const LocalTask& task)
{
    using Family = ItemFamily<ItemKind::task>;
    QList<ToolbarAction> actions = targetActions<Family>(task, unreadTaskNoteCount(task.localId()));
    actions.append(deletion<Family>());
    return actions;
}

template <>
QList<ToolbarAction> SelectedItemToolbarModel::actionsOf<ItemFamily<ItemKind::habit>>(const LocalHabit& habit)
{
    QList<ToolbarAction> actions { notes(0, "View notes") };
    if (TargetSeconds::timesByClock(habit.targetUnit()))
        actions.append(timerAction(habit.localId()));
    actions.append(timeTracking());
    actions.append(deletion<ItemFamily<ItemKind::habit>>());
    return actions;
}

// An event's or appointment's: cancelling it, for its owner and editors, and launching what it names.
template <typename Family>
QList<ToolbarAction> SelectedItemToolbarModel::actionsOf(const typename Family::Item& item)
{
    static_assert(Family::dated, "the other kinds' toolbars are their own");
    QList<ToolbarAction> actions { notes(unreadDatedNoteCount<Family>(item.localId())),
        action(Action::files, "folder.fill") };
    if (!item.isShared() || ItemRoles::of(item) == ItemRole::editor) {
        const QString title = Family::title.toString();
        ToolbarAction cancel = action(Action::cancel, "xmark.circle", "", "red");
        cancel.title = QStringLiteral("Cancel ") + title;
        cancel.help = QStringLiteral("Cancel this %1 and notify all attendees").arg(title.toLower());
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

ToolbarContent SelectedItemToolbarModel::content()
{
    ToolbarContent content;
    if (m_state.notes().anyOpen()) {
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
    content.actions = visitFamily(*content.group, [&](auto family) {
        using Family = decltype(family);
        QList<ToolbarAction> actions;
        if constexpr (MainWindowKindRules<Family::kind>::actsFromToolbar) {
            if (const auto* item = MainWindowQueries::listed(m_queries.all<Family>(), content.itemId))
                actions = actionsOf<Family>(*item);
        }
        return actions;
    });
    return content;
}

qint64 SelectedItemToolbarModel::unreadGoalNoteCount(const QUuid& goalId)
{
    const std::optional<QUuid> user = m_state.environment().backend.auth().currentUserId();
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

// A deleted event or appointment has no badge.
template <typename Family>
qint64 SelectedItemToolbarModel::unreadDatedNoteCount(const QUuid& itemId)
{
    using Note = typename Family::Note;
    const auto item = storedItem<typename Family::Item>(m_queries.context(), itemId);
    if (item && *item && (*item)->deletedAt())
        return 0;
    return countNotes<Note>(
        MainWindowQueries::rows(m_queries.notes<Family>()), itemId, unseenWithAuthor<Note>);
}

qint64 SelectedItemToolbarModel::unreadEventNoteCount(const QUuid& eventId)
{
    return unreadDatedNoteCount<ItemFamily<ItemKind::event>>(eventId);
}

qint64 SelectedItemToolbarModel::unreadAppointmentNoteCount(const QUuid& appointmentId)
{
    return unreadDatedNoteCount<ItemFamily<ItemKind::appointment>>(appointmentId);
}

void SelectedItemToolbarModel::closeNotes()
{
    m_state.notes().closeAll();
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
        m_state.notes().open(group, id);
        break;
    case Action::files:
        m_state.itemScreen().openFiles(group, id);
        Q_EMIT filesRequested(group, id);
        break;
    case Action::timer:
        toggleTimer(group, id);
        break;
    case Action::timeTracking:
        m_state.itemScreen().openTimeTracking(group, id);
        break;
    case Action::recordCompletion:
        // The detail screen open beside the sidebar records the unit; the
        // button stays pressed until the selection moves.
        m_state.pressedCompletions().press(group, id);
        Q_EMIT m_notifications.unitCompleted(ItemRef { group, id });
        break;
    case Action::remove:
        m_state.deletions().requestDelete(group, id);
        break;
    case Action::restore:
        m_state.deletions().requestRestore(id);
        break;
    case Action::cancel:
    case Action::launch:
        visitFamily(group, [&](auto family) {
            using Family = decltype(family);
            if constexpr (Family::dated)
                actOnDated<Family>(kind, id);
        });
        break;
    }
}

template <typename Family>
void SelectedItemToolbarModel::actOnDated(ToolbarAction::Kind kind, const QUuid& id)
{
    if (kind == Action::cancel) {
        Q_EMIT m_notifications.cancelRequested(ItemRef { Family::kind, id });
        return;
    }
    if (const auto* item = MainWindowQueries::listed(m_queries.all<Family>(), id))
        m_launcher.launch(LaunchResources::of(*item),
            m_state.environment().backend.auth().currentUserId().value_or(QUuid()));
}

void SelectedItemToolbarModel::toggleTimer(ItemKind kind, const QUuid& id)
{
    // Only one work timer runs: a press while any runs stops it, and starts
    // nothing in the same press.
    if (m_timers.isRunning()) {
        m_timers.stopTimer();
        return;
    }
    visitFamily(kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (!std::is_void_v<typename Family::TimerSession>) {
            if (const auto* item = MainWindowQueries::listed(m_queries.all<Family>(), id))
                startTimer(*item);
        }
    });
}

void SelectedItemToolbarModel::startTimer(const LocalGoal& goal)
{
    m_timers.startGoalTimer(goal, m_state.ownSettings().timerTargetSeconds(goal));
}

void SelectedItemToolbarModel::startTimer(const LocalTask& task)
{
    m_timers.startTaskTimer(task, TargetSeconds::forTask(task));
}

void SelectedItemToolbarModel::startTimer(const LocalHabit& habit)
{
    m_timers.startHabitTimer(habit, TargetSeconds::forHabit(habit));
}
