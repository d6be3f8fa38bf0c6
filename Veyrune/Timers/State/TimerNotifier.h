#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One local notification of the timer.
struct TimerNotificationRequest
{
    QString identifier;
    QString title;
    QString body;
    QString category; // empty: none
    bool playsSound = true;
    // Seconds from now; none delivers it at once.
    std::optional<qint64> delaySeconds;

    bool operator==(const TimerNotificationRequest&) const = default;
};

// A notification category with its actions, as the timer registers them.
struct TimerNotificationAction
{
    QString identifier;
    QString title;
    bool destructive = false;

    bool operator==(const TimerNotificationAction&) const = default;
};

struct TimerNotificationCategory
{
    QString identifier;
    QList<TimerNotificationAction> actions;

    bool operator==(const TimerNotificationCategory&) const = default;
};

// Where the timer's notifications go: the desktop's notification service in
// the program, a recorder in tests. Adds and removals report nothing back; the
// timer goes on whatever the service makes of them.
class TimerNotifier
{
public:
    virtual ~TimerNotifier() = default;

    virtual void requestAuthorization() = 0;
    virtual void setCategories(const QList<TimerNotificationCategory>& categories) = 0;
    virtual void add(const TimerNotificationRequest& request) = 0;
    virtual void removePending(const QStringList& identifiers) = 0;
    virtual void removeDelivered(const QStringList& identifiers) = 0;
};
