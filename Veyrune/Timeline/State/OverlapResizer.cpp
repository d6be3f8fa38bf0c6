#include "Veyrune/Timeline/State/OverlapResizer.h"

#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

const QString tag = QStringLiteral("[TimelineWindowManager]");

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
    for (const WindowSystem::Window& window : m_system.windows()) {
        if (window.pid == m_system.ownPid() || window.minimised || window.fullScreen
            || !window.frame.intersects(panelFrame))
            continue;
        if (!m_originalFrames.contains(window.id))
            m_originalFrames.insert(window.id, window);
        const QRect cleared = clearedFrame(window.frame, panelFrame, panelAtTop);
        if (m_system.setFrame(window.id, cleared))
            Log::line(tag, Log::Marker::Done,
                QStringLiteral("Adjusted window for %1: %2 -> %3")
                    .arg(window.appName, text(window.frame), text(cleared)));
        else
            Log::line(tag, Log::Marker::Failed,
                QStringLiteral("Failed to adjust window for %1").arg(window.appName));
    }
    return Outcome::Adjusted;
}

void OverlapResizer::restore()
{
    for (const WindowSystem::Window& window : std::as_const(m_originalFrames))
        m_system.setFrame(window.id, window.frame);
    m_originalFrames.clear();
}

QRect OverlapResizer::clearedFrame(const QRect& window, const QRect& panel, bool panelAtTop)
{
    if (panelAtTop) {
        const int clearTop = panel.top() + panel.height();
        const int overlap = clearTop - window.top();
        if (overlap <= 0)
            return window;
        if (window.height() - overlap <= 0)
            return window.translated(0, clearTop - window.top());
        return window.adjusted(0, overlap, 0, 0);
    }
    const int overlap = window.top() + window.height() - panel.top();
    if (overlap <= 0)
        return window;
    if (window.height() - overlap <= 0)
        return window.translated(0, panel.top() - window.height() - window.top());
    return window.adjusted(0, 0, 0, -overlap);
}
