#include "AppNotificationRouter.h"

#include "AppNotices.h"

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

AppNotificationRouter::AppNotificationRouter(NotificationDispatcher& dispatcher, AppNotices& notices,
    QStringList noteCategories, QStringList mirroredCategories, std::function<bool()> isApplicationActive,
    QObject* parent)
    : QObject(parent)
    , m_notices(notices)
    , m_mirroredCategories(std::move(mirroredCategories))
    , m_isApplicationActive(std::move(isApplicationActive))
{
    dispatcher.setResponder(
        noteCategories, this, [this](const NotificationResponse& response) { respond(response); });
    connect(&dispatcher, &NotificationDispatcher::delivered, this, &AppNotificationRouter::presented);
}

void AppNotificationRouter::respond(const NotificationResponse& response)
{
    static const std::pair<const char*, ItemKind> notesByKey[] {
        { "goalId", ItemKind::goal },
        { "taskId", ItemKind::task },
        { "habitId", ItemKind::habit },
        { "eventId", ItemKind::event },
        { "appointmentId", ItemKind::appointment },
        { "odysseyId", ItemKind::odyssey },
    };
    const QVariantMap& info = response.content.userInfo;
    // The window comes forward first; the request follows once it is there.
    const auto later = [this](auto request) { QTimer::singleShot(OpenDelayMs, this, request); };
    if (idIn(info, QStringLiteral("noteId"))) {
        for (const auto& [key, kind] : notesByKey) {
            if (const auto id = idIn(info, QString::fromLatin1(key))) {
                later([this, item = ItemRef { kind, *id }] { Q_EMIT m_notices.notesOpened(item); });
                return;
            }
        }
        return;
    }
    if (const auto goalId = idIn(info, QStringLiteral("goalId"))) {
        later([this, item = ItemRef { ItemKind::goal, *goalId }] { Q_EMIT m_notices.itemOpened(item); });
        return;
    }
    Q_EMIT m_notices.toastRequested(InAppToastMessage { response.content.title, response.content.body });
}

void AppNotificationRouter::presented(const NotificationRequest& request)
{
    if (m_mirroredCategories.contains(request.content.categoryIdentifier) || !m_isApplicationActive())
        return;
    Q_EMIT m_notices.toastRequested(InAppToastMessage { request.content.title, request.content.body });
}
