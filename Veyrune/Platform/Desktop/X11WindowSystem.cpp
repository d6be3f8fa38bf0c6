#include "X11WindowSystem.h"

#include "X11Display.h"

#include <QGuiApplication>
#include <QScreen>

using namespace X11;

namespace {

// A window without a type is an ordinary one (EWMH); with types, the first is
// the one the application prefers.
bool isOrdinary(const X11::Display& display, xcb_window_t id)
{
    const std::vector<uint32_t> types = display.cardinals(id, display.atom(WindowType), XCB_ATOM_ATOM);
    return types.empty() || types.front() == display.atom(WindowTypeNormal);
}

// Qt keeps a screen's native top left and divides its lengths by the ratio.
QRect nativeFrame(const QRect& frame, const QPoint& origin, qreal ratio)
{
    const QPoint topLeft = origin + (frame.topLeft() - origin) * ratio;
    return QRect(topLeft, (QSizeF(frame.size()) * ratio).toSize());
}

} // namespace

X11WindowSystem::X11WindowSystem(const QString& displayName)
    : m_displayName(displayName.isEmpty() ? QString::fromLocal8Bit(qgetenv("DISPLAY")) : displayName)
    , m_display(std::make_unique<X11::Display>(displayName))
{ }

X11WindowSystem::~X11WindowSystem() = default;

bool X11WindowSystem::isConnected() const
{
    return m_display->ok();
}

QList<WindowSystem::Window> X11WindowSystem::windows() const
{
    if (!isConnected())
        return {};
    QList<Window> listed;
    for (const xcb_window_t id : m_display->clientWindows()) {
        const std::optional<QRect> contents = m_display->geometry(id);
        if (!contents)
            continue;
        const std::array<int, 4> extents = m_display->frameExtents(id);
        const std::vector<uint32_t> pid = m_display->cardinals(id, m_display->atom(WmPid), XCB_ATOM_CARDINAL);
        const QStringList names = m_display->classNames(id);
        listed.append({ .id = id,
            .pid = pid.empty() ? 0 : qint64(pid.front()),
            .appName = names.isEmpty() ? QStringLiteral("Unknown") : names.last(),
            .frame = contents->adjusted(-extents[0], -extents[2], extents[1], extents[3]),
            .minimised = m_display->hasState(id, Hidden),
            .fullScreen = m_display->hasState(id, Fullscreen),
            .ordinary = isOrdinary(*m_display, id) });
    }
    return listed;
}

bool X11WindowSystem::sharesQtsDisplay() const
{
    return QGuiApplication::platformName() == u"xcb"
        && m_displayName == QString::fromLocal8Bit(qgetenv("DISPLAY"));
}

QList<WindowSystem::Screen> X11WindowSystem::screens() const
{
    if (!isConnected())
        return {};
    // Qt reads the monitors through RandR, each with its own scale; the root
    // window spans them all and is the fallback where Qt is not on this display.
    if (sharesQtsDisplay() && !QGuiApplication::screens().isEmpty()) {
        QList<Screen> monitors;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QPoint origin = screen->geometry().topLeft();
            const qreal ratio = screen->devicePixelRatio();
            monitors.append({ nativeFrame(screen->geometry(), origin, ratio),
                nativeFrame(screen->availableGeometry(), origin, ratio), ratio });
        }
        return monitors;
    }
    const QRect whole = m_display->rootFrame();
    const std::vector<uint32_t> area
        = m_display->cardinals(m_display->root(), m_display->atom(WorkArea), XCB_ATOM_CARDINAL);
    const QRect available
        = area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : whole;
    return { { whole, available } };
}

std::optional<int> X11WindowSystem::primaryScreen() const
{
    if (!isConnected())
        return std::nullopt;
    if (sharesQtsDisplay()) {
        const qsizetype index = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
        if (index >= 0)
            return int(index);
    }
    return 0;
}

bool X11WindowSystem::setFrame(quint64 windowId, const QRect& frame)
{
    if (!isConnected() || !m_display->requestFrame(xcb_window_t(windowId), frame))
        return false;
    m_display->sync();
    return !xcb_connection_has_error(m_display->c());
}

qint64 X11WindowSystem::ownPid() const
{
    return QCoreApplication::applicationPid();
}
