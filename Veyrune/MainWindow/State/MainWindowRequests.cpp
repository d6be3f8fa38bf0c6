#include "MainWindowState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/App/NotificationPayload.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// Requests from outside the window (notifications, toasts, the menu-bar
// dropdown, the timeline) become changes of its selection and notes. A
// request without a usable id, or naming an item that is not stored, changes
// nothing.

PersistentModel* MainWindowState::stored(ItemKind kind, const QUuid& id) const
{
    ModelContext& context = m_env.modelContext;
    const auto first = [](auto result) -> PersistentModel* { return result.ok() ? *result : nullptr; };
    switch (kind) {
    case ItemKind::goal:
        return first(context.fetchUnique<LocalGoal>(id));
    case ItemKind::task:
        return first(context.fetchUnique<LocalTask>(id));
    case ItemKind::habit:
        return first(context.fetchUnique<LocalHabit>(id));
    case ItemKind::event:
        return first(context.fetchUnique<LocalEvent>(id));
    case ItemKind::appointment:
        return first(context.fetchUnique<LocalAppointment>(id));
    case ItemKind::odyssey:
        return first(context.fetchUnique<LocalOdyssey>(id));
    case ItemKind::reminder:
        return first(context.fetchUnique<LocalReminder>(id));
    }
    return nullptr;
}

void MainWindowState::openDetail(const Notification& notification, ItemKind kind, const QString& userInfoKey)
{
    std::optional<QUuid> id = NotificationPayload::objectId(notification);
    if (!userInfoKey.isEmpty()) {
        if (const auto fromInfo = NotificationPayload::infoId(notification, userInfoKey))
            id = fromInfo;
    }
    if (!id)
        return;
    select(kind, id);
    if (kind != ItemKind::reminder)
        setNotesRequest(kind, std::nullopt);
}

void MainWindowState::openNotes(const Notification& notification, ItemKind kind)
{
    const std::optional<QUuid> id = NotificationPayload::objectId(notification);
    if (id && stored(kind, *id))
        setNotesRequest(kind, id);
}

void MainWindowState::startTimerForGoal(const Notification& notification)
{
    const std::optional<QUuid> id = NotificationPayload::infoId(notification, QStringLiteral("goalId"));
    if (!id)
        return;
    LocalGoal* goal = static_cast<LocalGoal*>(m_queries.listed(ItemKind::goal, *id));
    if (!goal)
        return;
    // The timer starts only from its stopped state: a running one is left as it is.
    m_env.timers.startGoalTimer(*goal, timerTargetSeconds(*goal));
}

void MainWindowState::clearAllSelections()
{
    for (ItemKind kind : ItemKinds::exclusiveGroup())
        select(kind, std::nullopt);
    m_listSelection.reset();
    m_invitations.reset();
}

void MainWindowState::openEntityDetail(const Notification& notification)
{
    const std::optional<QUuid> id = NotificationPayload::infoId(notification, QStringLiteral("entityId"));
    const std::optional<QString> type
        = NotificationPayload::infoText(notification, QStringLiteral("entityType"));
    const std::optional<QString> section
        = NotificationPayload::infoText(notification, QStringLiteral("section"));
    if (!id || !type || !section)
        return;
    // Every kind the dropdown names opens, habits, odysseys and reminders too.
    static const QHash<QString, ItemKind> kinds { { QStringLiteral("goal"), ItemKind::goal },
        { QStringLiteral("task"), ItemKind::task }, { QStringLiteral("event"), ItemKind::event },
        { QStringLiteral("appointment"), ItemKind::appointment },
        { QStringLiteral("habit"), ItemKind::habit }, { QStringLiteral("odyssey"), ItemKind::odyssey },
        { QStringLiteral("reminder"), ItemKind::reminder } };
    const auto found = kinds.constFind(*type);
    if (found == kinds.cend())
        return;
    const ItemKind kind = *found;
    select(kind, id);
    for (ItemKind other : ItemKinds::allCases()) {
        if (other != kind)
            select(other, std::nullopt);
    }
    if (kind == ItemKind::reminder)
        return;
    if (*section == u"notes") {
        if (stored(kind, *id))
            setNotesRequest(kind, id);
        return;
    }
    setNotesRequest(kind, std::nullopt);
    // "Delete" asks, as the sidebar's own delete does, for the kinds the window deletes.
    if (*section == u"delete")
        m_deletions.requestDelete(kind, *id);
}

void MainWindowState::recordTaskUnitCompletion(const Notification& notification)
{
    if (const auto taskId = NotificationPayload::infoId(notification, QStringLiteral("taskId")))
        m_env.notificationCenter.post(AppNotification::RecordUnitCompletion, {},
            { { QStringLiteral("taskId"), QVariant::fromValue(*taskId) } });
}

void MainWindowState::openEntityFromTimeline(const Notification& notification)
{
    const std::optional<QUuid> id = NotificationPayload::infoId(notification, QStringLiteral("entityId"));
    const std::optional<QString> type
        = NotificationPayload::infoText(notification, QStringLiteral("entityType"));
    if (!id || !type)
        return;
    Q_EMIT activationRequested();
    setCurrentSidebarView(SidebarViewType::calendar);
    for (ItemKind kind : ItemKinds::allCases())
        select(kind, std::nullopt);
    // A step's entry carries its parent's id, so it opens as its parent.
    static const QHash<QString, ItemKind> kinds { { QStringLiteral("goal"), ItemKind::goal },
        { QStringLiteral("goal step"), ItemKind::goal }, { QStringLiteral("task"), ItemKind::task },
        { QStringLiteral("task step"), ItemKind::task }, { QStringLiteral("event"), ItemKind::event },
        { QStringLiteral("event step"), ItemKind::event },
        { QStringLiteral("appointment"), ItemKind::appointment },
        { QStringLiteral("appointment step"), ItemKind::appointment },
        { QStringLiteral("reminder"), ItemKind::reminder }, { QStringLiteral("odyssey"), ItemKind::odyssey },
        { QStringLiteral("habit"), ItemKind::habit } };
    const auto found = kinds.constFind(type->toLower());
    if (found != kinds.cend())
        select(*found, id);
}
