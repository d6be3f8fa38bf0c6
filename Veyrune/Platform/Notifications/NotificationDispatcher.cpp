#include "NotificationDispatcher.h"

#include "NotificationServer.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <algorithm>

namespace {

constexpr QStringView logTag = u"[NotificationDispatcher]";
// A wait lasts at most this long at a time, well inside QTimer's int range; a
// request further ahead is waited for on the way.
constexpr qint64 longestWaitMs = 3600 * 1000;

} // namespace

NotificationDispatcher::NotificationDispatcher(NotificationServer& server, QObject* parent)
    : QObject(parent)
    , m_server(server)
    , m_waiting(longestWaitMs)
{
    connect(&m_waiting, &InstantQueue::due, this, &NotificationDispatcher::fire);
    connect(&m_server, &NotificationServer::actionInvoked, this, &NotificationDispatcher::respond);
    connect(&m_server, &NotificationServer::closed, this, &NotificationDispatcher::forget);
    connect(&m_clockWatch, &WallClockWatch::changed, this, [this] {
        m_waiting.placeAgain();
        Q_EMIT clockChanged();
    });
}

NotificationDispatcher::~NotificationDispatcher() = default;

// Merged by identifier, not replaced whole: the timers and the reminders each
// register their own categories, and neither may take away the other's.
void NotificationDispatcher::registerCategories(const QList<NotificationCategory>& categories)
{
    for (const NotificationCategory& category : categories) {
        const auto same = std::find_if(m_categories.begin(), m_categories.end(),
            [&](const NotificationCategory& known) { return known.identifier == category.identifier; });
        if (same != m_categories.end())
            *same = category;
        else
            m_categories.append(category);
    }
}

QList<NotificationCategory> NotificationDispatcher::categories() const
{
    return m_categories;
}

void NotificationDispatcher::setResponder(
    const QStringList& categoryIdentifiers, QObject* owner, Responder respond)
{
    for (const QString& identifier : categoryIdentifiers)
        m_routes.insert(identifier, Route { owner, respond });
}

void NotificationDispatcher::add(const NotificationRequest& request)
{
    m_pending.insert_or_assign(request.identifier, request);
    // A request due now, or already past, is shown from the event loop, so
    // that the caller finishes first.
    m_waiting.add(request.identifier, request.fireAt);
}

void NotificationDispatcher::fire(const QString& identifier)
{
    const auto found = m_pending.find(identifier);
    if (found == m_pending.end())
        return;
    const NotificationRequest due = std::move(found->second);
    m_pending.erase(found);
    deliver(due);
}

void NotificationDispatcher::deliver(const NotificationRequest& request)
{
    QList<NotificationAction> actions;
    for (const NotificationCategory& category : std::as_const(m_categories)) {
        if (category.identifier == request.content.categoryIdentifier)
            actions = category.actions;
    }
    const quint64 delivery = ++m_deliveries;
    m_inFlight.insert(request.identifier, delivery);
    const DesktopNotification shown { m_serverIds.value(request.identifier), request.content.title,
        request.content.body, actions, request.content.sound };
    QPointer<NotificationDispatcher> self(this);
    m_server.notify(shown, [self, request, delivery](std::optional<uint> serverId) {
        if (!self || !serverId)
            return;
        if (self->m_inFlight.value(request.identifier) != delivery) {
            self->m_server.close(*serverId);
            return;
        }
        self->m_inFlight.remove(request.identifier);
        if (const uint previous = self->m_serverIds.value(request.identifier); previous != *serverId)
            self->m_shown.remove(previous);
        self->m_shown.insert(*serverId, Shown { request.identifier, request.content });
        self->m_serverIds.insert(request.identifier, *serverId);
    });
    Q_EMIT delivered(request);
}

void NotificationDispatcher::removePending(const QStringList& identifiers)
{
    for (const QString& identifier : identifiers) {
        m_pending.erase(identifier);
        m_waiting.remove(identifier);
    }
}

void NotificationDispatcher::removeDelivered(const QStringList& identifiers)
{
    for (const QString& identifier : identifiers) {
        m_inFlight.remove(identifier);
        if (const auto serverId = m_serverIds.take(identifier)) {
            m_shown.remove(serverId);
            m_server.close(serverId);
        }
    }
}

QList<NotificationRequest> NotificationDispatcher::pendingRequests() const
{
    QList<NotificationRequest> requests;
    for (const auto& [identifier, pending] : m_pending)
        requests.append(pending);
    return requests;
}

QStringList NotificationDispatcher::deliveredIdentifiers() const
{
    return m_serverIds.keys();
}

void NotificationDispatcher::respond(uint serverId, const QString& actionKey)
{
    // Ids the program did not show (another program's, or from an earlier run) are not ours to answer.
    const auto shown = m_shown.constFind(serverId);
    if (shown == m_shown.cend())
        return;
    const NotificationResponse response { shown->identifier, shown->content,
        actionKey == u"default" ? NotificationResponse::defaultAction : actionKey };
    // A chosen action ends the notification, on servers that would keep it as on those that close it.
    m_server.close(serverId);
    if (bringsForward(shown->content, actionKey))
        Q_EMIT activationRequested();
    const Route route = m_routes.value(shown->content.categoryIdentifier);
    if (!route.owner || !route.respond) {
        Log::line(logTag, Log::Marker::Warning,
            QStringLiteral("No responder for category \"%1\"").arg(shown->content.categoryIdentifier));
        return;
    }
    route.respond(response);
}

bool NotificationDispatcher::bringsForward(const NotificationContent& content, const QString& actionKey) const
{
    if (actionKey == u"default")
        return true;
    for (const NotificationCategory& category : m_categories) {
        if (category.identifier != content.categoryIdentifier)
            continue;
        for (const NotificationAction& action : category.actions) {
            if (action.identifier == actionKey)
                return action.option == NotificationAction::Option::foreground;
        }
    }
    return false;
}

void NotificationDispatcher::forget(uint serverId)
{
    const auto shown = m_shown.find(serverId);
    if (shown == m_shown.end())
        return;
    if (m_serverIds.value(shown->identifier) == serverId)
        m_serverIds.remove(shown->identifier);
    m_shown.erase(shown);
}
