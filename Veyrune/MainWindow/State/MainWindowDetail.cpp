#include "MainWindowState.h"

#include "Veyrune/MainWindow/Lists/OdysseyLists.h"

#include <QTimer>

// What the detail column shows: the first rule that applies decides. Notes
// come before every selection, then the time tracking or the files of a
// selected item; the selections are tried habit, task, goal, event,
// appointment, odyssey, reminder; then the calendar, the item list of a
// hidden sidebar, and the quote of the day. A selection whose item is not
// listed (not stored, deleted, not pulled yet) lets the next rule decide.

namespace {

template <typename Shared>
DetailScreen sharedOrOwn(ItemKind kind, Shared& item, PersistentModel* settings)
{
    if (!item.isShared() || !item.partnerRole())
        return DetailScreen(DetailScreen::Type::detail, kind, &item);
    if (settings)
        return DetailScreen(DetailScreen::Type::participantDetail, kind, &item, settings);
    return DetailScreen(DetailScreen::Type::loadingSettings, kind, &item);
}

} // namespace

DetailScreen MainWindowState::detailScreen()
{
    for (ItemKind kind : { ItemKind::goal, ItemKind::habit, ItemKind::task, ItemKind::event,
             ItemKind::appointment, ItemKind::odyssey }) {
        if (const auto id = m_notes.of(kind)) {
            if (PersistentModel* item = m_queries.stored(kind, *id))
                return DetailScreen(DetailScreen::Type::notes, kind, item);
        }
    }

    if (const auto& screen = m_itemScreen.request(); screen && selection(screen->kind) == screen->id) {
        if (PersistentModel* item = m_queries.listed(screen->kind, screen->id))
            return DetailScreen(screen->screen, screen->kind, item);
    }

    DetailScreen chosen;
    bool found = false;
    for (ItemKind kind : { ItemKind::habit, ItemKind::task, ItemKind::goal, ItemKind::event,
             ItemKind::appointment, ItemKind::odyssey, ItemKind::reminder }) {
        const std::optional<QUuid> id = selection(kind);
        PersistentModel* item = id ? m_queries.listed(kind, *id) : nullptr;
        if (!item)
            continue;
        if (kind == ItemKind::odyssey
            && !OdysseyLists::isListed(*static_cast<LocalOdyssey*>(item),
                m_lists.sortModes().forKind(ItemKind::odyssey, m_sidebarView)))
            continue;
        if (kind == ItemKind::habit) {
            auto& habit = *static_cast<LocalHabit*>(item);
            chosen = sharedOrOwn(
                kind, habit, const_cast<LocalParticipantHabitSettings*>(m_ownSettings.of(habit)));
        } else if (kind == ItemKind::goal) {
            auto& goal = *static_cast<LocalGoal*>(item);
            chosen = sharedOrOwn(kind, goal, const_cast<LocalParticipantSettings*>(m_ownSettings.of(goal)));
            chosen.disabled = chosen.type != DetailScreen::Type::loadingSettings && GoalLists::isDone(goal);
        } else {
            chosen = DetailScreen(DetailScreen::Type::detail, kind, item);
        }
        found = true;
        break;
    }
    if (found) {
        // The participant's own settings are made once, after this choice, never while drawing.
        if (chosen.type == DetailScreen::Type::loadingSettings) {
            const ItemKind kind = *chosen.kind;
            const QUuid itemId = chosen.itemId();
            QTimer::singleShot(0, this, [this, kind, itemId] { m_ownSettings.ensure(kind, itemId); });
        }
        return chosen;
    }
    if (m_sidebarView == SidebarViewType::calendar)
        return DetailScreen(DetailScreen::Type::calendar);
    if (m_columns == ColumnVisibility::detailOnly)
        return DetailScreen(DetailScreen::Type::itemList);
    return DetailScreen(DetailScreen::Type::quote);
}
