#include "AppNotificationRouter.h"

#include "AppNotificationNames.h"

#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"

#include <QTimer>
#include <QUuid>

#include <optional>

namespace {

// A user-info value counts only as the text of a valid id.
std::optional<QUuid> idIn(const QVariantMap& userInfo, const QString& key)
{
    const QVariant value = userInfo.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QUuid id = QUuid::fromString(value.toString());
    if (id.isNull())
        return std::nullopt;
    return id;
}

} // namespace

AppNotificationRouter::AppNotificationRouter(NotificationDispatcher& dispatcher, NotificationCenter& center,
    QStringList noteCategories, QStringList mirroredCategories, std::function<bool()> isApplicationActive,
    QObject* parent)
    : QObject(parent)
    , m_center(center)
    , m_mirroredCategories(std::move(mirroredCategories))
    , m_isApplicationActive(std::move(isApplicationActive))
{
    dispatcher.setResponder(
        noteCategories, this, [this](const NotificationResponse& response) { respond(response); });
    connect(&dispatcher, &NotificationDispatcher::delivered, this, &AppNotificationRouter::presented);
}

void AppNotificationRouter::respond(const NotificationResponse& response)
{
    static const std::pair<const char*, QString> notesByKey[] {
        { "goalId", AppNotification::OpenGoalNotes },
        { "taskId", AppNotification::OpenTaskNotes },
        { "habitId", AppNotification::OpenHabitNotes },
        { "eventId", AppNotification::OpenEventNotes },
        { "appointmentId", AppNotification::OpenAppointmentNotes },
        { "odysseyId", AppNotification::OpenOdysseyNotes },
    };
    const QVariantMap& info = response.content.userInfo;
    const auto later = [this](QString name, QVariant object, QVariantMap userInfo) {
        // The window comes forward first; the request follows once it is there.
        QTimer::singleShot(
            OpenDelayMs, this, [this, name, object, userInfo] { m_center.post(name, object, userInfo); });
    };
    if (idIn(info, QStringLiteral("noteId"))) {
        for (const auto& [key, name] : notesByKey) {
            if (const auto id = idIn(info, QString::fromLatin1(key))) {
                later(name, QVariant::fromValue(*id), {});
                return;
            }
        }
        return;
    }
    if (const auto goalId = idIn(info, QStringLiteral("goalId"))) {
        later(AppNotification::OpenGoalDetail, {},
            { { QStringLiteral("goalId"), QVariant::fromValue(*goalId) } });
        return;
    }
    m_center.post(AppNotification::InAppToast, {},
        { { QStringLiteral("title"), response.content.title },
            { QStringLiteral("body"), response.content.body } });
}

void AppNotificationRouter::presented(const NotificationRequest& request)
{
    if (m_mirroredCategories.contains(request.content.categoryIdentifier) || !m_isApplicationActive())
        return;
    m_center.post(AppNotification::InAppToast, {},
        { { QStringLiteral("title"), request.content.title },
            { QStringLiteral("body"), request.content.body } });
}
