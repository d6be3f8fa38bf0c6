#include "Veyrune/Timeline/State/ZoneGuard.h"

#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Timeline/State/TimelineSettings.h"

#include <cmath>

namespace {

const QString tag = QStringLiteral("[TimelineZoneGuard]");

qint64 area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

ZoneGuard::ZoneGuard(WindowSystem& system, const UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_system(system)
    , m_defaults(defaults)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ZoneGuard::enforceZone);
}

void ZoneGuard::startMonitoring()
{
    if (isActive())
        return;
    if (!WindowControl::isAllowed(m_system, m_defaults)) {
        Log::line(
            tag, Log::Marker::Warning, QStringLiteral("Window control not allowed; the zone is not guarded"));
        return;
    }
    m_timer.start();
    enforceZone();
    Log::line(tag, {}, QStringLiteral("Started monitoring timeline zone"));
}

void ZoneGuard::stopMonitoring()
{
    if (!isActive())
        return;
    m_timer.stop();
    Log::line(tag, {}, QStringLiteral("Stopped monitoring timeline zone"));
}

void ZoneGuard::enforceZone()
{
    const TimelineSettings settings = TimelineSettings::read(m_defaults);
    if (!settings.isAtTop() || !WindowControl::isAllowed(m_system, m_defaults))
        return;
    // In points, as the panel's height is; each screen turns it into its pixels.
    const double zonePoints = settings.height + settings.zoneExtraPadding;
    const QList<WindowSystem::Screen> screens = m_system.screens();
    const std::optional<int> primary = m_system.primaryScreen();
    for (const WindowSystem::Window& window : m_system.windows()) {
        if (!mayMove(window))
            continue;
        const auto screen = screenOf(window.frame, screens, primary);
        if (!screen)
            continue;
        const int zoneHeight = int(std::ceil(zonePoints * screen->scale));
        const auto moved = movedOutOfZone(window.frame, *screen, zoneHeight);
        if (moved && m_system.setFrame(window.id, *moved))
            Log::line(
                tag, {}, QStringLiteral("Moved window from %1 out of timeline zone").arg(window.appName));
    }
}

bool ZoneGuard::mayMove(const WindowSystem::Window& window) const
{
    return window.ordinary && window.pid != m_system.ownPid() && window.appName != excludedAppName
        && !window.minimised && !window.fullScreen;
}

std::optional<WindowSystem::Screen> ZoneGuard::screenOf(
    const QRect& window, const QList<WindowSystem::Screen>& screens, std::optional<int> primary)
{
    std::optional<WindowSystem::Screen> best;
    qint64 bestArea = 0;
    for (const WindowSystem::Screen& screen : screens) {
        const qint64 shared = area(screen.frame.intersected(window));
        if (shared > bestArea) {
            best = screen;
            bestArea = shared;
        }
    }
    if (!best && primary && *primary >= 0 && *primary < screens.size())
        best = screens[*primary];
    return best;
}

std::optional<QRect> ZoneGuard::movedOutOfZone(
    const QRect& window, const WindowSystem::Screen& screen, int zoneHeight)
{
    const int zoneBottom = screen.frame.top() + zoneHeight;
    if (window.top() >= zoneBottom)
        return std::nullopt;
    const int lowestTop = screen.available.top() + screen.available.height() - window.height();
    const int top = std::max(std::min(zoneBottom, lowestTop), screen.available.top());
    if (top <= window.top())
        return std::nullopt;
    return window.translated(0, top - window.top());
}
