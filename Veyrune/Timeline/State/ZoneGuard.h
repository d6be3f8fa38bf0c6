#pragma once

#include "Veyrune/Platform/Desktop/WindowSystem.h"

#include <QObject>
#include <QTimer>

#include <optional>

class UserDefaults;

// Keeps other applications' windows out of the band a top-docked panel
// occupies, while the panel is shown: once a second it moves every ordinary
// window (never a dock, a panel or the desktop) that reaches into its
// screen's zone down to the zone's bottom, keeping its size.
// It remembers nothing and never puts a window back.
class ZoneGuard : public QObject
{
    Q_OBJECT

public:
    static inline const QString excludedAppName = QStringLiteral("Veyrune");

    ZoneGuard(WindowSystem& system, const UserDefaults& defaults, QObject* parent = nullptr);

    // Off unless window control is allowed; a second start keeps the one timer.
    void startMonitoring();
    void stopMonitoring();
    bool isActive() const { return m_timer.isActive(); }

    // One pass over the windows; the timer runs it.
    void enforceZone();

    // The screen a window belongs to: the one sharing the largest area with it
    // (the first among equals), else the main screen.
    static std::optional<WindowSystem::Screen> screenOf(
        const QRect& window, const QList<WindowSystem::Screen>& screens, std::optional<int> primary);
    // Where a window reaching into the top `zoneHeight` pixels of its screen
    // goes: its top at the zone's bottom, or as far down as the screen's
    // available area lets it. None when it stays.
    static std::optional<QRect> movedOutOfZone(
        const QRect& window, const WindowSystem::Screen& screen, int zoneHeight);

private:
    bool mayMove(const WindowSystem::Window& window) const;

    WindowSystem& m_system;
    const UserDefaults& m_defaults;
    QTimer m_timer;
};
