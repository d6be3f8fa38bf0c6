#include "GoalDetailState.h"

#include "GoalOccurrences.h"
#include "GoalPartnerService.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Detail/State/ItemAppsOf.h"
#include "Veyrune/Detail/State/ItemLinksOf.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Foundation/WholeNumber.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/StoreRows.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Timers/State/CloudTimeCache.h"

#include <QPointer>

namespace {

using Goals = ItemFamily<ItemKind::goal>;

qint64 sessionSeconds(ModelContext& context, const Predicate& predicate)
{
    qint64 sum = 0;
    for (const LocalTimerSession* session : StoreRows::where<LocalTimerSession>(context, predicate))
        sum = CheckedArithmetic::saturatingAdd(sum, session->durationSeconds());
    return sum;
}

} // namespace

GoalDetailState::GoalDetailState(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QObject* parent)
    : ItemDetailState(env, ItemKind::goal, goalId,
        partsOf<Goals>(env, goalId,
            partners ? std::move(partners) : std::make_unique<GoalPartnerService>(env.sync, goalId)),
        parent)
{
    wireGoal();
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
        QPointer<GoalDetailState> self(this);
        const QDateTime changedAt = goal() ? goal()->updatedAt() : Clock::now();
        [](QPointer<GoalDetailState> self, SyncService& sync, QUuid id, std::optional<TargetDuration> target,
            QDateTime changedAt) -> QCoro::Task<void> {
            co_await sync.writeGoalTargetDuration(id, target, changedAt);
            if (self)
                self->requestSync();
        }(self, env().sync, itemId(), target, changedAt);
    };

    repeats().applied = [this](const RepeatDraft& draft) {
        UserDefaults& defaults = env().defaults;
        defaults.set(
            settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("enabled")), draft.enabled);
        defaults.set(settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("count")), draft.count);
        defaults.set(settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("per")),
            Duration::rawValue(draft.per));
    };

    steps().deleteOnServer = [this](const QUuid& stepId) {
        const auto step = context().fetchUnique<LocalStep>(stepId);
        if (step && *step)
            env().sync.softDeleteStep(**step);
    };
    apps().removeReference = [this](PersistentModel& reference) -> QCoro::Task<void> {
        co_await env().sync.deleteGoalApp(static_cast<LocalGoalAppRef*>(&reference));
    };

    header().timeWorkedSource = [this] { return timeWorked(); };

    env().notificationCenter.observe(AppNotification::RecordUnitCompletion, this,
        [this](const Notification& notification) { recordUnitCompletion(notification.userInfo); });
}

void GoalDetailState::statusCompleted()
{
    LocalGoal* current = goal();
    if (!current)
        return;
    const RepeatDraft rule = repeats().draft();
    const auto next = GoalOccurrences::next(*current, rule);
    if (!next)
        return;
    LocalGoal* made = nullptr;
    writeOwn([&] { made = GoalOccurrences::create(context(), *current, rule, *next); });
    if (!save() || !made)
        return;
    Q_EMIT nextOccurrenceCreated(made->localId());
    requestSync();
}

bool GoalDetailState::showsOpenApps()
{
    const DurationUnit unit = targetDuration().target().unit;
    const bool countsLongUnits = unit != DurationUnit::minutes && unit != DurationUnit::hours;
    return countsLongUnits && ItemDetailState::showsOpenApps();
}

void GoalDetailState::recordUnitCompletion(const QVariantMap& userInfo)
{
    const QVariant goalId = userInfo.value(QStringLiteral("goalId"));
    if (goalId.typeId() == QMetaType::QUuid && goalId.toUuid() == itemId()) {
        if (targetDuration().target().unit == DurationUnit::custom)
            Q_EMIT unitAmountRequested(targetDuration().target().customUnit);
        else
            logUnits(1);
        return;
    }
    const QVariant stepId = userInfo.value(QStringLiteral("stepId"));
    if (stepId.typeId() != QMetaType::QUuid)
        return;
    DetailItem* current = item();
    if (!current)
        return;
    for (StepRef step : current->steps()) {
        if (step.id() == stepId.toUuid()) {
            edit([&step](DetailItem&) {
                step.setCompleted(true);
                step.stamp();
            });
            return;
        }
    }
}

bool GoalDetailState::submitUnitAmount(const QString& text)
{
    const auto count = parseWholeNumber(text);
    if (!count || *count < 1) {
        Q_EMIT message(QStringLiteral("Enter a whole number of 1 or more."));
        return false;
    }
    return logUnits(*count);
}

bool GoalDetailState::logUnits(qint64 count)
{
    LocalGoal* current = goal();
    if (!current)
        return false;
    const auto seconds = TargetDuration::seconds(current->targetDurationUnit(), count, Clock::now());
    if (!seconds) {
        Q_EMIT message(QStringLiteral("That amount is too large to record."));
        return false;
    }
    env().timers.logCompletedSession(*current, *seconds);
    return true;
}

std::optional<HeaderState::TimeWorked> GoalDetailState::timeWorked()
{
    LocalGoal* current = goal();
    if (!current)
        return std::nullopt;
    const std::optional<QString> unit = current->targetDurationUnit();
    if (unit != u"minutes" && unit != u"hours")
        return std::nullopt;
    const QUuid id = itemId();
    const Predicate finished
        = Predicate::equal(QStringLiteral("goalId"), id) && Predicate::isNotNull(QStringLiteral("endedAt"));
    const QDateTime startOfToday = LocalCalendar::startOfDay(Clock::now().toLocalTime().date());
    const QDateTime startOfTomorrow = LocalCalendar::addDays(startOfToday, 1);
    const Predicate today = finished && Predicate::greaterOrEqual(QStringLiteral("startedAt"), startOfToday)
        && Predicate::less(
            QStringLiteral("startedAt"), startOfTomorrow.isValid() ? startOfTomorrow : Clock::now());

    const qint64 live = env().timers.liveGoalSeconds(id);
    // The cloud's sums lag a session this device has just finished until the
    // push and the cache's next refresh; the local sums never count more than
    // the cloud's once it holds them, so the larger one is right in both cases.
    const qint64 todayBase
        = std::max(env().timeCache.todaySeconds(id).value_or(0), sessionSeconds(context(), today));
    const qint64 totalBase
        = std::max(env().timeCache.totalSeconds(id).value_or(0), sessionSeconds(context(), finished));
    return HeaderState::TimeWorked { CheckedArithmetic::saturatingAdd(todayBase, live),
        CheckedArithmetic::saturatingAdd(totalBase, live) };
}

QString GoalDetailState::settingsKey(const QUuid& goalId, const QString& group, const QString& name)
{
    return QStringLiteral("goal.") + uuidText(goalId) + group + name;
}
