#include "SidebarActions.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/MainWindow/Lists/GoalListSections.h"
#include "Veyrune/MainWindow/Lists/SeriesRollOver.h"
#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTimer>

#include <tuple>

SidebarActions::SidebarActions(MainWindowState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{ }

void SidebarActions::openUnreadNote(const UnreadNoteItem& note)
{
    // The notes open whether or not their seen mark could be kept.
    std::ignore = writer().writeAndTell([&] { note.markSeen(Clock::now()); });
    const ItemKind kind = note.kind();
    for (ItemKind other : ItemKinds::exclusiveGroup()) {
        if (other != kind)
            m_state.select(other, std::nullopt);
    }
    m_state.select(kind, note.itemId());
    m_state.notes().open(kind, note.itemId());
}

void SidebarActions::moveGoalsWithinDueDateGroup(
    const QList<LocalGoal*>& group, const QList<qsizetype>& from, qsizetype to)
{
    std::ignore = writer().writeAndTell(
        [&] { GoalListSections::moveWithinDueDateGroup(group, from, to, Clock::now()); });
}

void SidebarActions::completeIfOverdue(const QList<std::pair<ItemKind, QUuid>>& items)
{
    QTimer::singleShot(0, this, [this, items] {
        ModelContext& context = m_state.environment().modelContext;
        std::vector<SeriesRollOver::DatedItem> found;
        QList<std::pair<ItemKind, QUuid>> foundIds;
        for (const auto& [kind, id] : items) {
            visitFamily(kind, [&](auto family) {
                using Family = decltype(family);
                if constexpr (Family::dated) {
                    if (const auto item = context.fetchUnique<typename Family::Item>(id); item && *item) {
                        found.push_back(*item);
                        foundIds.append({ kind, id });
                    }
                }
            });
        }
        if (found.empty())
            return;
        const std::vector<SeriesRollOver::Outcome> outcomes
            = SeriesRollOver::completeIfOverdue(context, found, Clock::now());
        for (qsizetype i = 0; i < foundIds.size(); ++i) {
            if (outcomes[std::size_t(i)].completed)
                Q_EMIT completedOverdue(
                    foundIds[i].first, foundIds[i].second, outcomes[std::size_t(i)].successorId);
        }
    });
}

StoreWrite SidebarActions::writer() const
{
    return StoreWrite(m_state.environment(), QStringLiteral("[Sidebar]"), AfterSave::Sync);
}
