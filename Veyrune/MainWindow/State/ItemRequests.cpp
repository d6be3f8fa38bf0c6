#include "ItemRequests.h"

#include "MainWindowState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/App/NotificationPayload.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindWords.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

namespace {

enum class Steps { Refused, AsTheirItem };

// The kind a request names in lower case by the kind's title ("goal",
// "appointment"), or by a step's ("goal step") where steps are taken as
// their item.
std::optional<ItemKind> kindNamed(QStringView lowered, Steps steps)
{
    if (const std::optional<ItemKind> named = ItemKindWords::kindOf(lowered))
        return named;
    const QStringView step = u" step";
    if (steps == Steps::Refused || !lowered.endsWith(step))
        return std::nullopt;
    const std::optional<ItemKind> parent = ItemKindWords::kindOf(lowered.chopped(step.size()));
    const bool hasSteps = parent
        && visitFamily(*parent, [](auto family) { return !std::is_void_v<typename decltype(family)::Step>; });
    return hasSteps ? parent : std::nullopt;
}

} // namespace

ItemRequests::ItemRequests(MainWindowState& window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
    NotificationCenter& center = window.environment().notificationCenter;
    const auto on = [&](const QString& name, auto handler) {
        center.observe(name, this, [this, handler](const Notification& n) { (this->*handler)(n); });
    };
    center.observe(AppNotification::OpenGoalDetail, this,
        [this](const Notification& n) { openDetail(n, ItemKind::goal, QStringLiteral("goalId")); });
    center.observe(AppNotification::OpenTaskDetail, this,
        [this](const Notification& n) { openDetail(n, ItemKind::task, {}); });
    center.observe(AppNotification::OpenReminderDetail, this,
        [this](const Notification& n) { openDetail(n, ItemKind::reminder, {}); });
    const std::pair<QString, ItemKind> notes[] {
        { AppNotification::OpenTaskNotes, ItemKind::task },
        { AppNotification::OpenGoalNotes, ItemKind::goal },
        { AppNotification::OpenEventNotes, ItemKind::event },
        { AppNotification::OpenAppointmentNotes, ItemKind::appointment },
        { AppNotification::OpenHabitNotes, ItemKind::habit },
        { AppNotification::OpenOdysseyNotes, ItemKind::odyssey },
    };
    for (const auto& [name, kind] : notes)
        center.observe(name, this, [this, kind](const Notification& n) { openNotes(n, kind); });
    on(AppNotification::StartTimerForGoal, &ItemRequests::startTimerForGoal);
    on(AppNotification::OpenEntityDetail, &ItemRequests::openEntityDetail);
    on(AppNotification::OpenEntityFromTimeline, &ItemRequests::openEntityFromTimeline);
    on(AppNotification::RecordTaskUnitCompletion, &ItemRequests::recordTaskUnitCompletion);
    center.observe(
        AppNotification::ClearAllSelections, this, [this](const Notification&) { clearAllSelections(); });
}

void ItemRequests::openDetail(const Notification& notification, ItemKind kind, const QString& userInfoKey)
{
    std::optional<QUuid> id = NotificationPayload::objectId(notification);
    if (!userInfoKey.isEmpty()) {
        if (const auto fromInfo = NotificationPayload::infoId(notification, userInfoKey))
            id = fromInfo;
    }
    if (!id)
        return;
    m_window.select(kind, id);
    if (kind != ItemKind::reminder)
        m_window.setNotesRequest(kind, std::nullopt);
}

void ItemRequests::openNotes(const Notification& notification, ItemKind kind)
{
    const std::optional<QUuid> id = NotificationPayload::objectId(notification);
    if (id && m_window.queries().stored(kind, *id))
        m_window.setNotesRequest(kind, id);
}

void ItemRequests::startTimerForGoal(const Notification& notification)
{
    const std::optional<QUuid> id = NotificationPayload::infoId(notification, QStringLiteral("goalId"));
    if (!id)
        return;
    LocalGoal* goal = static_cast<LocalGoal*>(m_window.queries().listed(ItemKind::goal, *id));
    if (!goal)
        return;
    // The timer starts only from its stopped state: a running one is left as it is.
    m_window.environment().timers.startGoalTimer(*goal, m_window.ownSettings().timerTargetSeconds(*goal));
}

void ItemRequests::clearAllSelections()
{
    m_window.clearSelections();
    m_window.invitations().reset();
}

void ItemRequests::openEntityDetail(const Notification& notification)
{
    const std::optional<QUuid> id = NotificationPayload::infoId(notification, QStringLiteral("entityId"));
    const std::optional<QString> type
        = NotificationPayload::infoText(notification, QStringLiteral("entityType"));
    const std::optional<QString> section
        = NotificationPayload::infoText(notification, QStringLiteral("section"));
    if (!id || !type || !section)
        return;
    // Every kind the dropdown names opens, habits, odysseys and reminders too.
    const std::optional<ItemKind> found = kindNamed(*type, Steps::Refused);
    if (!found)
        return;
    const ItemKind kind = *found;
    m_window.select(kind, id);
    for (ItemKind other : ItemKinds::allCases()) {
        if (other != kind)
            m_window.select(other, std::nullopt);
    }
    if (kind == ItemKind::reminder)
        return;
    if (*section == u"notes") {
        if (m_window.queries().stored(kind, *id))
            m_window.setNotesRequest(kind, id);
        return;
    }
    m_window.setNotesRequest(kind, std::nullopt);
    // "Delete" asks, as the sidebar's own delete does, for the kinds the window deletes.
    if (*section == u"delete")
        m_window.deletions().requestDelete(kind, *id);
}

void ItemRequests::recordTaskUnitCompletion(const Notification& notification)
{
    if (const auto taskId = NotificationPayload::infoId(notification, QStringLiteral("taskId")))
        m_window.environment().notificationCenter.post(AppNotification::RecordUnitCompletion, {},
            { { QStringLiteral("taskId"), QVariant::fromValue(*taskId) } });
}

void ItemRequests::openEntityFromTimeline(const Notification& notification)
{
    const std::optional<QUuid> id = NotificationPayload::infoId(notification, QStringLiteral("entityId"));
    const std::optional<QString> type
        = NotificationPayload::infoText(notification, QStringLiteral("entityType"));
    if (!id || !type)
        return;
    Q_EMIT activationRequested();
    m_window.setCurrentSidebarView(SidebarViewType::calendar);
    for (ItemKind kind : ItemKinds::allCases())
        m_window.select(kind, std::nullopt);
    // A step's entry carries its parent's id, so it opens as its parent.
    if (const std::optional<ItemKind> kind = kindNamed(type->toLower(), Steps::AsTheirItem))
        m_window.select(*kind, id);
}
