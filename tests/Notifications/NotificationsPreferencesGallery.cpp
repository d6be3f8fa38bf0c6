#include "Support/Gallery.h"
#include "Support/RecordingSpeaker.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Notifications/NotificationsPreferencesView.h"
#include "Veyrune/Notifications/VocalReminderGuide.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"

namespace {

const GalleryRegistration notificationsTab { { QStringLiteral("notifications-preferences"), QSize(520, 720),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.defaults().set(NotificationPreferences::ToastBackgroundColorKey, QStringLiteral("#1F2937"));
        ui.defaults().set(NotificationPreferences::ToastPositionKey, QStringLiteral("bottomRight"));
        return std::make_unique<NotificationsPreferencesView>(ui.env());
    } } };

const GalleryRegistration vocalGuide { { QStringLiteral("vocal-reminder-guide"), QSize(480, 900),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        static RecordingSpeaker voice;
        return std::make_unique<VocalReminderGuide>(voice);
    } } };

} // namespace
