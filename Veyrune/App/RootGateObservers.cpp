#include "RootGate.h"

#include "AppNotices.h"
#include "StoreWrite.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

void RootGate::observe()
{
    AppNotices& notices = m_services.notifications;
    connect(&notices, &AppNotices::signOutRequested, this, [this] { requestSignOut(); });
    connect(&notices, &AppNotices::timerStarted, this, [this] { stopPolling(); });
    connect(&notices, &AppNotices::timerStopped, this, [this] {
        if (!m_isAuthenticated)
            return;
        startPolling();
        syncOnce();
    });
    connect(&notices, &AppNotices::toastRequested, this, &RootGate::showToast);
    connect(&notices, &AppNotices::toastGoalOpened, this, &RootGate::openGoalFromToast);
    connect(&notices, &AppNotices::toastGoalSnoozed, this, &RootGate::snoozeGoalReminder);
    connect(&notices, &AppNotices::toastNoteOpened, this, &RootGate::openNoteFromToast);
    // The shared item is what the user waits for: its sync does not wait out the throttle.
    connect(&notices, &AppNotices::invitationAccepted, this, [this] { syncAtOnce(); });
}

void RootGate::showToast(InAppToastMessage message)
{
    m_toastMessage = std::move(message);
    m_toastVisible = true;
    // Each toast gets its whole time on screen: an earlier one's hide would cut a later one short.
    m_toastHideTimer.start(ToastVisibleMs);
    Q_EMIT toastChanged();
    Q_EMIT attentionRequested();
}

void RootGate::openGoalFromToast(const QUuid& goalId)
{
    Q_EMIT activationRequested();
    Q_EMIT m_services.notifications.itemOpened(ItemRef { ItemKind::goal, goalId });
}

void RootGate::openNoteFromToast(const ItemRef& item)
{
    Q_EMIT activationRequested();
    if (ItemKinds::withNotes().contains(item.kind))
        Q_EMIT m_services.notifications.notesOpened(item);
}

void RootGate::snoozeGoalReminder(const QUuid& goalId)
{
    ModelContext& context = m_services.context;
    FetchDescriptor<LocalGoal> goal;
    goal.predicate = Predicate::equal(QStringLiteral("localId"), goalId);
    FetchDescriptor<LocalGoalNotification> reminder;
    reminder.predicate = Predicate::equal(QStringLiteral("goalId"), goalId);
    const auto goals = context.fetch(goal);
    const auto settings = context.fetch(reminder);
    if (!goals || !settings || goals->isEmpty() || settings->isEmpty())
        return;
    LocalGoal& snoozed = *goals->first();
    LocalGoalNotification& setting = *settings->first();
    const Written written = StoreWrite(context, QStringLiteral("[RootGate]"), AfterSave::NextSync).write([&] {
        const QDateTime now = Clock::now();
        setting.setFireAt(now.addSecs(SnoozeSeconds));
        setting.setUpdatedAt(now);
        setting.setPending(true);
    });
    // A snooze the store could not keep is said, not scheduled: it would be gone at the next start.
    if (!written.isSaved()) {
        showToast(InAppToastMessage { written.message(), {} });
        return;
    }
    if (m_neighbours.scheduleGoalReminder)
        m_neighbours.scheduleGoalReminder(snoozed, setting);
}
