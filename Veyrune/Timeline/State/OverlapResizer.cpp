#include "Veyrune/Timeline/State/OverlapResizer.h"

#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

const QString tag = QStringLiteral("[TimelineWindowManager]");
const QString windowsTag = QStringLiteral("[WindowResizeManager]");

QString text(const QRect& rect)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

OverlapResizer::OverlapResizer(WindowSystem& system, const UserDefaults& defaults)
    : m_system(system)
    , m_defaults(defaults)
{ }

OverlapResizer::Outcome OverlapResizer::adjust(const QRect& panelFrame, bool panelAtTop)
{
    if (!WindowControl::isAllowed(m_system, m_defaults)) {
        Log::line(tag, Log::Marker::Warning,
            QStringLiteral("Window control not allowed; windows are left as they are"));
        return Outcome::NotAllowed;
    }
    Log::line(tag, {}, QStringLiteral("Timeline rect: %1").arg(text(panelFrame)));
    QList<WindowSystem::Window> overlapping;
    for (const WindowSystem::Window& window : m_system.windows()) {
        // Docks, panels and the desktop's own window are the desktop's to place.
        if (window.pid == m_system.ownPid() || !window.ordinary)
            continue;
        Log::debug(windowsTag, {}, QStringLiteral("  - Window frame: %1").arg(text(window.frame)));
        if (!window.frame.intersects(panelFrame)) {
            Log::debug(windowsTag, {},
                QStringLiteral("  ✗ Window does NOT overlap (timeline: %1)").arg(text(panelFrame)));
            continue;
        }
        Log::debug(windowsTag, {}, QStringLiteral("  ✓ Window OVERLAPS with timeline!"));
        overlapping.append(window);
    }
    Log::line(tag, {}, QStringLiteral("Found %1 overlapping windows").arg(overlapping.size()));
    for (const WindowSystem::Window& window : std::as_const(overlapping)) {
        // A full-screen window keeps its state: the window manager would have
        // to take it out of full screen to give it another frame.
        if (window.minimised || window.fullScreen)
            continue;
        // The first frame is the one the window had before the panel: a later
        // pass that shrinks it again must not make its shrunk frame the one restored.
        if (!m_originalFrames.contains(window.id))
            m_originalFrames.insert(window.id, window);
        const QRect cleared = clearedFrame(window.frame, panelFrame, panelAtTop);
        if (m_system.setFrame(window.id, cleared))
            Log::line(tag, {},
                QStringLiteral("Adjusted window for %1: %2 -> %3")
                    .arg(window.appName, text(window.frame), text(cleared)));
        else
            Log::line(tag, {}, QStringLiteral("Failed to adjust window for %1").arg(window.appName));
    }
    return Outcome::Adjusted;
}

void OverlapResizer::restore()
{
    for (const WindowSystem::Window& window : std::as_const(m_originalFrames))
        m_system.setFrame(window.id, window.frame);
    m_originalFrames.clear();
}

QString OverlapResizer::deniedNotice() const
{
    if (!m_system.canControlWindows())
        return QStringLiteral(
            "An X11 desktop is required to automatically resize windows. Windows may overlap "
            "with the timeline.");
    return QStringLiteral(
        "Permission to control windows is required to automatically resize windows. Windows "
        "may overlap with the timeline. Enable in Preferences > Calendar > Allow Window "
        "Control.");
}

QRect OverlapResizer::clearedFrame(const QRect& window, const QRect& panel, bool panelAtTop)
{
    if (!window.intersects(panel))
        return window;
    const int shrink = panel.height();
    // A window no taller than the panel would be left without a height: it is moved past the panel instead.
    if (window.height() - shrink <= 0) {
        if (panelAtTop)
            return window.translated(0, panel.top() + panel.height() - window.top());
        return window.translated(0, panel.top() - window.height() - window.top());
    }
    if (panelAtTop)
        return window.adjusted(0, shrink, 0, 0);
    return window.adjusted(0, 0, 0, -shrink);
}
