#include "ParticipantGoalState.h"

#include "ParticipantParts.h"
#include "PersonalSettings.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/State/AppLinksState.h"
#include "Veyrune/Detail/State/PartnerServiceOf.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Sync/SyncService.h"

namespace {

using Participants = ParticipantFamily<ItemKind::goal>;
using Face = ParticipantItemOf<Participants>;

} // namespace

ParticipantGoalState::ParticipantGoalState(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QObject* parent)
    : ItemDetailState(env, ItemKind::goal, goalId,
        participantPartsOf<Participants>(env, goalId,
            partners ? std::move(partners)
                     : std::make_unique<PartnerServiceOf<ItemFamily<ItemKind::goal>>>(
                         env, goalId, PartnerWords::participantGoal())),
        parent)
{
    timeOfDay().keepDates();
    // The participant's own dates are two choices of their own: a start is the
    // day picked, and it never moves their target date.
    dates().startAtStartHour = false;
    dates().startMovesTarget = false;
    // An app taken off the shared goal goes on the server first, as on the owner's screen.
    if (AppLinksState* links = apps())
        links->removeReference = [this](PersistentModel& reference) -> QCoro::Task<void> {
            co_await this->env().sync.appReferences().deleteGoalApp(
                static_cast<LocalGoalAppRef*>(&reference));
        };
    // A category list too small to be whole is mended as on the owner's
    // screen: opening the category menu asks for a sync from the start
    // (ItemDetailState), not the screen's first display, which would start a
    // whole read for a participant who never looks at the categories.
    if (auto* face = dynamic_cast<Face*>(item())) {
        bool copied = false;
        writeOwn([&] { copied = PersonalSettings::backfill(face->own(), face->shared()); });
        if (copied)
            edit([](DetailItem&) {});
    }
    load();
}

ParticipantGoalState::~ParticipantGoalState() = default;

LocalParticipantSettings* ParticipantGoalState::own()
{
    auto* face = dynamic_cast<Face*>(item());
    return face ? &face->own() : nullptr;
}

QString ParticipantGoalState::openAppsLabel() const
{
    return QStringLiteral("Open App");
}

std::optional<QString> ParticipantGoalState::repeatMode()
{
    LocalParticipantSettings* record = own();
    return record ? PersonalSettings::repeatMode(*record, env().defaults) : std::nullopt;
}

void ParticipantGoalState::setRepeatMode(const QString& mode)
{
    if (mode != u"every" && mode != u"timesPer")
        return;
    env().defaults.set(PersonalSettings::repeatModeKey(itemId()), mode);
    edit([&mode](DetailItem& item) {
        RecurrenceFields rule = item.repeatRule();
        rule.mode = mode;
        item.setRepeatRule(rule);
    });
}

void ParticipantGoalState::statusCompleted()
{
    advanceToOccurrence();
}

void ParticipantGoalState::advanceToOccurrence()
{
    DetailItem* current = item();
    const RepeatRule rule = repeats().draft();
    if (!current || !rule.enabled || rule.count < 1)
        return;
    const ItemTimes times = current->times();
    const QDateTime base = times.startDate.value_or(times.targetDate.value_or(Clock::now()));
    // "3 times a week": the same date for the first three completions, then the next week.
    QDateTime nextDate = ItemOccurrences::shifted(base, rule);
    qint64 nextIndex = 0;
    if (repeatMode() == u"timesPer") {
        const qint64 index = current->occurrenceIndex().value_or(0) + 1;
        nextDate = index < rule.count ? base : Duration::shifted(base, 1, rule.per);
        if (!nextDate.isValid())
            nextDate = base;
        nextIndex = index < rule.count ? index : 0;
    }
    edit([&](DetailItem& item) {
        RecurrenceFields stored = item.repeatRule();
        if (stored.enabled != true)
            stored.enabled = true;
        if (!stored.count)
            stored.count = rule.count;
        if (!stored.per)
            stored.per = Duration::rawValue(rule.per);
        item.setRepeatRule(stored);
        // Named after the shared goal, as every series is named after its first
        // occurrence: each of the participant's devices that advances it first
        // names it alike, where a fresh random id would make two series.
        if (!item.seriesId())
            item.setSeriesId(item.id());
        item.setTargetDate(nextDate);
        item.setOccurrenceIndex(nextIndex);
    });
    // The cards show the new date at once; a draft kept from before would write the old one back.
    dates().load();
    if (notifications())
        notifications()->refresh();
}
