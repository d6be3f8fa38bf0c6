#include "GoalDetailState.h"

#include "GoalOccurrences.h"
#include "GoalPartnerService.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Detail/State/DetailSections.h"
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
    : DetailState(env, ItemKind::goal, goalId, DetailState::lookupOf<LocalGoal>(ItemKind::goal), parent)
    , m_sections(env.defaults, ItemKind::goal)
    , m_header(*this)
    , m_description(*this)
    , m_status(*this)
    , m_priority(*this, DetailItem::Level::priority)
    , m_difficulty(*this, DetailItem::Level::difficulty)
    , m_dates(*this)
    , m_timeOfDay(*this)
    , m_targetDuration(*this)
    , m_repeats(*this)
    , m_reminder(*this)
    , m_categories(std::make_unique<LinkChipsState>(*this, LinkChipsState::Kind::categories,
          std::make_unique<ItemLinksOf<LocalGoalCategory, LocalCategory>>(env.modelContext, goalId)))
    , m_tags(std::make_unique<LinkChipsState>(*this, LinkChipsState::Kind::tags,
          std::make_unique<ItemLinksOf<LocalGoalTag, LocalTag>>(env.modelContext, goalId)))
    , m_partners(std::make_unique<PartnerPanel>(
          *this, partners ? std::move(partners) : std::make_unique<GoalPartnerService>(env.sync, goalId)))
    , m_steps(*this)
    , m_apps(std::make_unique<AppLinksState>(
          *this, std::make_unique<ItemAppsOf<Goals>>(env.modelContext, goalId)))
    , m_shortcut(*this)
{
    wireSections();
    load();
}

GoalDetailState::~GoalDetailState()
{
    m_description.pendingWrite().flush();
    m_targetDuration.pendingWrite().flush();
    m_repeats.pendingWrite().flush();
}

LocalGoal* GoalDetailState::goal()
{
    auto* face = dynamic_cast<DetailItemOf<LocalGoal>*>(item());
    return face ? &face->item() : nullptr;
}

void GoalDetailState::load()
{
    m_description.load();
    m_priority.load();
    m_difficulty.load();
    m_dates.load();
    m_timeOfDay.load();
    m_targetDuration.load();
    m_repeats.load();
    if (m_sections.isShown(DetailSections::Name::notifications))
        m_reminder.ensureRow();
    m_partners->load();
}

void GoalDetailState::wireSections()
{
    watch<QString>([](DetailItem& item) { return StatusChoice::normalized(item.status()); },
        [this](const QString& status) { statusChanged(status); });

    m_dates.datesMoved = [this] { m_reminder.refresh(); };
    m_timeOfDay.timesMoved = [this] { m_reminder.refresh(); };

    m_targetDuration.written = [this](const std::optional<TargetDuration>& target) {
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

    m_repeats.applied = [this](const RepeatDraft& draft) {
        UserDefaults& defaults = env().defaults;
        defaults.set(
            settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("enabled")), draft.enabled);
        defaults.set(settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("count")), draft.count);
        defaults.set(settingsKey(itemId(), QStringLiteral(".repeat."), QStringLiteral("per")),
            Duration::rawValue(draft.per));
    };

    m_steps.deleteOnServer = [this](const QUuid& stepId) {
        const auto step = context().fetchUnique<LocalStep>(stepId);
        if (step && *step)
            env().sync.softDeleteStep(**step);
    };
    m_categories->uploadNew = [this](const ItemLinks::Entry& entry) {
        auto category = context().fetchUnique<LocalCategory>(entry.id);
        if (category && *category)
            env().sync.upsertCategoryDirect(*category);
    };
    m_tags->uploadNew = [this](const ItemLinks::Entry& entry) {
        auto tag = context().fetchUnique<LocalTag>(entry.id);
        if (tag && *tag)
            env().sync.upsertTagDirect(*tag);
    };
    m_categories->deleteOnServer
        = [this](QUuid id) -> QCoro::Task<bool> { co_return bool(co_await env().sync.deleteCategory(id)); };
    m_tags->deleteOnServer
        = [this](QUuid id) -> QCoro::Task<bool> { co_return bool(co_await env().sync.deleteTag(id)); };
    // A catalog this small may be one a first sync has not brought yet.
    m_categories->menuOpened = [this](int count) {
        if (count >= 3)
            return;
        env().sync.resetSyncWatermark();
        requestSync();
    };

    m_apps->removeReference = [this](PersistentModel& reference) -> QCoro::Task<void> {
        co_await env().sync.deleteGoalApp(static_cast<LocalGoalAppRef*>(&reference));
    };

    m_partners->nudged = [this] { edit([](DetailItem&) {}); };

    m_header.timeWorkedSource = [this] { return timeWorked(); };
    connect(&env().timers, &TimerControl::changed, &m_header, &HeaderState::refresh);
    connect(&env().timeCache, &CloudTimeCache::changed, &m_header, &HeaderState::refresh);

    env().notificationCenter.observe(AppNotification::RecordUnitCompletion, this,
        [this](const Notification& notification) { recordUnitCompletion(notification.userInfo); });
    connect(&m_sections, &SectionVisibility::changed, this, [this](const SectionKey& section, bool shown) {
        if (section.name() == DetailSections::Name::notifications && shown)
            m_reminder.ensureRow();
    });
}

void GoalDetailState::statusChanged(const QString& status)
{
    // The handler belongs to the status card: with its switch off it does not run.
    if (!m_sections.isShown(DetailSections::Name::status))
        return;
    // A status this screen set is saved and synced again; one a pull brought
    // is the server's already and is not sent back as this device's change.
    if (isOwnWrite())
        edit([](DetailItem&) {});
    const bool completed = m_previousStatus != u"done" && status == u"done";
    m_previousStatus = status;
    if (completed)
        advanceRecurringGoal();
}

void GoalDetailState::advanceRecurringGoal()
{
    LocalGoal* current = goal();
    if (!current)
        return;
    const RepeatDraft rule = m_repeats.draft();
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

QString GoalDetailState::navigationTitle()
{
    LocalGoal* current = goal();
    return !current || current->title().isEmpty() ? QStringLiteral("Untitled Goal") : current->title();
}

void GoalDetailState::saveTitle(const QString& title)
{
    edit([&title](DetailItem& item) { item.setTitle(title); });
}

bool GoalDetailState::showsOpenApps()
{
    const DurationUnit unit = m_targetDuration.target().unit;
    const bool countsLongUnits = unit != DurationUnit::minutes && unit != DurationUnit::hours;
    return countsLongUnits && m_sections.isShown(DetailSections::Name::apps) && !m_apps->apps().isEmpty();
}

bool GoalDetailState::canAssignTeam()
{
    DetailItem* current = item();
    return current && !current->isShared();
}

QList<LocalOdyssey*> GoalDetailState::availableOdysseys()
{
    auto all = context().fetch<LocalOdyssey>();
    QList<LocalOdyssey*> open;
    if (!all)
        return open;
    for (LocalOdyssey* odyssey : *all) {
        const QString status = odyssey->status().value_or(QStringLiteral("not_started")).toLower();
        if (!odyssey->deletedAt() && (status == u"not_started" || status == u"in_progress"))
            open.append(odyssey);
    }
    return open;
}

std::optional<QUuid> GoalDetailState::currentOdysseyId()
{
    LocalGoal* current = goal();
    return current ? current->odysseyId() : std::nullopt;
}

LocalOdyssey* GoalDetailState::currentOdyssey()
{
    const auto id = currentOdysseyId();
    if (!id)
        return nullptr;
    auto found = context().fetchUnique<LocalOdyssey>(*id);
    return found ? *found : nullptr;
}

void GoalDetailState::addToOdyssey(const QUuid& odysseyId)
{
    qint64 highest = 0;
    for (const LocalOdysseyItem* member : StoreRows::where<LocalOdysseyItem>(
             context(), Predicate::equal(QStringLiteral("odysseyId"), odysseyId))) {
        if (member->itemId() != itemId())
            highest = std::max(highest, member->orderIndex().value_or(0));
    }
    const qint64 position = highest + 1;
    // A goal belongs to one odyssey: its earlier membership goes.
    removeFromOdyssey();
    editRows([&](DetailItem& item) {
        LocalGoal* current = goal();
        current->setOdysseyId(odysseyId);
        current->setOdysseyOrder(position);
        item.stamp();
        auto* member = context().create<LocalOdysseyItem>(
            QUuid::createUuid(), odysseyId, itemId(), QStringLiteral("goal"), position);
        member->setCreatedAt(Clock::now());
        member->setUpdatedAt(Clock::now());
        member->setPending(true);
    });
}

void GoalDetailState::removeFromOdyssey()
{
    const Predicate mine = Predicate::equal(QStringLiteral("itemId"), itemId())
        && Predicate::equal(QStringLiteral("itemType"), QStringLiteral("goal"));
    const QList<LocalOdysseyItem*> members = StoreRows::where<LocalOdysseyItem>(context(), mine);
    editRows([&](DetailItem& item) {
        LocalGoal* current = goal();
        current->setOdysseyId(std::nullopt);
        current->setOdysseyOrder(std::nullopt);
        item.stamp();
        for (LocalOdysseyItem* member : members)
            context().remove(member);
    });
}

void GoalDetailState::recordUnitCompletion(const QVariantMap& userInfo)
{
    const QVariant goalId = userInfo.value(QStringLiteral("goalId"));
    if (goalId.typeId() == QMetaType::QUuid && goalId.toUuid() == itemId()) {
        if (m_targetDuration.target().unit == DurationUnit::custom)
            Q_EMIT unitAmountRequested(m_targetDuration.target().customUnit);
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
    const qint64 todayBase = env().timeCache.todaySeconds(id).value_or(sessionSeconds(context(), today));
    const qint64 totalBase = env().timeCache.totalSeconds(id).value_or(sessionSeconds(context(), finished));
    return HeaderState::TimeWorked { CheckedArithmetic::saturatingAdd(todayBase, live),
        CheckedArithmetic::saturatingAdd(totalBase, live) };
}

QString GoalDetailState::settingsKey(const QUuid& goalId, const QString& group, const QString& name)
{
    return QStringLiteral("goal.") + uuidText(goalId) + group + name;
}
