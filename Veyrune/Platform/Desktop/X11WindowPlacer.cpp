#include "X11WindowPlacer.h"

#include "X11Display.h"

#include "Veyrune/Platform/Foundation/Log.h"

namespace {

using namespace X11;

std::optional<xcb_window_t> firstWindowOf(const Display& display, const WindowPlacer::Owner& owner)
{
    const std::vector<xcb_window_t> windows = display.clientWindows();
    if (owner.pid > 0) {
        for (const xcb_window_t window : windows) {
            const std::vector<uint32_t> pid
                = display.cardinals(window, display.atom(WmPid), XCB_ATOM_CARDINAL);
            if (!pid.empty() && pid.front() == owner.pid)
                return window;
        }
    }
    for (const xcb_window_t window : windows) {
        for (const QString& name : display.classNames(window)) {
            if (owner.classNames.contains(name, Qt::CaseInsensitive))
                return window;
        }
    }
    return std::nullopt;
}

} // namespace

X11WindowPlacer::X11WindowPlacer(QString displayName)
    : m_display(std::move(displayName))
{ }

WindowPlacer::Outcome X11WindowPlacer::placeFirstWindow(const Owner& owner, const QRect& frame)
{
    Display display(m_display);
    if (!display.ok()) {
        Log::line(QStringLiteral("[WindowPlacement]"), Log::Marker::Warning,
            QStringLiteral("%1 stays where it opens: the X display \"%2\" cannot be reached")
                .arg(owner.name, m_display.isEmpty() ? qEnvironmentVariable("DISPLAY") : m_display));
        return Outcome::Unavailable;
    }
    const std::optional<xcb_window_t> window = firstWindowOf(display, owner);
    if (!window)
        return Outcome::NotPlaced;

    const std::array<int, 4> extents = display.frameExtents(*window);
    const QRect contents = frame.adjusted(extents[0], extents[2], -extents[1], -extents[3]);
    if (contents.isEmpty())
        return Outcome::NotPlaced;
    if (display.geometry(*window) == contents)
        return Outcome::Placed;

    // A maximized or full-screen window would keep its size.
    if (display.supports(WmState)) {
        display.sendToRoot(*window, display.atom(WmState),
            { StateRemove, display.atom(MaximizedVert), display.atom(MaximizedHorz), SourceTool, 0 });
        display.sendToRoot(
            *window, display.atom(WmState), { StateRemove, display.atom(Fullscreen), 0, SourceTool, 0 });
    }
    display.requestFrame(*window, frame);
    display.sync();
    // A window manager may still be working on it: a later try sees the result.
    return display.geometry(*window) == contents ? Outcome::Placed : Outcome::NotPlaced;
}
