#pragma once

#include "Veyrune/Platform/Notifications/NotificationCategory.h"

#include <QSet>
#include <QString>

class NotificationDispatcher;

// The timer's local notifications: the target reached, the end of a work cycle
// and the end of a break. Each request gets a fresh identifier, remembered
// until it is removed, so a stop or the end of a break can take back exactly
// what this timer scheduled.
class TimerNotifications
{
public:
    static inline const QString TargetReachedCategory = QStringLiteral("TIMER_TARGET_REACHED");
    static inline const QString PomodoroBreakCategory = QStringLiteral("POMODORO_BREAK");
    static inline const QString PomodoroWorkCategory = QStringLiteral("POMODORO_WORK");
    static inline const QString StopAction = QStringLiteral("TIMER_STOP");
    static inline const QString ContinueAction = QStringLiteral("TIMER_CONTINUE");

    explicit TimerNotifications(NotificationDispatcher& dispatcher);

    // The timer's three categories; "Stop" and "Continue" answer a reached target.
    static QList<NotificationCategory> categories();
    static void registerTimerNotificationCategories(NotificationDispatcher& dispatcher);

    void scheduleTargetDurationNotification(const QString& itemTitle, qint64 delaySeconds, bool sound);
    void schedulePomodoroBreakNotification(qint64 delaySeconds, bool sound);
    void scheduleBreakEndNotification(qint64 delaySeconds, bool sound);
    // Delivered at once and not remembered: there is nothing left to take back.
    void notifyTargetReached(bool sound);

    // Takes back the pending work-cycle and break-end requests; target requests stay.
    void cancelPomodoroRequests();
    // Takes back every pending request.
    void removeAllPending();
    // Takes back every request, pending or already shown.
    void removeAll();

    const QSet<QString>& requestIds() const { return m_requestIds; }

private:
    void schedule(const QString& prefix, const QString& title, const QString& body, const QString& category,
        qint64 delaySeconds, bool sound);

    NotificationDispatcher& m_dispatcher;
    QSet<QString> m_requestIds;
};
