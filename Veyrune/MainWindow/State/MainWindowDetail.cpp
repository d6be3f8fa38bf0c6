#include "MainWindowState.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"

#include "Veyrune/MainWindow/Lists/OdysseyLists.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ParticipantFamily.h"

#include <QTimer>

#include <type_traits>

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

template <typename Family>
bool shownWhileListed(const typename Family::Item& item, GoalSortMode mode)
{
    if constexpr (MainWindowKindRules<Family::kind>::shownOnlyWhileListed)
        return OdysseyLists::isListed(item, mode);
    else
        return true;
}

template <typename Family>
DetailScreen screenOf(typename Family::Item& item, const OwnParticipantSettings& ownSettings)
{
    if constexpr (std::is_void_v<typename Family::Participant>) {
        return DetailScreen(DetailScreen::Type::detail, Family::kind, &item);
    } else {
        using Own = typename Family::Participant::Item;
        DetailScreen screen = sharedOrOwn(Family::kind, item, const_cast<Own*>(ownSettings.of(item)));
        if constexpr (MainWindowKindRules<Family::kind>::doneIsPutAway)
            screen.disabled = screen.type != DetailScreen::Type::loadingSettings && GoalLists::isDone(item);
        return screen;
    }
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

    for (ItemKind kind : { ItemKind::habit, ItemKind::task, ItemKind::goal, ItemKind::event,
             ItemKind::appointment, ItemKind::odyssey, ItemKind::reminder }) {
        const std::optional<QUuid> id = selection(kind);
        PersistentModel* item = id ? m_queries.listed(kind, *id) : nullptr;
        if (!item)
            continue;
        const GoalSortMode mode = m_lists.sortModes().forKind(kind, m_sidebarView);
        const std::optional<DetailScreen> chosen
            = visitFamily(kind, [&](auto family) -> std::optional<DetailScreen> {
                  using Family = decltype(family);
                  auto& typed = static_cast<typename Family::Item&>(*item);
                  if (!shownWhileListed<Family>(typed, mode))
                      return std::nullopt;
                  return screenOf<Family>(typed, m_ownSettings);
              });
        if (!chosen)
            continue;
        // The participant's own settings are made once, after this choice, never while drawing.
        if (chosen->type == DetailScreen::Type::loadingSettings) {
            const QUuid itemId = chosen->itemId();
            QTimer::singleShot(0, this, [this, kind, itemId] { m_ownSettings.ensure(kind, itemId); });
        }
        return *chosen;
    }
    if (m_sidebarView == SidebarViewType::calendar)
        return DetailScreen(DetailScreen::Type::calendar);
    if (m_columns == ColumnVisibility::detailOnly)
        return DetailScreen(DetailScreen::Type::itemList);
    return DetailScreen(DetailScreen::Type::quote);
}
