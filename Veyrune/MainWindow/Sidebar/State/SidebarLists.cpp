#include "SidebarLists.h"

#include "EventCard.h"
#include "GoalCard.h"
#include "HabitCard.h"
#include "MergedRows.h"
#include "OdysseyCard.h"
#include "ReminderCard.h"
#include "StoreListSource.h"
#include "StoreListTerms.h"
#include "TaskCard.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Lists/EventLists.h"
#include "Veyrune/MainWindow/Lists/FilterNarrowing.h"
#include "Veyrune/MainWindow/Lists/GoalListSections.h"
#include "Veyrune/MainWindow/Lists/HabitLists.h"
#include "Veyrune/MainWindow/Lists/OdysseyLists.h"
#include "Veyrune/MainWindow/Lists/TaskLists.h"
#include "Veyrune/MainWindow/State/MainWindowQueries.h"
#include "Veyrune/MainWindow/State/MainWindowSettings.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/StoreReader.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QTimer>

#include <algorithm>
#include <type_traits>

using namespace StoreListTerms;

namespace {

template <typename Item>
QList<CombinedItem> wrapped(const QList<Item*>& items)
{
    QList<CombinedItem> rows;
    rows.reserve(items.size());
    for (Item* item : items)
        rows.append(CombinedItem(item));
    return rows;
}

SidebarSection section(
    const QString& key, const QString& header, SortBinding sort, QList<CombinedItem> items, SidebarTap tap)
{
    SidebarSection made;
    made.key = key;
    made.header = header;
    made.sort = sort;
    made.items = std::move(items);
    made.tap = tap;
    return made;
}

// The shared section of a view, present only while it lists something: the list
// read whole, or its window.
template <typename Item>
void appendShared(QList<SidebarSection>& sections, const char* prefix, const QList<Item*>& shared,
    const std::shared_ptr<MergedRows>& window, SidebarTap tap,
    SortBinding sort = SortBinding::constantManual())
{
    const qsizetype count = window ? window->count() : shared.size();
    if (count == 0)
        return;
    sections.append(section(QStringLiteral("shared"),
        QString::fromLatin1(prefix) + QString::number(count) + QLatin1Char(')'), sort, wrapped(shared), tap));
    sections.last().window = window;
}

} // namespace

SidebarLists::SidebarLists(MainWindowQueries& queries, MainWindowSettings& settings, Inputs inputs,
    CurrentUser currentUser, QObject* parent)
    : QObject(parent)
    , m_queries(queries)
    , m_settings(settings)
    , m_inputs(std::move(inputs))
    , m_currentUser(std::move(currentUser))
{
    connect(&queries, &MainWindowQueries::itemsChanged, this, [this](ItemKind kind) {
        scheduleChanged();
        // An item's change moves the unread notes only through the notes it holds: while every
        // note was seen, a save of items leaves them as they were. Of the counts only which
        // notes of that kind lie on removed items may differ.
        if (m_unseenNotes) {
            m_unreadCounts[kind].onRemoved.reset();
            Q_EMIT unreadNotesChanged();
        }
    });
    connect(&queries, &MainWindowQueries::participantSettingsChanged, this, &SidebarLists::scheduleChanged);
    connect(&queries, &MainWindowQueries::notesChanged, this, [this] {
        m_unreadCounts.clear();
        Q_EMIT unreadNotesChanged();
    });
    connect(&queries, &MainWindowQueries::habitLogsChanged, this, &SidebarLists::cardsChanged);
    connect(&settings, &MainWindowSettings::changed, this, [this](const QString& key) {
        if (key.startsWith(u"profile.show"))
            scheduleChanged();
    });
}

SidebarLists::SidebarLists(MainWindowState& state, QObject* parent)
    : SidebarLists(
        state.queries(), state.settings(),
        [&state] {
            CompletedGoals& completed = state.completedGoals();
            return SidebarInputs { state.currentSidebarView(), state.lists().sortModes(),
                state.lists().filter(), completed.hidden(), completed.shownDone() };
        },
        [&auth = state.environment().backend.auth()] { return auth.currentUserId(); }, parent)
{
    // The window's sort, filter and view shape the lists alone, not the unread notes.
    connect(&state, &MainWindowState::listsChanged, this, &SidebarLists::scheduleChanged);
    connect(&state, &MainWindowState::sidebarViewChanged, this, &SidebarLists::scheduleChanged);
}

void SidebarLists::scheduleChanged()
{
    m_windowedRead.reset();
    if (m_changeScheduled)
        return;
    m_changeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_changeScheduled = false;
        Q_EMIT changed();
    });
}

void SidebarLists::refresh()
{
    scheduleChanged();
    m_unreadCounts.clear();
    Q_EMIT unreadNotesChanged();
}

GoalSortMode SidebarLists::modeFor(const SidebarInputs& inputs, ItemKind kind) const
{
    return inputs.modes.forKind(kind, inputs.view);
}

const LocalParticipantSettings* SidebarLists::participantSettings(const LocalGoal& goal)
{
    return GoalLists::participantSettingsOf(
        goal, MainWindowQueries::rows(m_queries.allParticipantSettings), m_currentUser());
}

QHash<QUuid, const LocalParticipantSettings*> SidebarLists::participantIndex()
{
    QHash<QUuid, const LocalParticipantSettings*> mine;
    if (const auto user = m_currentUser()) {
        for (const LocalParticipantSettings* settings :
            MainWindowQueries::rows(m_queries.allParticipantSettings)) {
            if (settings->userId() == *user && !mine.contains(settings->goalId()))
                mine.insert(settings->goalId(), settings);
        }
    }
    return mine;
}

KindLists SidebarLists::kindLists(const QSet<ItemKind>& needed)
{
    return kindLists(m_inputs(), needed);
}

KindLists SidebarLists::kindLists(const SidebarInputs& inputs, const QSet<ItemKind>& needed)
{
    ModelContext& context = m_queries.context();
    const ItemListFilter& filter = inputs.filter;
    KindLists lists;
    if (needed.contains(ItemKind::goal)) {
        // The user's settings rows by goal, looked up once per read rather than per comparison.
        const auto mine = participantIndex();
        const QList<LocalGoal*> goals = MainWindowQueries::rows(m_queries.goalsAll);
        lists.goals = GoalLists::sortedGoals(context, goals, filter, modeFor(inputs, ItemKind::goal),
            inputs.hiddenCompletedGoals,
            [&mine](const LocalGoal& goal) { return mine.value(goal.localId()); });
        lists.sharedGoals = GoalLists::sharedGoals(context, goals, filter);
    }
    if (needed.contains(ItemKind::task)) {
        const QList<LocalTask*> tasks = MainWindowQueries::rows(m_queries.tasksAll);
        lists.tasks = TaskLists::sortedTasks(context, tasks, filter, modeFor(inputs, ItemKind::task));
        lists.sharedTasks = TaskLists::sharedTasks(context, tasks, filter);
    }
    if (needed.contains(ItemKind::habit)) {
        const QList<LocalHabit*> habits = MainWindowQueries::rows(m_queries.habitsAll);
        lists.habits = HabitLists::filteredHabits(context, habits, filter, modeFor(inputs, ItemKind::habit));
        lists.sharedHabits = HabitLists::sharedHabits(context, habits, filter);
    }
    if (needed.contains(ItemKind::event)) {
        const QList<LocalEvent*> events = MainWindowQueries::rows(m_queries.eventsAll);
        lists.events = EventLists::sorted(context, events, filter, modeFor(inputs, ItemKind::event));
        lists.sharedEvents = EventLists::shared(context, events, filter, modeFor(inputs, ItemKind::event));
    }
    if (needed.contains(ItemKind::appointment)) {
        const QList<LocalAppointment*> appointments = MainWindowQueries::rows(m_queries.appointmentsAll);
        lists.appointments
            = EventLists::sorted(context, appointments, filter, modeFor(inputs, ItemKind::appointment));
        lists.sharedAppointments
            = EventLists::shared(context, appointments, filter, modeFor(inputs, ItemKind::appointment));
    }
    if (needed.contains(ItemKind::odyssey))
        lists.odysseys = OdysseyLists::sortedOdysseys(
            MainWindowQueries::rows(m_queries.odysseysAll), modeFor(inputs, ItemKind::odyssey));
    if (needed.contains(ItemKind::reminder))
        lists.reminders = OdysseyLists::liveReminders(MainWindowQueries::rows(m_queries.remindersAll));
    return lists;
}

QList<CombinedItem> SidebarLists::combinedItems()
{
    const SidebarInputs inputs = m_inputs();
    const QSet<ItemKind> shown = m_settings.shownKinds();
    return CombinedList::combinedItems(kindLists(inputs, shown), shown, inputs.modes.goals, Clock::now());
}

QList<CombinedItem> SidebarLists::ownList(ItemKind kind)
{
    const KindLists lists = kindLists({ kind });
    return visitFamily(kind, [&](auto family) { return wrapped(lists.own<decltype(family)>()); });
}

QList<SidebarSection> SidebarLists::goalSections(const SidebarInputs& inputs, const KindLists& lists)
{
    const GoalSortMode mode = inputs.modes.goals;
    const auto mine = participantIndex();
    const auto lookup = [&mine](const LocalGoal& goal) {
        return GoalLists::effectivePriority(goal, mine.value(goal.localId()));
    };
    const GoalListSections::Sections shaped = GoalListSections::build(mode, lists.goals, lookup);
    QList<SidebarSection> sections;
    const auto keyOf = [&](const GoalListSections::Group& group) {
        switch (shaped.layout) {
        case GoalListSections::Layout::byPriority:
        case GoalListSections::Layout::byDueDate:
            return QStringLiteral("group-") + group.title;
        case GoalListSections::Layout::myGoals:
            return QStringLiteral("own");
        case GoalListSections::Layout::completed:
            return QStringLiteral("completed");
        }
        return QString();
    };
    const bool plain = shaped.layout == GoalListSections::Layout::myGoals;
    for (const GoalListSections::Group& group : shaped.groups) {
        SidebarSection made
            = section(keyOf(group), sections.isEmpty() ? shaped.header : QString(), SortBinding::goals(),
                wrapped(group.goals), plain ? SidebarTap::closingNotes() : SidebarTap::selectOnly());
        made.groupTitle = group.title;
        made.reorderable = group.reorderable;
        if (shaped.layout == GoalListSections::Layout::completed)
            made.rows = SidebarSection::Rows::completedGoals;
        sections.append(made);
    }
    // A view without goals still shows its header.
    if (sections.isEmpty())
        sections.append(section(
            QStringLiteral("own"), shaped.header, SortBinding::goals(), {}, SidebarTap::selectOnly()));
    return sections;
}

QList<SidebarSection> SidebarLists::sections()
{
    const SidebarInputs inputs = m_inputs();
    const QSet<ItemKind> shown = m_settings.shownKinds();
    if (m_windowedRead && m_windowedRead->inputs == inputs && m_windowedRead->shown == shown
        && m_windowedRead->windowedFrom == m_windowedFrom)
        return m_windowedRead->sections;
    QList<SidebarSection> sections = readSections(inputs);
    if (std::any_of(
            sections.cbegin(), sections.cend(), [](const SidebarSection& section) { return section.window; }))
        m_windowedRead = WindowedRead { inputs, shown, m_windowedFrom, sections };
    return sections;
}

QList<SidebarSection> SidebarLists::readSections(const SidebarInputs& inputs)
{
    QList<SidebarSection> sections;
    switch (inputs.view) {
    case SidebarViewType::all: {
        std::shared_ptr<MergedRows> window = windowedAll(inputs);
        sections.append(section(QStringLiteral("all"), QStringLiteral("All"), SortBinding::goals(),
            window ? QList<CombinedItem> {} : combinedItems(), SidebarTap::exclusive()));
        sections.last().window = std::move(window);
        break;
    }
    case SidebarViewType::goals: {
        const Windows windows = windowsOf(inputs, ItemFamily<ItemKind::goal> {});
        sections = goalSections(inputs, windows.lists);
        sections.first().window = windows.own;
        appendShared(
            sections, "Shared Goals (", windows.lists.sharedGoals, windows.shared, SidebarTap::exclusive());
        break;
    }
    case SidebarViewType::tasks: {
        const Windows windows = windowsOf(inputs, ItemFamily<ItemKind::task> {});
        sections.append(section(QStringLiteral("own"), QStringLiteral("My Tasks"),
            SortBinding::own(ItemKind::task), wrapped(windows.lists.tasks), SidebarTap::closingNotes()));
        sections.last().window = windows.own;
        appendShared(sections, "Shared Tasks (", windows.lists.sharedTasks, windows.shared,
            SidebarTap::closingNotes());
        break;
    }
    case SidebarViewType::habits: {
        const Windows windows = habitWindows(inputs);
        sections.append(section(QStringLiteral("own"), QStringLiteral("My Habits"), SortBinding::goals(),
            wrapped(windows.lists.habits), SidebarTap::closingNotes()));
        sections.last().window = windows.own;
        appendShared(sections, "Shared Habits (", windows.lists.sharedHabits, windows.shared,
            SidebarTap::closingNotes());
        break;
    }
    case SidebarViewType::events: {
        const Windows windows = windowsOf(inputs, ItemFamily<ItemKind::event> {});
        sections.append(section(QStringLiteral("own"), QStringLiteral("My Events"),
            SortBinding::own(ItemKind::event), wrapped(windows.lists.events), SidebarTap::clearingOthers()));
        sections.last().window = windows.own;
        appendShared(sections, "Shared Events (", windows.lists.sharedEvents, windows.shared,
            SidebarTap::clearingOthers());
        break;
    }
    case SidebarViewType::appointments: {
        const Windows windows = windowsOf(inputs, ItemFamily<ItemKind::appointment> {});
        sections.append(section(QStringLiteral("own"), QStringLiteral("My Appointments"),
            SortBinding::own(ItemKind::appointment), wrapped(windows.lists.appointments),
            SidebarTap::clearingOthers()));
        sections.last().window = windows.own;
        // A shared appointment opens by being selected: the detail column shows what is selected,
        // so selecting is how a row leads to its screen here.
        appendShared(sections, "Shared Appointments (", windows.lists.sharedAppointments, windows.shared,
            SidebarTap::selectOnly(), SortBinding::own(ItemKind::appointment));
        if (sections.size() > 1)
            sections.last().rows = SidebarSection::Rows::titles;
        break;
    }
    case SidebarViewType::reminders: {
        std::shared_ptr<MergedRows> window = reminderWindow();
        sections.append(section(QStringLiteral("own"), QStringLiteral("Reminders"), SortBinding::goals(),
            window ? QList<CombinedItem> {} : wrapped(kindLists(inputs, { ItemKind::reminder }).reminders),
            SidebarTap::selectOnly()));
        sections.last().window = std::move(window);
        break;
    }
    case SidebarViewType::odysseys: {
        std::shared_ptr<MergedRows> window = odysseyWindow(inputs);
        sections.append(
            section(QStringLiteral("own"), QStringLiteral("My Odysseys"), SortBinding::own(ItemKind::odyssey),
                window ? QList<CombinedItem> {} : wrapped(kindLists(inputs, { ItemKind::odyssey }).odysseys),
                SidebarTap::clearingOthers()));
        sections.last().window = std::move(window);
        break;
    }
    case SidebarViewType::calendar:
        break;
    }
    return sections;
}

QList<UnreadNoteItem> SidebarLists::unreadNotes()
{
    NoteSources sources;
    const std::optional<QUuid> user = m_currentUser();
    ModelContext& context = m_queries.context();
    m_unseenNotes = false;
    forEachFamily([&](auto family) {
        using Family = decltype(family);
        if constexpr (!std::is_void_v<typename Family::Note>) {
            using Note = typename Family::Note;
            const Predicate unseen = unseenFromOthers(user);
            sources.notes<Family>() = StoreRows::where<Note>(context, unseen);
            if (sources.notes<Family>().isEmpty())
                return;
            m_unseenNotes = true;
            // Only the items those notes belong to are read: the store finds them through
            // the notes, however many items it holds.
            const EntityDescription& notes = Note::entityDescription();
            sources.items<Family>() = StoreRows::where<typename Family::Item>(context,
                Predicate::isNull(QStringLiteral("deletedAt"))
                    && Predicate::inSelect(
                        QStringLiteral("localId"), notes, notes.property(Note::ParentId).name, unseen));
        }
    });
    return UnreadNotes::unreadNotes(user, sources);
}

qsizetype SidebarLists::unreadNoteCount()
{
    const std::optional<QUuid> user = m_currentUser();
    StoreReader& reader = m_queries.context().reader();
    const Predicate unseen = unseenFromOthers(user);
    // A count that fails counts none, and is taken again at the next ask.
    const auto counted = [](const Result<int>& count) {
        return count.ok() ? std::optional<qsizetype>(*count) : std::nullopt;
    };
    qsizetype unread = 0;
    m_unseenNotes = false;
    forEachFamily([&](auto family) {
        using Family = decltype(family);
        if constexpr (!std::is_void_v<typename Family::Note>) {
            using Note = typename Family::Note;
            const EntityDescription& notes = Note::entityDescription();
            UnreadCounts& counts = m_unreadCounts[Family::kind];
            if (!counts.unseen)
                counts.unseen = counted(reader.count(notes, unseen));
            if (counts.unseen.value_or(0) == 0)
                return;
            m_unseenNotes = true;
            // Those on removed items are not shown: counted through the few removed items, not
            // by a look-up of every note's item.
            if (!counts.onRemoved)
                counts.onRemoved = counted(reader.count(notes,
                    unseen
                        && Predicate::inSelect(notes.property(Note::ParentId).name,
                            Family::Item::entityDescription(), QStringLiteral("localId"),
                            Predicate::isNotNull(QStringLiteral("deletedAt")))));
            unread += *counts.unseen - counts.onRemoved.value_or(0);
        }
    });
    return user ? unread : 0;
}

void SidebarLists::setCards(std::shared_ptr<const SidebarCards> cards)
{
    m_cards = std::move(cards);
    // Cards are drawn from the rows as they are asked for: the lists need no second build.
    Q_EMIT cardsChanged();
}

CardContent SidebarLists::cardOf(const CombinedItem& item)
{
    const QDateTime now = Clock::now();
    if (m_cards) {
        if (auto registered = m_cards->cardOf(item.kind(), *item.object(), now))
            return *std::move(registered);
    }
    if (const LocalGoal* goal = item.as<LocalGoal>())
        return GoalCard::content(*goal, participantSettings(*goal));
    if (const LocalTask* task = item.as<LocalTask>())
        return TaskCard::content(*task, now);
    if (const LocalEvent* event = item.as<LocalEvent>())
        return EventCard::content(*event, now);
    if (const LocalAppointment* appointment = item.as<LocalAppointment>())
        return EventCard::content(*appointment, now);
    if (const LocalHabit* habit = item.as<LocalHabit>())
        return HabitCard::content(*habit, habitLogs(*habit), now);
    if (const LocalReminder* reminder = item.as<LocalReminder>())
        return ReminderCard::content(*reminder);
    const OdysseyMembers members { MainWindowQueries::rows(m_queries.goalsAll),
        MainWindowQueries::rows(m_queries.tasksAll), MainWindowQueries::rows(m_queries.eventsAll),
        MainWindowQueries::rows(m_queries.appointmentsAll), MainWindowQueries::rows(m_queries.habitsAll) };
    return OdysseyCard::content(*item.as<LocalOdyssey>(), members, now);
}

QList<LocalHabitLog*> SidebarLists::habitLogs(const LocalHabit& habit)
{
    return StoreRows::where<LocalHabitLog>(
        m_queries.context(), Predicate::equal(QStringLiteral("habitId"), habit.localId()));
}

QList<SidebarViewType> SidebarLists::visibleViews() const
{
    return SidebarViewTypes::visibleViews(m_settings.shownKinds());
}
