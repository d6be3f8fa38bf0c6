#include "EntryText.h"
#include "MainWindowState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Lists/EventLists.h"
#include "Veyrune/MainWindow/Lists/HabitLists.h"
#include "Veyrune/MainWindow/Lists/TaskLists.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>

// The creation sheets: what a save creates from the values typed into them.
// A new item goes to the end of the order its list shows now (the items the
// category and tag filters let through), is stored pending (the next sync
// uploads it), and becomes the selection.

namespace {

constexpr QStringView Tag = u"[ContentView]";

std::optional<QString> descriptionOf(const QString& typed)
{
    const QString text = EntryText::trimmed(typed);
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// One more than the largest rank the listed items carry (0 when none has
// one); a rank already at the largest integer stays there.
template <typename Item, typename Rank>
qint64 nextRank(const QList<Item*>& listed, Rank rankOf)
{
    qint64 largest = 0;
    for (const Item* item : listed)
        largest = std::max(largest, rankOf(*item).value_or(0));
    return CheckedArithmetic::saturatingAdd(largest, qint64(1));
}

// Ranks the new item at the end of the list's order under the mode; the
// alphabetical and completed orders keep no rank.
template <typename Item>
void rankAtEnd(Item& item, const QList<Item*>& listed, GoalSortMode mode)
{
    switch (mode) {
    case GoalSortMode::manual:
        item.setManualRank(nextRank(listed, [](const Item& i) { return i.manualRank(); }));
        break;
    case GoalSortMode::priority:
        item.setPriorityRank(nextRank(listed, [](const Item& i) { return i.priorityRank(); }));
        break;
    case GoalSortMode::dueDate:
        if constexpr (std::is_same_v<Item, LocalHabit>)
            item.setPriorityRank(nextRank(listed, [](const Item& i) { return i.priorityRank(); }));
        else
            item.setDueDateRank(nextRank(listed, [](const Item& i) { return i.dueDateRank(); }));
        break;
    case GoalSortMode::alphabetical:
    case GoalSortMode::completed:
        break;
    }
}

} // namespace

void MainWindowState::saveSheet()
{
    if (!m_sheet)
        return;
    const ItemKind kind = *m_sheet;
    const QString title = EntryText::trimmed(m_entry.title);
    bool created = !title.isEmpty();
    switch (kind) {
    case ItemKind::goal:
        if (created)
            addNewGoal();
        break;
    case ItemKind::task:
        if (created)
            addNewTask(title);
        break;
    case ItemKind::habit:
        if (created)
            addNewHabit(title);
        break;
    case ItemKind::event:
        if (created)
            addNewEvent(title);
        break;
    case ItemKind::appointment:
        if (created)
            addNewAppointment(title);
        break;
    case ItemKind::odyssey:
        if (created)
            addNewOdyssey();
        // Odysseys wait for the next sync.
        created = false;
        break;
    case ItemKind::reminder:
        if (created)
            addNewReminder(
                title, EntryText::trimmed(m_entry.desc), EntryText::trimmed(m_entry.reminder.location));
        break;
    }
    if (created)
        requestSync();
    m_sheet.reset();
    Q_EMIT sheetChanged();
}

void MainWindowState::cancelSheet()
{
    if (m_sheet == ItemKind::appointment) {
        m_entry.title.clear();
        m_entry.desc.clear();
        m_entry.startDate.reset();
        m_entry.endDate.reset();
    }
    m_sheet.reset();
    Q_EMIT sheetChanged();
}

void MainWindowState::clearEntry()
{
    m_entry.title.clear();
    m_entry.desc.clear();
    m_entry.startDate.reset();
}

template <typename Item>
Item* MainWindowState::insertCreated(std::unique_ptr<Item> item, ItemKind kind)
{
    item->setUpdatedAt(Clock::now());
    item->setPending(true);
    Item* inserted = m_env.modelContext.insert(std::move(item));
    // Left unsaved, the item stays pending in the context and the next save stores it.
    if (const Result<void> saved = m_env.modelContext.save(); !saved)
        Log::line(
            Tag, Log::Marker::Failed, QStringLiteral("Error saving new item: ") + saved.error().message);
    select(kind, inserted->localId());
    clearEntry();
    return inserted;
}

void MainWindowState::addNewGoal()
{
    auto goal = std::make_unique<LocalGoal>(
        QUuid::createUuid(), EntryText::trimmed(m_entry.title), descriptionOf(m_entry.desc));
    rankAtEnd(*goal,
        GoalLists::sortedGoals(m_env.modelContext, MainWindowQueries::rows(m_queries.goalsAll), m_filter,
            m_sortMode, m_hiddenCompleted, {}),
        m_sortMode);
    insertCreated(std::move(goal), ItemKind::goal);
}

void MainWindowState::addNewTask(const QString& title)
{
    auto task = std::make_unique<LocalTask>(QUuid::createUuid(), title, descriptionOf(m_entry.desc));
    rankAtEnd(*task,
        TaskLists::sortedTasks(m_env.modelContext, MainWindowQueries::rows(m_queries.tasksAll), m_filter,
            sortModes().forKind(ItemKind::task, m_sidebarView), hiddenCompletedTasks),
        taskSortMode);
    insertCreated(std::move(task), ItemKind::task);
}

void MainWindowState::addNewHabit(const QString& title)
{
    auto habit = std::make_unique<LocalHabit>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), m_entry.habitType);
    habit->setStartDate(Clock::now());
    rankAtEnd(*habit,
        HabitLists::filteredHabits(
            m_env.modelContext, MainWindowQueries::rows(m_queries.habitsAll), m_filter, m_sortMode),
        m_sortMode);
    insertCreated(std::move(habit), ItemKind::habit);
    m_entry.habitType = HabitType::positive;
}

void MainWindowState::addNewEvent(const QString& title)
{
    auto event = std::make_unique<LocalEvent>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), std::nullopt, std::nullopt);
    event->setStartDate(Clock::now());
    rankAtEnd(*event,
        EventLists::sorted(m_env.modelContext, MainWindowQueries::rows(m_queries.eventsAll), m_filter,
            sortModes().forKind(ItemKind::event, m_sidebarView)),
        eventSortMode);
    insertCreated(std::move(event), ItemKind::event);
}

void MainWindowState::addNewAppointment(const QString& title)
{
    auto appointment = std::make_unique<LocalAppointment>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), std::nullopt, std::nullopt);
    if (m_entry.startDate) {
        appointment->setStartDate(m_entry.startDate);
        appointment->setOriginalStartDate(m_entry.startDate);
    }
    if (m_entry.endDate)
        appointment->setTargetDate(m_entry.endDate);
    rankAtEnd(*appointment,
        EventLists::sorted(m_env.modelContext, MainWindowQueries::rows(m_queries.appointmentsAll), m_filter,
            sortModes().forKind(ItemKind::appointment, m_sidebarView)),
        appointmentSortMode);
    insertCreated(std::move(appointment), ItemKind::appointment);
}

void MainWindowState::addNewOdyssey()
{
    auto odyssey = std::make_unique<LocalOdyssey>(
        QUuid::createUuid(), EntryText::trimmed(m_entry.title), descriptionOf(m_entry.desc));
    odyssey->setUpdatedAt(Clock::now());
    odyssey->setPending(true);
    LocalOdyssey* inserted = m_env.modelContext.insert(std::move(odyssey));
    if (const Result<void> saved = m_env.modelContext.save(); !saved) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Error saving odyssey: ") + saved.error().message);
        return;
    }
    select(ItemKind::odyssey, inserted->localId());
    clearEntry();
}

void MainWindowState::addNewReminder(const QString& title, const QString& desc, const QString& location)
{
    const ReminderEntry& values = m_entry.reminder;
    auto reminder = std::make_unique<LocalReminder>(QUuid::createUuid(), title, values.date,
        desc.isEmpty() ? std::nullopt : std::optional(desc),
        location.isEmpty() ? std::nullopt : std::optional(location));
    reminder->setPriority(values.priority);
    values.repeat.stored(std::nullopt).storeInto(*reminder);
    if (values.earlyNotificationEnabled)
        reminder->setEarlyNotificationMinutes(values.earlyNotificationMinutes);
    LocalReminder* inserted = insertCreated(std::move(reminder), ItemKind::reminder);
    Log::line(Tag, Log::Marker::Done, QStringLiteral("Reminder created: ") + inserted->title());
    m_entry.reminder.location.clear();
}
