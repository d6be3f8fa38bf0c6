#include "GoalDetailState.h"

#include "Veyrune/Detail/State/PartnerServiceOf.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/State/ItemAppsOf.h"
#include "Veyrune/Detail/State/ItemLinksOf.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

namespace {

using Goals = ItemFamily<ItemKind::goal>;

} // namespace

GoalDetailState::GoalDetailState(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QObject* parent)
    : ItemDetailState(env, ItemKind::goal, goalId,
        partsOf<Goals>(env, goalId,
            partners ? std::move(partners)
                     : std::make_unique<PartnerServiceOf<ItemFamily<ItemKind::goal>>>(env, goalId)),
        parent)
{
    wireGoal();
    // Every card's state and the partners are read as the screen opens, whichever cards are
    // shown: hiding one card (the priority card, say) never leaves the others blank.
    load();
}

GoalDetailState::~GoalDetailState() = default;

LocalGoal* GoalDetailState::goal()
{
    auto* face = dynamic_cast<DetailItemOf<LocalGoal>*>(item());
    return face ? &face->item() : nullptr;
}

void GoalDetailState::wireGoal()
{
    targetDuration().written = [this](const std::optional<TargetDuration>& target) {
        if (!target) {
            for (const char* name : { "value", "unit", "per" })
                env().defaults.remove(
                    settingsKey(itemId(), QStringLiteral(".duration."), QString::fromLatin1(name)));
        }
        // The goal row's target columns go at once; a failure leaves them to the goal's own upload.
        const QDateTime changedAt = goal() ? goal()->updatedAt() : Clock::now();
        [](SyncService& sync, QUuid id, std::optional<TargetDuration> target,
            QDateTime changedAt) -> QCoro::Task<void> {
            co_await sync.appReferences().writeGoalTargetDuration(id, target, changedAt);
        }(env().sync, itemId(), target, changedAt);
    };

    repeats().applied = [this](const RepeatRule& draft) {
        UserDefaults& defaults = env().defaults;
        defaults.set(
            settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("enabled")), draft.enabled);
        defaults.set(settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("count")), draft.count);
        defaults.set(settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("per")),
            Duration::rawValue(draft.per));
    };

    // A step made here and never sent is not on the server: nothing to tell.
    steps().deleteOnServer = [this](const QUuid& stepId) {
        const auto step = context().fetchUnique<LocalStep>(stepId);
        if (step && *step && SyncService::serverMayHold(**step))
            env().sync.goals().softDeleteStep((*step)->localId());
    };
    apps().removeReference = [this](PersistentModel& reference) -> QCoro::Task<void> {
        co_await env().sync.appReferences().deleteGoalApp(static_cast<LocalGoalAppRef*>(&reference));
    };
}

QString GoalDetailState::settingsKey(const QUuid& goalId, const QString& group, const QString& name)
{
    return QStringLiteral("goal.") + uuidText(goalId) + group + name;
}
