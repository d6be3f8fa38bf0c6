#include "RootGate.h"
#include "StoreWrite.h"

#include "AppNotificationNames.h"
#include "NotificationPayload.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

// The item kinds a note toast names, and what asks the main window for their notes.
const QHash<QString, QString>& notesNameByKind()
{
    static const QHash<QString, QString> names {
        { QStringLiteral("Goal"), AppNotification::OpenGoalNotes },
        { QStringLiteral("Task"), AppNotification::OpenTaskNotes },
        { QStringLiteral("Event"), AppNotification::OpenEventNotes },
        { QStringLiteral("Appointment"), AppNotification::OpenAppointmentNotes },
        { QStringLiteral("Habit"), AppNotification::OpenHabitNotes },
        { QStringLiteral("Odyssey"), AppNotification::OpenOdysseyNotes },
    };
    return names;
}

} // namespace

void RootGate::observe()
{
    NotificationCenter& center = m_services.notifications;
    center.observe(AppNotification::RequestSignOut, this, [this](const Notification&) { requestSignOut(); });
    center.observe(AppNotification::TimerStarted, this, [this](const Notification&) { stopPolling(); });
    center.observe(AppNotification::TimerStopped, this, [this](const Notification&) {
        if (!m_isAuthenticated)
            return;
        startPolling();
        syncOnce();
    });
    center.observe(AppNotification::InAppToast, this, [this](const Notification& n) { showInAppToast(n); });
    center.observe(
        AppNotification::ToastActionOpenGoal, this, [this](const Notification& n) { openGoalFromToast(n); });
    center.observe(AppNotification::ToastActionSnoozeGoal, this,
        [this](const Notification& n) { snoozeGoalReminder(n); });
    center.observe(
        AppNotification::ToastActionOpenNote, this, [this](const Notification& n) { openNoteFromToast(n); });
    // The shared item is what the user waits for: its sync does not wait out the throttle.
    center.observe(AppNotification::UserDidAcceptInvite, this, [this](const Notification&) { syncAtOnce(); });
}

void RootGate::showInAppToast(const Notification& notification)
{
    if (notification.userInfo.isEmpty())
        return;
    showToast(InAppToastMessage {
        NotificationPayload::infoText(notification, QStringLiteral("title"))
            .value_or(QStringLiteral("Notification")),
        NotificationPayload::infoText(notification, QStringLiteral("body")).value_or(QString()),
    });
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

void RootGate::openGoalFromToast(const Notification& notification)
{
    Q_EMIT activationRequested();
    const std::optional<QUuid> goalId = NotificationPayload::infoId(notification, QStringLiteral("goalId"));
    if (!goalId)
        return;
    m_services.notifications.post(
        AppNotification::OpenGoalDetail, {}, { { QStringLiteral("goalId"), QVariant::fromValue(*goalId) } });
}

void RootGate::openNoteFromToast(const Notification& notification)
{
    Q_EMIT activationRequested();
    const std::optional<QString> kind
        = NotificationPayload::infoText(notification, QStringLiteral("itemType"));
    const std::optional<QUuid> itemId = NotificationPayload::infoId(notification, QStringLiteral("itemId"));
    if (!kind || !itemId || !notesNameByKind().contains(*kind))
        return;
    m_services.notifications.post(notesNameByKind().value(*kind), QVariant::fromValue(*itemId));
}

void RootGate::snoozeGoalReminder(const Notification& notification)
{
    const std::optional<QUuid> goalId = NotificationPayload::infoId(notification, QStringLiteral("goalId"));
    if (!goalId)
        return;
    ModelContext& context = m_services.context;
    FetchDescriptor<LocalGoal> goal;
    goal.predicate = Predicate::equal(QStringLiteral("localId"), *goalId);
    FetchDescriptor<LocalGoalNotification> reminder;
    reminder.predicate = Predicate::equal(QStringLiteral("goalId"), *goalId);
    const auto goals = context.fetch(goal);
    const auto settings = context.fetch(reminder);
    if (!goals || !settings || goals->isEmpty() || settings->isEmpty())
        return;
    LocalGoal& snoozed = *goals->first();
    LocalGoalNotification& setting = *settings->first();
    const Written written = StoreWrite(context, QStringLiteral("[RootGate]")).write([&] {
        const QDateTime now = Clock::now();
        setting.setFireAt(now.addSecs(SnoozeSeconds));
        setting.setUpdatedAt(now);
        setting.setPending(true);
    });
    if (!written.isSaved()) {
        showToast(InAppToastMessage { written.message(), {} });
        return;
    }
    if (m_neighbours.scheduleGoalReminder)
        m_neighbours.scheduleGoalReminder(snoozed, setting);
}
