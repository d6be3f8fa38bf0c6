#pragma once

#include "ScheduledReminder.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/InstantQueue.h"
#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationCategory.h"
#include "Veyrune/Platform/Notifications/ToastPresenter.h"
#include "Veyrune/Sync/Domains/ReminderArming.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>
#include <map>
#include <optional>

class LocalAppointment;
class LocalAppointmentNotification;
class LocalEvent;
class LocalEventNotification;
class LocalGoal;
class LocalGoalNotification;
class LocalHabit;
class LocalHabitNotification;
class LocalReminder;
class LocalReminderNotification;
class LocalStep;
class LocalTask;
class LocalTaskNotification;
class LocalTaskStep;
class ModelContext;
class AppNotices;
class NotificationDispatcher;
class Speaker;
struct NotificationRequest;
struct NotificationResponse;

// Turns the stored reminders of goals, tasks, habits, events, appointments and
// reminder items into local notifications at their stored fire dates, mirrors
// each as an in-app toast, speaks each as it is delivered while vocal
// reminders are on, notifies new notes, and turns a clicked notification into the app-wide request that
// opens its item. It registers its categories and its responder with the program's one dispatcher, beside the
// timer's. It follows the store's saves: whatever way an item or its reminder
// setting was made, changed or removed (a sheet, a screen, a pull, a snooze),
// its notification is armed, moved or withdrawn as that save ends. A reminder
// item without a setting of its own reminds at its time, as a new setting
// would. Main thread only.
class NotificationManager : public QObject, public ReminderArming
{
    Q_OBJECT

public:
    NotificationManager(NotificationDispatcher& dispatcher, ToastPresenter& toasts, ModelContext& store,
        UserDefaults& defaults, AppNotices& center, Speaker& speaker, QObject* parent = nullptr);
    ~NotificationManager() override;

    static QList<NotificationCategory> categories();

    // Keeps the reminder's fire date on its setting, rescheduling it only when it moved.
    void updateGoalFireDate(LocalGoal& goal, LocalGoalNotification& setting, const QList<LocalStep*>& steps);
    void updateTaskFireDate(
        LocalTask& task, LocalTaskNotification& setting, const QList<LocalTaskStep*>& subtasks);
    void updateHabitFireDate(LocalHabit& habit, LocalHabitNotification& setting);
    // Any kind's reminder from its record as stored: events, appointments and
    // reminder items fire at the fire date their picker stored, a reminder
    // item's with "View".
    void armReminder(ItemKind kind, const QUuid& recordId) override;
    void withdrawReminder(ItemKind kind, const QUuid& itemId) override;

    void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const ItemRef& item) override;

    // Shows the toast at `fireAt`, but no sooner than 0.5 s from now, unless
    // toasts are off; one pending toast per identifier.
    void scheduleMirroredToast(const QString& identifier, Toast toast, const QDateTime& fireAt);
    void cancelMirroredToast(const QString& identifier);
    bool hasMirroredToast(const QString& identifier) const { return m_mirroredToasts.contains(identifier); }

    // What a re-arm does with a reminder this computer had armed and whose
    // time passed while the program was not running.
    enum class Missed {
        // Shown at once, once.
        ShownAtOnce,
        // Left as it is for a re-arm after the sync that follows (at a start
        // signed in): another computer of the account may have rung it.
        HeldForSync,
    };

    // Schedules every stored reminder again (at start-up, after sign-in or a
    // pull, after the clock or the time zone changed). One whose time passed
    // before this computer knew of it is not shown late, and one another
    // computer of the account delivered for its time is not shown again.
    // While reminders that came due during a sleep wait for the sync after
    // the wake, every re-arm holds them as at a start signed in.
    void rearmFromStore(Missed missed = Missed::ShownAtOnce);

    // Runs the first sync after a wake, and returns once it has ended, failed
    // or could not start (signed out, offline, syncing held back).
    using WakeSync = std::function<QCoro::Task<void>()>;
    // Without one (the default) what came due during a sleep rings as the
    // computer wakes.
    void setWakeSync(WakeSync sync) { m_wakeSync = std::move(sync); }

    // The computer woke from sleep, or its clock jumped (set ahead, or a
    // sleep nobody announced): the reminders whose time passed meanwhile
    // are withdrawn and wait for the wake's sync, which may bring word that
    // another computer of the account rang them; then those nobody
    // delivered ring at once. A sync that has not ended `WakeSyncLimitMs`
    // after the latest wake (on the program's clock: a network that does
    // not answer keeps a request going for longer) no longer holds them.
    // Reminders due after the wake ring at their time.
    void resume();
    static constexpr qint64 WakeSyncLimitMs = 30 * 1000;
    bool holdsPassedReminders() const { return m_holding; }

    // The reminder pickers' status line; none while the reminder is off.
    template <typename Setting>
    std::optional<QString> reminderStatusText(const Setting& setting) const
    {
        return statusText(setting.isEnabled(), setting.fireAt(), m_defaults);
    }

    // The reminder pickers' status line for a reminder that is on or off and
    // fires at `fireAt`; none while it is off.
    static std::optional<QString> statusText(
        bool enabled, const std::optional<QDateTime>& fireAt, const UserDefaults& defaults);

    // A date as the reminders show it: the desktop's medium date and its
    // clock time (on a 24-hour clock with the 24-hour setting on).
    static QString dateText(const QDateTime& instant, const UserDefaults& defaults);

private:
    void schedule(const ScheduledReminder& reminder);
    void cancelReminder(const QString& prefix, const QUuid& id);
    void withdrawPending(const QString& identifier);
    void markDelivered(ItemKind kind, const QUuid& itemId, const QDateTime& fireAt);
    template <typename Item, typename Setting>
    void markKind(const QUuid& itemId, const QDateTime& fireAt);
    template <typename Setting>
    Result<QList<Setting*>> settingsOf(const QUuid& itemId);
    void respond(const NotificationResponse& response);
    void openTimedItem(const QVariantMap& userInfo);
    void recordDelivery(const NotificationRequest& request);
    template <typename Item, typename Setting>
    void rearmKind(QVariantMap& stillDelivered, ReminderPassed passed);
    template <typename Item, typename Setting>
    void armRecord(const QUuid& recordId);
    void followSave(const QSet<QString>& changedEntities);
    template <typename Item, typename Setting>
    void followKind(const QSet<QString>& changedEntities, qint64 since);
    template <typename Item, typename Setting>
    void armItem(const QUuid& itemId);
    void showMirroredToast(const QString& identifier);
    bool deliveredAlready(const QString& identifier, const QDateTime& fireAt) const;
    bool armedBefore(const QString& identifier, const QDateTime& fireAt) const;
    void rememberArmed(const QString& identifier, const QDateTime& fireAt);
    bool holdPassed();
    ReminderPassed passedAfterSave() const;
    QCoro::Task<void> releaseAfterWakeSync(quint64 wake);
    void release(quint64 wake);
    void keepArmed();
    bool audioEnabled() const;
    Toast toastWithSettings(Toast toast) const;

    NotificationDispatcher& m_dispatcher;
    ToastPresenter& m_toasts;
    ModelContext& m_store;
    UserDefaults& m_defaults;
    AppNotices& m_center;
    Speaker& m_speaker;
    std::map<QString, Toast> m_mirroredToasts;
    InstantQueue m_toastWaits;
    // Each scheduled reminder's item and the fire date it was armed for, to
    // record its delivery, and what is said when it is delivered.
    struct Armed
    {
        ItemKind kind;
        QUuid itemId;
        QDateTime fireAt;
        QString spoken;
    };
    QHash<QString, Armed> m_armed;
    // Where the store's writes stood at the last save followed.
    qint64 m_followedWrites = 0;
    // Each reminder's fire date it was armed for ahead of time here, kept
    // in the settings across restarts.
    QVariantMap m_armedBefore;
    bool m_rearming = false;
    WakeSync m_wakeSync;
    // Reminders that came due during a sleep wait for the wake's sync; a
    // later wake makes the earlier one's sync not count.
    bool m_holding = false;
    quint64 m_wakes = 0;
    // The end of the latest wake's wait, on the program's clock.
    InstantQueue m_wakeLimit;
};
