#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Shell/NotificationsPreferencesView.h"

namespace {

const GalleryRegistration notificationsTab { { QStringLiteral("notifications-preferences"), QSize(520, 720),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.defaults().set(NotificationPreferences::ToastBackgroundColorKey, QStringLiteral("#1F2937"));
        ui.defaults().set(NotificationPreferences::ToastPositionKey, QStringLiteral("bottomRight"));
        return std::make_unique<NotificationsPreferencesView>(ui.env());
    } } };

} // namespace
