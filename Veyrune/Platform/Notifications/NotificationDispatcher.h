#pragma once

#include "NotificationCategory.h"
#include "NotificationRequest.h"
#include "NotificationResponse.h"

#include "Veyrune/Platform/Foundation/InstantQueue.h"
#include "Veyrune/Platform/Foundation/WallClockWatch.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class NotificationServer;

// The program's one way to show local notifications and to hear the answers.
// Every component registers its own categories (they add up; a category
// registered again is replaced) and its responder for them, so reminders,
// notes and timers share the desktop's notification server without taking each
// other's place. Requests wait in one queue while the program runs; nothing
// fires while it is not running. It keeps its own map from the server's notification
// ids to what each notification was about. Main thread only.
class NotificationDispatcher : public QObject
{
    Q_OBJECT

public:
    using Responder = std::function<void(const NotificationResponse&)>;

    explicit NotificationDispatcher(NotificationServer& server, QObject* parent = nullptr);
    ~NotificationDispatcher() override;

    void registerCategories(const QList<NotificationCategory>& categories);
    QList<NotificationCategory> categories() const;

    // Answers to notifications of these categories go to `respond` while `owner`
    // lives; an empty identifier stands for notifications without a category.
    void setResponder(const QStringList& categoryIdentifiers, QObject* owner, Responder respond);

    // Shows the request at its instant, or at once when it has none or the
    // instant has passed. A request with the same identifier is replaced, also
    // on screen.
    void add(const NotificationRequest& request);
    void removePending(const QStringList& identifiers);
    void removeDelivered(const QStringList& identifiers);

    QList<NotificationRequest> pendingRequests() const;
    QStringList deliveredIdentifiers() const;

Q_SIGNALS:
    void delivered(const NotificationRequest& request);
    // The user asked for the program (clicked a notification or a foreground action).
    void activationRequested();
    // The wall clock jumped or the time zone changed; pending timers are already
    // re-armed, but instants worked out from local times may need working out again.
    void clockChanged();

private:
    struct Shown
    {
        QString identifier;
        NotificationContent content;
    };
    struct Route
    {
        QPointer<QObject> owner;
        Responder respond;
    };

    void fire(const QString& identifier);
    void deliver(const NotificationRequest& request);
    void respond(uint serverId, const QString& actionKey);
    void forget(uint serverId);
    bool bringsForward(const NotificationContent& content, const QString& actionKey) const;

    NotificationServer& m_server;
    QList<NotificationCategory> m_categories;
    QHash<QString, Route> m_routes;
    std::map<QString, NotificationRequest> m_pending;
    InstantQueue m_waiting;
    QHash<uint, Shown> m_shown;
    QHash<QString, uint> m_serverIds;
    // Deliveries the server has not answered yet, by identifier; a newer delivery
    // or a removal in the meantime makes the answer stale, and it is closed.
    QHash<QString, quint64> m_inFlight;
    quint64 m_deliveries = 0;
    WallClockWatch m_clockWatch;
};
