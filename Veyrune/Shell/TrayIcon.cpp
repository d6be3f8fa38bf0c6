#include "TrayIcon.h"

#include "AppCommands.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QDBusConnection>

namespace {
constexpr QStringView Tag = u"[VeyruneApp]";
} // namespace

TrayIcon::TrayIcon(AppCommands& commands, QObject* parent)
    : QObject(parent)
    , m_icon(QIcon(QStringLiteral(":/desktop/veyrune.svg")))
    , m_watcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus(),
          QDBusServiceWatcher::WatchForRegistration)
{
    m_menu.setObjectName(QStringLiteral("trayMenu"));
    m_menu.addAction(&commands.showMainWindow);
    m_menu.addSeparator();
    m_menu.addAction(&commands.quit);
    m_icon.setToolTip(QStringLiteral("Veyrune"));
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT clicked(m_icon.geometry());
    });
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayIcon::hostAppeared);
    m_available = QSystemTrayIcon::isSystemTrayAvailable();
    if (!m_available) {
        Log::line(Tag, Log::Marker::Nothing,
            QStringLiteral("No system tray here: Veyrune keeps running when its window closes; start it "
                           "again to show it"));
        return;
    }
    m_icon.show();
}

// The tray keeps the items registered with the watcher that was there: a new
// one knows none, so the icon registers again (hidden and shown), or for the
// first time when there was no tray at start.
void TrayIcon::hostAppeared()
{
    if (m_icon.isVisible())
        m_icon.hide();
    m_icon.show();
    if (!m_available)
        Log::line(Tag, Log::Marker::Done, QStringLiteral("A system tray appeared: Veyrune's icon is in it"));
    m_available = true;
}
