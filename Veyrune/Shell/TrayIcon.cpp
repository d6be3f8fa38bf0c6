#include "TrayIcon.h"

#include "AppCommands.h"

#include "Veyrune/Platform/Foundation/Log.h"

TrayIcon::TrayIcon(AppCommands& commands, QObject* parent)
    : QObject(parent)
    , m_icon(QIcon(QStringLiteral(":/desktop/veyrune.svg")))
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
    m_available = QSystemTrayIcon::isSystemTrayAvailable();
    if (!m_available) {
        Log::line(u"[VeyruneApp]", Log::Marker::Nothing,
            QStringLiteral("No system tray here: Veyrune keeps running when its window closes; start it "
                           "again to show it"));
        return;
    }
    m_icon.show();
}
