// The views' lists read from the store a window at a time: which of them the store can give
// in their order and filter, and the sources each merges.
#include "SidebarLists.h"

#include "StoreListSource.h"
#include "StoreListTerms.h"

#include "Veyrune/MainWindow/State/MainWindowQueries.h"
#include "Veyrune/MainWindow/State/MainWindowSettings.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/StoreReader.h"

using namespace StoreListTerms;

std::shared_ptr<MergedRows> SidebarLists::windowedAll(const SidebarInputs& inputs)
{
    const GoalSortMode mode = inputs.modes.goals;
    // The kinds' lists would merge by their titles' keys, which the merge does not compare.
    if (mode == GoalSortMode::alphabetical)
        return nullptr;
    const std::optional<Predicate> hiddenLeftOut = storeKept(inputs, mode, true);
    if (!hiddenLeftOut)
        return nullptr;
    const bool completed = mode == GoalSortMode::completed;
    const StoreOrder order = completed ? StoreOrder::newestFirst : StoreOrder::mixedManual;
    StoreReader& reader = m_queries.context().reader();
    const QSet<ItemKind> shown = m_settings.shownKinds();
    std::vector<MergedRows::Source> sources;
    // Each stored kind's rows the filter lets through.
    QHash<ItemKind, Predicate> allowed;
    for (const ItemKind kind :
        { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment }) {
        if (shown.contains(kind))
            allowed.insert(kind, visitFamily(kind, [&](auto family) {
                return filterKept<typename decltype(family)::Item>(inputs);
            }));
    }
    // The kind's own list, then its shared one. In the completed order the mixed list
    // keeps the done rows of both.
    const auto stored = [&](auto family, const Predicate& ownKept, const Predicate& sharedKept) {
        using Item = typename decltype(family)::Item;
        for (const bool shared : { false, true })
            sources.push_back(storeListSource(reader, Item::entityDescription(), itemKindOf<Item>,
                standaloneRows(shared) && allowed.value(itemKindOf<Item>)
                    && (completed    ? doneRows()
                            : shared ? sharedKept
                                     : ownKept),
                order));
    };
    if (shown.contains(ItemKind::goal))
        stored(ItemFamily<ItemKind::goal> {}, *hiddenLeftOut, Predicate::all());
    if (shown.contains(ItemKind::task))
        stored(ItemFamily<ItemKind::task> {}, Predicate::all(), Predicate::all());
    if (shown.contains(ItemKind::habit)) {
        // An archived habit is never done: in the completed order only shared habits can show.
        const EntityDescription& habits = LocalHabit::entityDescription();
        const Predicate habitsAllowed = allowed.value(ItemKind::habit);
        if (!completed)
            sources.push_back(storeListSource(reader, habits, ItemKind::habit,
                standaloneRows(false) && habitsAllowed && activeHabits(), order));
        sources.push_back(storeListSource(reader, habits, ItemKind::habit,
            standaloneRows(true) && habitsAllowed && (completed ? doneHabits() : Predicate::all()), order));
    }
    // The mixed list never counts an event as done.
    if (shown.contains(ItemKind::event) && !completed)
        stored(ItemFamily<ItemKind::event> {}, openRows(), openRows());
    if (shown.contains(ItemKind::appointment))
        stored(ItemFamily<ItemKind::appointment> {}, openRows(), openRows());
    // The mixed list keeps its odysseys and reminders whatever the filter, as when read whole.
    // It never counts an odyssey as done, and lists the reminders done in any case.
    const Predicate live = Predicate::isNull(QStringLiteral("deletedAt"));
    if (shown.contains(ItemKind::odyssey) && !completed)
        sources.push_back(
            storeListSource(reader, LocalOdyssey::entityDescription(), ItemKind::odyssey, live, order));
    if (shown.contains(ItemKind::reminder))
        sources.push_back(storeListSource(reader, LocalReminder::entityDescription(), ItemKind::reminder,
            live && (completed ? doneRows() : Predicate::all()), order));
    auto merged = mergedFrom(std::move(sources));
    if (merged->count() < m_windowedFrom)
        return nullptr;
    return merged;
}

std::shared_ptr<MergedRows> SidebarLists::mergedFrom(std::vector<MergedRows::Source> sources) const
{
    return std::make_shared<MergedRows>(std::move(sources), m_blockRows);
}

template <typename Family>
SidebarLists::Windows SidebarLists::windowsOf(const SidebarInputs& inputs, Family)
{
    using Item = typename Family::Item;
    using Rules = StoreListRules<Item>;
    constexpr ItemKind kind = itemKindOf<Item>;
    const GoalSortMode mode = modeFor(inputs, kind);
    StoreReader& reader = m_queries.context().reader();
    std::optional<Predicate> kept = storeKept(inputs, mode, Rules::hidesCompleted);
    if (!kept)
        return { kindLists(inputs, { kind }), nullptr, nullptr };
    const Predicate allowed = filterKept<Item>(inputs);
    const bool completed = mode == GoalSortMode::completed;
    if (completed)
        kept = doneRows();
    else if (Rules::openOnly)
        kept = openRows();
    const EntityDescription& entity = Item::entityDescription();
    // The shared list keeps the order the store gives it, and the rows the mode keeps
    // where the kind's rules keep open rows only.
    const Predicate sharedKept = allowed && (Rules::openOnly ? *kept : Predicate::all());
    kept = allowed && *kept;
    const StoreOrder order = completed       ? StoreOrder::newestFirst
        : mode == GoalSortMode::alphabetical ? StoreOrder::alphabetical
                                             : StoreOrder::ownManual;
    Windows windows { {},
        mergedFrom({ storeListSource(reader, entity, kind, standaloneRows(false) && *kept, order) }),
        mergedFrom({ storeListSource(
            reader, entity, kind, standaloneRows(true) && sharedKept, StoreOrder::newestFirst) }) };
    if (windows.own->count() + windows.shared->count() < m_windowedFrom)
        return { kindLists(inputs, { kind }), nullptr, nullptr };
    return windows;
}

SidebarLists::Windows SidebarLists::habitWindows(const SidebarInputs& inputs)
{
    StoreReader& reader = m_queries.context().reader();
    const Predicate allowed = filterKept<LocalHabit>(inputs);
    const bool completed = modeFor(inputs, ItemKind::habit) == GoalSortMode::completed;
    const EntityDescription& entity = LocalHabit::entityDescription();
    Windows windows { {},
        mergedFrom({ storeListSource(reader, entity, ItemKind::habit,
            standaloneRows(false) && allowed && (completed ? !activeHabits() : activeHabits()),
            StoreOrder::newestFirst) }),
        mergedFrom({ storeListSource(
            reader, entity, ItemKind::habit, standaloneRows(true) && allowed, StoreOrder::newestFirst) }) };
    if (windows.own->count() + windows.shared->count() < m_windowedFrom)
        return { kindLists(inputs, { ItemKind::habit }), nullptr, nullptr };
    return windows;
}

std::shared_ptr<MergedRows> SidebarLists::longEnough(std::shared_ptr<MergedRows> window) const
{
    return window->count() < m_windowedFrom ? nullptr : window;
}

// The reminders view lists every live reminder in the live query's order whatever the mode.
std::shared_ptr<MergedRows> SidebarLists::reminderWindow()
{
    return longEnough(
        mergedFrom({ storeListSource(m_queries.context().reader(), LocalReminder::entityDescription(),
            ItemKind::reminder, Predicate::isNull(QStringLiteral("deletedAt")), StoreOrder::newestFirst) }));
}

// The odysseys view, shared ones beside the own, in the own lists' manual order or
// (only those completed, by that exact status) newest change first.
std::shared_ptr<MergedRows> SidebarLists::odysseyWindow(const SidebarInputs& inputs)
{
    const GoalSortMode mode = modeFor(inputs, ItemKind::odyssey);
    // The other orders break ties by the locale's collation of the titles: read whole.
    if (mode != GoalSortMode::manual && mode != GoalSortMode::completed)
        return nullptr;
    const bool completed = mode == GoalSortMode::completed;
    const Predicate listed = Predicate::isNull(QStringLiteral("deletedAt"))
        && (completed ? Predicate::equal(QStringLiteral("status"), QStringLiteral("completed"))
                      : Predicate::all());
    return longEnough(
        mergedFrom({ storeListSource(m_queries.context().reader(), LocalOdyssey::entityDescription(),
            ItemKind::odyssey, listed, completed ? StoreOrder::newestFirst : StoreOrder::ownManual) }));
}

template SidebarLists::Windows SidebarLists::windowsOf(const SidebarInputs&, ItemFamily<ItemKind::goal>);
template SidebarLists::Windows SidebarLists::windowsOf(const SidebarInputs&, ItemFamily<ItemKind::task>);
template SidebarLists::Windows SidebarLists::windowsOf(const SidebarInputs&, ItemFamily<ItemKind::event>);
template SidebarLists::Windows SidebarLists::windowsOf(
    const SidebarInputs&, ItemFamily<ItemKind::appointment>);
