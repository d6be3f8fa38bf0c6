#include "OwnParticipantSettings.h"

#include "MainWindowQueries.h"
#include "TargetSeconds.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Lists/GoalLists.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ParticipantFamily.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <type_traits>

namespace {

bool ownMadeByBackend(ItemKind kind)
{
    return visitFamily(kind, [](auto family) {
        using Participant = typename decltype(family)::Participant;
        if constexpr (std::is_void_v<Participant>)
            return false;
        else
            return Participant::ownMadeByBackend;
    });
}

} // namespace

OwnParticipantSettings::OwnParticipantSettings(AppEnvironment& env, MainWindowQueries& queries)
    : m_env(env)
    , m_queries(queries)
{ }

const LocalParticipantSettings* OwnParticipantSettings::of(const LocalGoal& goal) const
{
    return GoalLists::participantSettingsOf(goal, MainWindowQueries::rows(m_queries.allParticipantSettings),
        m_env.backend.auth().currentUserId());
}

const LocalParticipantHabitSettings* OwnParticipantSettings::of(const LocalHabit& habit) const
{
    const std::optional<QUuid> user = m_env.backend.auth().currentUserId();
    if (!user)
        return nullptr;
    for (const LocalParticipantHabitSettings* settings :
        MainWindowQueries::rows(m_queries.allParticipantHabitSettings)) {
        if (settings->habitId() == habit.localId() && settings->userId() == *user)
            return settings;
    }
    return nullptr;
}

std::optional<qint64> OwnParticipantSettings::timerTargetSeconds(const LocalGoal& goal) const
{
    return TargetSeconds::forGoal(goal, of(goal));
}

void OwnParticipantSettings::ensure(ItemKind kind, const QUuid& itemId)
{
    if (m_ensured.contains(itemId))
        return;
    m_ensured.insert(itemId);
    const std::optional<QUuid> user = m_env.backend.auth().currentUserId();
    if (!user)
        return;
    if (ownMadeByBackend(kind)) {
        m_env.sync.participants().getOrCreate(itemId, *user);
        return;
    }
    FetchDescriptor<LocalParticipantHabitSettings> own;
    own.predicate = Predicate::equal(QStringLiteral("habitId"), itemId)
        && Predicate::equal(QStringLiteral("userId"), *user);
    own.fetchLimit = 1;
    const auto found = m_env.modelContext.fetch(own);
    if (!found || !found->isEmpty())
        return;
    m_env.modelContext.insert(LocalParticipantHabitSettings::unchosen(itemId, *user));
    saveInBackground(
        m_env.modelContext, u"[ContentView]", QStringLiteral("Your personal settings of a shared habit"));
}
