#include "Veyrune/MenuBar/State/MenuBarState.h"

#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/MenuBar/State/BlockEarlyEnd.h"
#include "Veyrune/MenuBar/State/MoveToNow.h"
#include "Veyrune/MenuBar/State/NextConstraint.h"
#include "Veyrune/MenuBar/State/StepCompletion.h"
#include "Veyrune/MenuBar/State/UnitCount.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/TargetDuration.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

const QString tag = QStringLiteral("[MenuBar]");

// The models whose saves change what the dropdown shows.
bool isShownModel(const QString& entity)
{
    static const QSet<QString> names { QStringLiteral("LocalTimeBlock"), QStringLiteral("LocalGoal"),
        QStringLiteral("LocalTask"), QStringLiteral("LocalEvent"), QStringLiteral("LocalAppointment"),
        QStringLiteral("LocalOdyssey"), QStringLiteral("LocalStep"), QStringLiteral("LocalTaskStep"),
        QStringLiteral("LocalEventStep"), QStringLiteral("LocalAppointmentStep") };
    return names.contains(entity);
}

template <typename T>
QList<T*> rows(ModelContext& context, bool liveOnly)
{
    auto fetched = liveOnly
        ? context.fetch<T>(
            { .predicate = Predicate::isNull(QStringLiteral("deletedAt")), .sortBy = {}, .fetchLimit = {} })
        : context.fetch<T>();
    return fetched.ok() ? fetched.value() : QList<T*> {};
}

template <typename Item>
QHash<QUuid, TargetedItem> targeted(ModelContext& context)
{
    QHash<QUuid, TargetedItem> index;
    for (const Item* item : rows<Item>(context, true))
        index.insert(item->localId(),
            { item->title(), item->targetDurationValue(), item->targetDurationUnit(),
                item->targetDurationCustomUnit() });
    return index;
}

template <typename Item>
QHash<QUuid, QString> titled(ModelContext& context)
{
    QHash<QUuid, QString> index;
    for (const Item* item : rows<Item>(context, true))
        index.insert(item->localId(), item->title());
    return index;
}

template <typename Step>
QHash<QUuid, StepOfItem> stepsOf(ModelContext& context, bool liveOnly)
{
    QHash<QUuid, StepOfItem> index;
    for (const Step* step : rows<Step>(context, liveOnly))
        index.insert(step->localId(), { step->title(), step->parentId() });
    return index;
}

template <typename Item>
QList<std::optional<QDateTime>> startsOf(ModelContext& context)
{
    QList<std::optional<QDateTime>> starts;
    for (const Item* item : rows<Item>(context, true))
        starts.append(item->startDate());
    return starts;
}

template <typename Item>
QList<ProductiveItem> productiveItems(ModelContext& context)
{
    QList<ProductiveItem> items;
    for (const Item* item : rows<Item>(context, true))
        items.append({ item->localId(), item->title(), item->priority(), item->startDate(),
            item->targetDate(), item->targetDurationValue(), item->targetDurationUnit(),
            !item->completedAt() && !item->deletedAt() });
    return items;
}

bool isGoalOrTask(ItemKind kind)
{
    return kind == ItemKind::goal || kind == ItemKind::task;
}

TimeBlockOwner::Kind ownerKind(ItemKind goalOrTask)
{
    return goalOrTask == ItemKind::goal ? TimeBlockOwner::Kind::goal : TimeBlockOwner::Kind::task;
}

// The goal or task a timer runs for: the item, or a step's parent.
std::optional<std::pair<ItemKind, QUuid>> timedOwner(const CurrentEntity& entity)
{
    if (!isGoalOrTask(entity.kind))
        return std::nullopt;
    if (!entity.isStep)
        return std::pair(entity.kind, entity.id);
    if (!entity.parentId)
        return std::nullopt;
    return std::pair(entity.kind, *entity.parentId);
}

Error failure(const QString& message)
{
    Log::line(tag, Log::Marker::Failed, message);
    return Error { message };
}

Result<void> saveBlockEnd(ModelContext& context)
{
    if (auto saved = context.save(); !saved)
        return failure(QStringLiteral("Error cleaning up time blocks: %1").arg(saved.error().message));
    return {};
}

// A target given in minutes or hours, as the timer announces it.
template <typename Item>
qint64 targetSeconds(const Item& item)
{
    const std::optional<qint64> value = item.targetDurationValue();
    if (!value)
        return 0;
    const QString unit = item.targetDurationUnit().value_or(QString());
    qint64 seconds = *value;
    if (unit == u"hours" && __builtin_mul_overflow(*value, qint64(3600), &seconds))
        return 0;
    if (unit == u"minutes" && __builtin_mul_overflow(*value, qint64(60), &seconds))
        return 0;
    return seconds;
}

QString capitalised(const QString& word)
{
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1).toLower();
}

} // namespace

MenuBarState::MenuBarState(
    ModelContext& context, TimerControl& timers, NotificationCenter& notifications, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_timers(timers)
    , m_notifications(notifications)
{
    connect(&context, &ModelContext::didSave, this, [this](const QSet<QString>& changed) {
        if (std::any_of(changed.cbegin(), changed.cend(), isShownModel))
            reload();
    });
    connect(&timers, &TimerControl::changed, this, &MenuBarState::changed);
}

void MenuBarState::reload()
{
    m_rows.reset();
    Q_EMIT changed();
}

const MenuBarState::Rows& MenuBarState::lookups() const
{
    if (m_rows)
        return *m_rows;
    Rows read;
    auto blocks = m_context.fetch<LocalTimeBlock>({ .predicate = {},
        .sortBy = { { QStringLiteral("startDate"), Qt::AscendingOrder } },
        .fetchLimit = {} });
    if (blocks.ok())
        for (const LocalTimeBlock* block : blocks.value())
            read.blocks.append({ block->localId(), block->entityId(), block->entityType(), block->startDate(),
                block->endDate(), block->updatedAt() });
    read.index.goals = targeted<LocalGoal>(m_context);
    read.index.tasks = targeted<LocalTask>(m_context);
    read.index.events = titled<LocalEvent>(m_context);
    read.index.appointments = titled<LocalAppointment>(m_context);
    read.index.odysseys = titled<LocalOdyssey>(m_context);
    read.index.goalSteps = stepsOf<LocalStep>(m_context, false);
    read.index.taskSteps = stepsOf<LocalTaskStep>(m_context, false);
    read.index.eventSteps = stepsOf<LocalEventStep>(m_context, true);
    read.index.appointmentSteps = stepsOf<LocalAppointmentStep>(m_context, true);
    read.eventStarts = startsOf<LocalEvent>(m_context);
    read.appointmentStarts = startsOf<LocalAppointment>(m_context);
    return m_rows.emplace(std::move(read));
}

std::optional<CurrentEntity> MenuBarState::currentEntity() const
{
    const std::optional<TimeBlockRow> block = coveringBlock(lookups().blocks, Clock::now());
    return block ? entityFromBlock(*block, lookups().index) : std::nullopt;
}

bool MenuBarState::isTimerRunningFor(const CurrentEntity& entity) const
{
    const auto owner = timedOwner(entity);
    return owner && m_timers.isRunning() && m_timers.timedItemId() == owner->second;
}

QString MenuBarState::formattedWorkTime() const
{
    return m_timers.formattedWorkTime();
}

void MenuBarState::toggleTimer(const CurrentEntity& entity)
{
    if (isTimerRunningFor(entity)) {
        Log::line(tag, Log::Marker::Nothing, QStringLiteral("Stopping timer for: %1").arg(entity.type()));
        m_timers.stopTimer();
        m_inlineConfirmation = true;
        Q_EMIT changed();
        return;
    }
    const auto owner = timedOwner(entity);
    if (!owner)
        return;
    const auto found = TimeBlockOwner::find(m_context, ownerKind(owner->first), owner->second);
    if (!found || !*found)
        return;
    if (owner->first == ItemKind::goal) {
        const auto& goal = static_cast<const LocalGoal&>(**found);
        m_timers.startGoalTimer(goal, targetSeconds(goal));
    } else {
        const auto& task = static_cast<const LocalTask&>(**found);
        m_timers.startTaskTimer(task, targetSeconds(task));
    }
}

void MenuBarState::cancelInlineConfirmation()
{
    m_inlineConfirmation = false;
    Q_EMIT changed();
}

Result<void> MenuBarState::markComplete(const CurrentEntity& entity)
{
    m_inlineConfirmation = false;
    const QDateTime now = Clock::now();
    Log::line(tag, Log::Marker::Nothing,
        QStringLiteral("Marking complete directly: %1 - %2")
            .arg(entity.type(), entity.id.toString(QUuid::WithoutBraces)));
    return endBlocksAndComplete(entity, now, [&] { return complete(entity, now); });
}

Result<void> MenuBarState::endBlocksAndComplete(
    const CurrentEntity& entity, const QDateTime& now, const std::function<Result<void>()>& completion)
{
    const Result<BlockEarlyEnd> ended = endCurrentBlockEarly(m_context, entity.id, now);
    Result<void> done = ended ? completion() : Result<void>(ended.error());
    // A completion that stores nothing of its own still owes the blocks their save.
    if (done && m_context.hasChanges())
        done = saveBlockEnd(m_context);
    if (done)
        ended->log();
    else
        m_context.rollback();
    Q_EMIT changed();
    return done;
}

Result<void> MenuBarState::complete(const CurrentEntity& entity, const QDateTime& now)
{
    if (entity.isStep)
        return completeStep(m_context, entity, now);
    if (isGoalOrTask(entity.kind) && entity.hasTimeTracking)
        return recordUnits(entity, 1, now);
    if (entity.kind == ItemKind::event || entity.kind == ItemKind::appointment) {
        // Events and appointments keep no sessions: a screen showing one takes
        // it from here, once the blocks' end is stored.
        if (auto saved = saveBlockEnd(m_context); !saved)
            return saved;
        m_notifications.post(AppNotification::RecordUnitCompletion, {},
            { { QStringLiteral("eventId"), QVariant::fromValue(entity.id) } });
        return {};
    }
    if (!isGoalOrTask(entity.kind)) {
        // An odyssey is not completed from here: its block ends now, and that is all.
        Log::line(tag, Log::Marker::Warning, QStringLiteral("Unknown entity type: %1").arg(entity.type()));
        return {};
    }
    const Result<PersistentModel*> found = goalOrTask(entity);
    if (!found)
        return found.error();
    const auto done = [&](auto& item) {
        item.setCompletedAt(now);
        item.setStatus(QStringLiteral("done"));
        item.setUpdatedAt(now);
        item.setPending(true);
    };
    if (entity.kind == ItemKind::goal)
        done(static_cast<LocalGoal&>(**found));
    else
        done(static_cast<LocalTask&>(**found));
    if (auto saved = m_context.save(); !saved) {
        m_context.rollback();
        return failure(
            QStringLiteral("Error marking %1 as complete: %2").arg(entity.type(), saved.error().message));
    }
    Log::line(tag, Log::Marker::Done,
        QStringLiteral("%1 marked as complete successfully").arg(capitalised(entity.type())));
    return {};
}

Result<void> MenuBarState::logCustomUnits(const CurrentEntity& entity, const QString& typed)
{
    const std::optional<qint64> count = parseUnitCount(typed);
    if (!count)
        return Error { QStringLiteral("Enter a whole number of 1 or more.") };
    const QDateTime now = Clock::now();
    Log::line(tag, Log::Marker::Nothing,
        QStringLiteral("Logging custom unit completion: %1 %2s for %3")
            .arg(*count)
            .arg(entity.customDurationUnit.value_or(QString()), entity.type()));
    return endBlocksAndComplete(entity, now, [&] {
        return entity.isStep ? completeStep(m_context, entity, now) : recordUnits(entity, *count, now);
    });
}

// The entity's goal or task, still in the store.
Result<PersistentModel*> MenuBarState::goalOrTask(const CurrentEntity& entity) const
{
    const auto found = TimeBlockOwner::find(m_context, ownerKind(entity.kind), entity.id);
    if (found && !*found)
        return failure(
            QStringLiteral("%1 not found with ID: %2").arg(capitalised(entity.type()), entity.id.toString()));
    return found;
}

// The one unit completion every screen records: a session as long as the units.
Result<void> MenuBarState::recordUnits(const CurrentEntity& entity, qint64 count, const QDateTime& now)
{
    const Result<PersistentModel*> found = goalOrTask(entity);
    if (!found)
        return found.error();
    const auto record = [&](auto& item) -> Result<void> {
        const auto seconds = TargetDuration::seconds(item.targetDurationUnit(), count, now);
        if (!seconds)
            return failure(QStringLiteral("That amount is too large to record."));
        return m_timers.logCompletedSession(item, *seconds);
    };
    if (entity.kind == ItemKind::goal)
        return record(static_cast<LocalGoal&>(**found));
    return record(static_cast<LocalTask&>(**found));
}

void MenuBarState::openEntityDetail(const CurrentEntity& entity, const QString& section)
{
    Q_EMIT activationRequested();
    const QString type = entity.parentType().value_or(entity.type());
    const QUuid id = entity.isStep && entity.parentId ? *entity.parentId : entity.id;
    m_notifications.post(AppNotification::OpenEntityDetail, {},
        { { QStringLiteral("entityId"), QVariant::fromValue(id) }, { QStringLiteral("entityType"), type },
            { QStringLiteral("section"), section } });
}

MenuBarState::Productive MenuBarState::makeMeProductive()
{
    const QDateTime now = Clock::now();
    const NextConstraint constraint
        = NextConstraint::find(lookups().eventStarts, lookups().appointmentStarts, now);
    Log::line(tag, Log::Marker::Nothing,
        constraint.start ? QStringLiteral("Next constraint at %1, available: %2 minutes")
                               .arg(constraint.start->toString(Qt::ISODate))
                               .arg(constraint.availableMinutes)
                         : QStringLiteral("No constraints found, checking rest of day"));
    const QList<ProductiveItem> goals = productiveItems<LocalGoal>(m_context);
    const QList<ProductiveItem> tasks = productiveItems<LocalTask>(m_context);
    const QList<ProductiveCandidate> fitting
        = ProductiveCandidates::bestFitting(goals, tasks, lookups().blocks, now, constraint.availableMinutes);
    if (!fitting.isEmpty()) {
        if (auto moved = moveToNow(m_context, fitting.first(), now); !moved)
            return { Productive::Outcome::failed, fitting.first().title, moved.error().message };
        return { Productive::Outcome::moved, fitting.first().title, {} };
    }
    const QList<ProductiveCandidate> options
        = ProductiveCandidates::collect(goals, tasks, lookups().blocks, now, [](qint64) { return true; });
    if (options.isEmpty()) {
        Log::line(tag, Log::Marker::Warning,
            QStringLiteral("No tasks or goals found (checked both with and without time blocks)"));
        return {};
    }
    m_noFitOptions = options;
    m_noFitMinutes = constraint.availableMinutes;
    return { Productive::Outcome::noFit, {}, {} };
}

std::optional<TimeBlockRow> MenuBarState::nextBlockOf(const QUuid& id, const QDateTime& now) const
{
    for (const TimeBlockRow& block : lookups().blocks)
        if (block.entityId == id && block.startDate > now)
            return block;
    return std::nullopt;
}

// An option's next start at the press: its next block's, else the item's own start.
std::optional<QDateTime> MenuBarState::nextStartOf(
    const ProductiveCandidate& option, const QDateTime& now) const
{
    if (const auto block = nextBlockOf(option.id, now))
        return block->startDate;
    const auto kind = TimeBlockOwner::kindOf(option.type);
    if (kind != TimeBlockOwner::Kind::goal && kind != TimeBlockOwner::Kind::task)
        return std::nullopt;
    const auto found = TimeBlockOwner::find(m_context, *kind, option.id);
    if (!found || !*found)
        return std::nullopt;
    if (*kind == TimeBlockOwner::Kind::goal)
        return static_cast<const LocalGoal&>(**found).startDate();
    return static_cast<const LocalTask&>(**found).startDate();
}

// The option as it stands at the press: its next block and start looked up again.
Result<void> MenuBarState::move(const ProductiveCandidate& option)
{
    const QDateTime now = Clock::now();
    ProductiveCandidate candidate = option;
    candidate.timeBlock = nextBlockOf(option.id, now);
    candidate.originalStartDate = nextStartOf(option, now);
    m_noFitOptions.clear();
    return moveToNow(m_context, candidate, now);
}

Result<void> MenuBarState::moveNextAnyway()
{
    Log::line(tag, Log::Marker::Nothing, QStringLiteral("Moving next task anyway (ignoring fit)"));
    const QDateTime now = Clock::now();
    const auto picked = ProductiveCandidates::nextToMove(
        m_noFitOptions, [&](const ProductiveCandidate& option) { return nextStartOf(option, now); });
    if (!picked)
        return failure(QStringLiteral("No tasks found in options"));
    return move(m_noFitOptions[*picked]);
}

Result<void> MenuBarState::moveHighestPriority()
{
    Log::line(tag, Log::Marker::Nothing, QStringLiteral("Moving highest priority task"));
    const auto picked = ProductiveCandidates::mostUrgent(m_noFitOptions);
    if (!picked) {
        Log::line(tag, Log::Marker::Warning, QStringLiteral("No high priority tasks found"));
        return moveNextAnyway();
    }
    return move(m_noFitOptions[*picked]);
}

QString MenuBarState::entityIcon(const CurrentEntity& entity)
{
    static const QHash<ItemKind, QString> symbols { { ItemKind::goal, QStringLiteral("trophy") },
        { ItemKind::task, QStringLiteral("checkmark.circle") },
        { ItemKind::event, QStringLiteral("party.popper") },
        { ItemKind::appointment, QStringLiteral("calendar.badge.clock") },
        { ItemKind::odyssey, QStringLiteral("map") } };
    return symbols.value(entity.kind, QStringLiteral("circle"));
}

QString MenuBarState::entityNoun(const CurrentEntity& entity)
{
    return entity.parentType().value_or(entity.type());
}

QString MenuBarState::editName(const CurrentEntity& entity)
{
    return QStringLiteral("Edit ") + capitalizedWords(entity.type());
}
