#include "TimerNotifications.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"

#include <QUuid>

namespace {

QStringList sorted(const QSet<QString>& ids)
{
    QStringList list(ids.begin(), ids.end());
    list.sort();
    return list;
}

} // namespace

TimerNotifications::TimerNotifications(NotificationDispatcher& dispatcher)
    : m_dispatcher(dispatcher)
{ }

QList<NotificationCategory> TimerNotifications::categories()
{
    return {
        { TargetReachedCategory,
            { { StopAction, QStringLiteral("Stop"), NotificationAction::Option::destructive },
                { ContinueAction, QStringLiteral("Continue"), NotificationAction::Option::none } } },
        { PomodoroBreakCategory, {} },
        { PomodoroWorkCategory, {} },
    };
}

void TimerNotifications::registerTimerNotificationCategories(NotificationDispatcher& dispatcher)
{
    dispatcher.registerCategories(categories());
}

void TimerNotifications::scheduleTargetDurationNotification(
    const QString& itemTitle, qint64 delaySeconds, bool sound)
{
    schedule(QStringLiteral("target_duration_"), QStringLiteral("Target Duration Reached"),
        QStringLiteral("You've reached your target duration for \"%1\". Stop or continue?").arg(itemTitle),
        TargetReachedCategory, delaySeconds, sound);
}

void TimerNotifications::schedulePomodoroBreakNotification(qint64 delaySeconds, bool sound)
{
    schedule(QStringLiteral("pomodoro_break_"), QStringLiteral("Pomodoro Break Time!"),
        QStringLiteral("Time for a 5-minute break. You've earned it!"), PomodoroBreakCategory, delaySeconds,
        sound);
}

void TimerNotifications::scheduleBreakEndNotification(qint64 delaySeconds, bool sound)
{
    schedule(QStringLiteral("break_end_"), QStringLiteral("Break Time's Up!"),
        QStringLiteral("Ready to get back to work?"), PomodoroWorkCategory, delaySeconds, sound);
}

void TimerNotifications::notifyTargetReached(bool sound)
{
    m_dispatcher.add({ QStringLiteral("immediate_target_") + uuidText(QUuid::createUuid()),
        { QStringLiteral("Target Duration Reached"),
            QStringLiteral("You've reached your target duration! Stop or continue?"), sound, QString(), {} },
        std::nullopt });
}

void TimerNotifications::cancelPomodoroRequests()
{
    QSet<QString> pomodoro;
    for (const QString& id : std::as_const(m_requestIds)) {
        if (id.contains(QLatin1String("break_end")) || id.contains(QLatin1String("pomodoro_break")))
            pomodoro.insert(id);
    }
    if (pomodoro.isEmpty())
        return;
    m_dispatcher.removePending(sorted(pomodoro));
    m_requestIds.subtract(pomodoro);
}

void TimerNotifications::removeAllPending()
{
    if (m_requestIds.isEmpty())
        return;
    m_dispatcher.removePending(sorted(m_requestIds));
    m_requestIds.clear();
}

void TimerNotifications::removeAll()
{
    if (m_requestIds.isEmpty())
        return;
    const QStringList ids = sorted(m_requestIds);
    m_dispatcher.removePending(ids);
    m_dispatcher.removeDelivered(ids);
    m_requestIds.clear();
}

void TimerNotifications::schedule(const QString& prefix, const QString& title, const QString& body,
    const QString& category, qint64 delaySeconds, bool sound)
{
    const QString id = prefix + uuidText(QUuid::createUuid());
    m_dispatcher.add({ id, { title, body, sound, category, {} }, Clock::now().addSecs(delaySeconds) });
    m_requestIds.insert(id);
}
