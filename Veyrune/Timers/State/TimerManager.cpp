#include "TimerManager.h"
#include "Veyrune/Timers/State/TimerKindRules.h"

#include "PomodoroPresenter.h"
#include "PomodoroSettings.h"
#include "StartHooks.h"
#include "TickSource.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr QStringView Tag = u"[TimerManager]";
constexpr qint64 SnoozeSeconds = 300;
constexpr double PromptSeconds = 5.0;
constexpr double SnoozeNoticeSeconds = 2.0;

// The item was waiting to be started: the first timed work puts it in progress,
// written as the status picker's own value so the screen shows it selected.
template <typename Item>
bool applyStartRule(Item& item)
{
    const QString status = item.status().value_or(QStringLiteral("todo")).toLower();
    if (status != QLatin1String("todo") && status != QLatin1String("not started"))
        return false;
    const QDateTime now = Clock::now();
    item.setStatus(QStringLiteral("in_progress"));
    if (!item.startedAt())
        item.setStartedAt(now);
    item.setUpdatedAt(now);
    item.setPending(true);
    return true;
}

template <typename Item>
Item* fetchByLocalId(ModelContext& context, const QUuid& id)
{
    Result<Item*> found = context.fetchUnique<Item>(id);
    return found ? *found : nullptr;
}

// Timed work on a goal or a task moves it along; a habit's timer only records.
bool startsItem(ItemKind kind)
{
    return visitTimerRules(kind, [](auto rules) { return rules.timerStartsItem; });
}

// A session names its item in the column of the item's kind and leaves the
// other kinds' columns empty.
std::unique_ptr<LocalTimerSession> sessionOf(
    ItemKind kind, const QUuid& itemId, const QUuid& userId, const QDateTime& startedAt)
{
    const auto idIn = [&](auto family) { return timedIdIn(decltype(family)::timerColumn, kind, itemId); };
    return std::make_unique<LocalTimerSession>(QUuid::createUuid(), idIn(ItemFamily<ItemKind::goal> {}),
        idIn(ItemFamily<ItemKind::task> {}), idIn(ItemFamily<ItemKind::habit> {}), userId, startedAt);
}

// The stop's end of a session: a clock set back during the run gives no
// negative work time.
void finishSession(LocalTimerSession& session, const QDateTime& end)
{
    session.complete(end, std::nullopt);
    if (session.durationSeconds() >= 0)
        return;
    session.setDurationSeconds(0);
    const auto target = session.targetDurationSeconds();
    session.setWasCompleted(!target || *target <= 0);
}

} // namespace

TimerManager::TimerManager(Services services, std::unique_ptr<TickSource> ticks, QObject* parent)
    : TimerControl(parent)
    , m_context(services.context)
    , m_syncBlocks(services.syncBlocks)
    , m_defaults(services.defaults)
    , m_center(services.center)
    , m_notifications(services.dispatcher)
    , m_startHooks(services.startHooks)
    , m_currentUser(std::move(services.currentUser))
    , m_ticks(ticks ? std::move(ticks) : std::make_unique<RepeatingTickSource>())
    , m_usePomodoro(PomodoroSettings::usePomodoroTimer(m_defaults))
{
    TimerNotifications::registerTimerNotificationCategories(services.dispatcher);
    // "Stop" on a reached target stops the timer; "Continue" lets it run.
    services.dispatcher.setResponder(
        { TimerNotifications::TargetReachedCategory }, this, [this](const NotificationResponse& response) {
            if (response.actionIdentifier == TimerNotifications::StopAction)
                stopTimer();
        });
    connect(&m_center, &AppNotices::breakRequested, this, [this] { startBreak(); });
    connect(&m_center, &AppNotices::breakSnoozed, this, [this] { snooze(); });
}

TimerManager::~TimerManager()
{
    m_notifications.removeAll();
    stopTimer();
}

void TimerManager::setShowPomodoroToast(bool show)
{
    if (m_showPomodoroToast == show)
        return;
    m_showPomodoroToast = show;
    Q_EMIT changed();
}

void TimerManager::setUsePomodoroTimer(bool use)
{
    m_usePomodoro = use;
    m_defaults.set(PomodoroSettings::UseKey, use);
    Q_EMIT changed();
}

void TimerManager::setBreakPresenter(PomodoroPresenter* presenter)
{
    m_presenter = presenter;
}

void TimerManager::startGoalTimer(const LocalGoal& goal, std::optional<qint64> targetDurationSeconds)
{
    start(TimedItem::of(goal), targetDurationSeconds);
}

void TimerManager::startTaskTimer(const LocalTask& task, std::optional<qint64> targetDurationSeconds)
{
    start(TimedItem::of(task), targetDurationSeconds);
}

void TimerManager::startHabitTimer(const LocalHabit& habit, std::optional<qint64> targetDurationSeconds)
{
    start(TimedItem::of(habit), targetDurationSeconds);
}

void TimerManager::start(const TimedItem& item, std::optional<qint64> targetDurationSeconds)
{
    if (m_state != TimerState::Stopped || startsRefused())
        return;
    const std::optional<QUuid> userId = m_currentUser();
    if (!userId)
        return;

    m_syncHold = m_syncBlocks.hold(SyncBlockReason::WorkTimer);
    m_state = TimerState::Working;
    m_workElapsed = 0;
    m_breakElapsed = 0;
    m_cycleElapsed = 0;
    m_targetAnnounced = false;
    m_cycleRecorded = false;

    m_session = sessionOf(item.kind, item.id, *userId, Clock::now());
    m_session->setTargetDurationSeconds(targetDurationSeconds);
    m_session->setIsPomodoroSession(m_usePomodoro);
    m_item = item;
    Q_EMIT changed();

    m_ticks->start([self = QPointer<TimerManager>(this)] {
        if (self)
            self->tick();
    });
    Q_EMIT m_center.timerStarted();
    if (startsItem(item.kind))
        scheduleTimerNotifications(item.title);
    if (StartHooks::launchesApps(item) || StartHooks::runsShortcut(item))
        m_startHooks.run(item, *userId);
}

void TimerManager::stopTimer()
{
    const Result<void> saved = stopAndSave();
    if (!saved)
        Log::line(Tag, Log::Marker::Failed, saved.error().message);
}

Result<void> TimerManager::stopAndSave()
{
    if (!m_session)
        return {};
    // A break the stop cuts short is still a break, not work.
    if (m_state == TimerState::OnBreak && m_breakElapsed > 0)
        m_session->addBreakTime(m_breakElapsed);
    finishSession(*m_session, Clock::now());
    const ItemKind kind = m_item->kind;
    const QUuid itemId = m_item->id;
    const QUuid sessionId = m_session->localId();
    m_context.insert(std::move(m_session));
    Result<void> saved = StoreWrite(m_context, Tag.toString(), AfterSave::NextSync).save().result();
    if (saved)
        markItemStarted(kind, itemId);
    else
        saved = saved.error().within(QStringLiteral("The timer session %1 of %2 was not saved")
                                         .arg(uuidText(sessionId), uuidText(itemId)));

    resetAfterStop();
    m_ticks->stop();
    m_notifications.removeAllPending();
    m_syncHold.release();
    Q_EMIT m_center.timerStopped();
    return saved;
}

Result<void> TimerManager::logCompletedSession(LocalGoal& goal, qint64 durationSeconds)
{
    return logSession(goal, durationSeconds);
}

Result<void> TimerManager::logCompletedSession(LocalTask& task, qint64 durationSeconds)
{
    return logSession(task, durationSeconds);
}

template <typename Item>
Result<void> TimerManager::logSession(Item& item, qint64 durationSeconds)
{
    const std::optional<QUuid> userId = m_currentUser();
    if (!userId)
        return Error { QStringLiteral("Sign in to record work on \"%1\".").arg(item.title()) };
    const QDateTime now = Clock::now();
    auto session = sessionOf(itemKindOf<Item>, item.localId(), *userId, now);
    session->setEndedAt(now);
    session->setDurationSeconds(durationSeconds);
    session->setTargetDurationSeconds(durationSeconds);
    session->setWasCompleted(true);
    m_context.insert(std::move(session));
    // The session and the item's start in one save: a failed one keeps neither.
    applyStartRule(item);
    return StoreWrite(m_context, Tag.toString(), AfterSave::NextSync).save().result();
}

void TimerManager::completeWorkCycle()
{
    if (m_state != TimerState::Working || !m_usePomodoro)
        return;
    if (!m_cycleRecorded && m_session) {
        m_session->recordPomodoroCycle();
        m_cycleRecorded = true;
    }
    if (!PomodoroSettings::toastEnabled(m_defaults)) {
        startBreak();
        return;
    }
    // Shown again on every second until answered, so the prompt stays in view.
    m_toastTitle = QStringLiteral("Time for a Break!");
    m_toastMessage
        = QStringLiteral("You've worked for %1 minutes.").arg(PomodoroSettings::workMinutes(m_defaults));
    showToast(m_toastTitle, m_toastMessage, PromptSeconds);
    Q_EMIT changed();
}

void TimerManager::startBreak()
{
    if (m_state != TimerState::Working)
        return;
    m_state = TimerState::OnBreak;
    m_breakElapsed = 0;
    m_cycleElapsed = 0;
    m_cycleRecorded = false;
    if (m_presenter)
        m_presenter->showBreak(*this);
    else
        m_showBreakOverlay = true;
    m_notifications.scheduleBreakEndNotification(PomodoroSettings::pomodoroBreakDurationSeconds(m_defaults),
        PomodoroSettings::audioReminders(m_defaults));
    Q_EMIT changed();
}

void TimerManager::snooze()
{
    if (m_state != TimerState::Working)
        return;
    m_cycleElapsed = std::max<qint64>(0, m_cycleElapsed - SnoozeSeconds);
    if (m_cycleElapsed < PomodoroSettings::workDurationSeconds(m_defaults))
        m_cycleRecorded = false;
    showToast(
        QStringLiteral("Snoozed"), QStringLiteral("Working for 5 more minutes..."), SnoozeNoticeSeconds);
    Q_EMIT changed();
}

void TimerManager::endBreak()
{
    if (m_state != TimerState::OnBreak)
        return;
    if (m_session)
        m_session->addBreakTime(m_breakElapsed);
    m_state = TimerState::Working;
    m_showBreakOverlay = false;
    m_breakElapsed = 0;
    if (m_presenter)
        m_presenter->closeBreak();
    m_notifications.cancelPomodoroRequests();
    scheduleAgainAfterBreak();
    Q_EMIT changed();
}

std::optional<QUuid> TimerManager::timedItemId() const
{
    return m_item ? std::optional<QUuid>(m_item->id) : std::nullopt;
}

qint64 TimerManager::totalTrackedSeconds(const LocalGoal& goal) const
{
    FetchDescriptor<LocalTimerSession> ofGoal;
    ofGoal.predicate = Predicate::equal(ItemFamily<ItemKind::goal>::timerColumn.toString(), goal.localId());
    const Result<QList<LocalTimerSession*>> sessions = m_context.fetch(ofGoal);
    if (!sessions)
        return 0;
    qint64 total = 0;
    for (const LocalTimerSession* session : *sessions)
        total += session->durationSeconds();
    return total;
}

void TimerManager::tick()
{
    switch (m_state) {
    case TimerState::Working:
        ++m_workElapsed;
        if (m_usePomodoro && pomodoroStep())
            break;
        if (m_session && !m_targetAnnounced) {
            const auto target = m_session->targetDurationSeconds();
            if (target && m_workElapsed >= *target) {
                m_targetAnnounced = true;
                m_notifications.notifyTargetReached(PomodoroSettings::audioReminders(m_defaults));
            }
        }
        Q_EMIT changed();
        break;
    case TimerState::OnBreak:
        ++m_breakElapsed;
        if (m_breakElapsed >= PomodoroSettings::pomodoroBreakDurationSeconds(m_defaults))
            endBreak();
        Q_EMIT changed();
        break;
    case TimerState::Stopped:
    case TimerState::Paused:
        break;
    }
}

bool TimerManager::pomodoroStep()
{
    ++m_cycleElapsed;
    if (m_cycleElapsed < PomodoroSettings::workDurationSeconds(m_defaults)) {
        m_cycleRecorded = false;
        return false;
    }
    completeWorkCycle();
    return true;
}

void TimerManager::scheduleTimerNotifications(const QString& itemTitle)
{
    m_notifications.removeAllPending();
    const bool sound = PomodoroSettings::audioReminders(m_defaults);
    if (const auto target = m_session ? m_session->targetDurationSeconds() : std::nullopt) {
        const qint64 remaining = *target - m_workElapsed;
        if (remaining > 0)
            m_notifications.scheduleTargetDurationNotification(itemTitle, remaining, sound);
    }
    if (m_usePomodoro) {
        const qint64 remaining = PomodoroSettings::workDurationSeconds(m_defaults) - m_cycleElapsed;
        if (remaining > 0)
            m_notifications.schedulePomodoroBreakNotification(remaining, sound);
    }
}

void TimerManager::scheduleAgainAfterBreak()
{
    if (!m_item || !startsItem(m_item->kind))
        return;
    if (const std::optional<QString> title = itemTitle(m_item->kind, m_item->id))
        scheduleTimerNotifications(*title);
}

std::optional<QString> TimerManager::itemTitle(ItemKind kind, const QUuid& id) const
{
    return visitFamily(kind, [&](auto family) -> std::optional<QString> {
        using Family = decltype(family);
        if constexpr (TimerKindRules<Family::kind>::timerStartsItem) {
            if (const auto* item = fetchByLocalId<typename Family::Item>(m_context, id))
                return item->title();
        }
        return std::nullopt;
    });
}

void TimerManager::markItemStarted(ItemKind kind, const QUuid& id)
{
    const bool changedItem = visitFamily(kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (TimerKindRules<Family::kind>::timerStartsItem) {
            if (auto* item = fetchByLocalId<typename Family::Item>(m_context, id))
                return applyStartRule(*item);
        }
        return false;
    });
    if (changedItem)
        saveInBackground(m_context, Tag,
            QStringLiteral("The start of %1 %2").arg(ItemKinds::title(kind).toLower(), uuidText(id)));
}

void TimerManager::resetAfterStop()
{
    m_state = TimerState::Stopped;
    m_item.reset();
    m_workElapsed = 0;
    m_breakElapsed = 0;
    m_cycleElapsed = 0;
    m_showBreakOverlay = false;
    if (m_presenter)
        m_presenter->closeBreak();
    Q_EMIT changed();
}

void TimerManager::showToast(const QString& title, const QString& message, double seconds)
{
    if (m_presenter)
        m_presenter->showToast(title, message, seconds);
}
