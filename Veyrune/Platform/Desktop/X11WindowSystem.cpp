#include "X11WindowSystem.h"

#include "X11Display.h"

#include <QCoreApplication>

using namespace X11;

X11WindowSystem::X11WindowSystem(const QString& displayName)
    : m_display(std::make_unique<Display>(displayName))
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
            .fullScreen = m_display->hasState(id, Fullscreen) });
    }
    return listed;
}

QList<WindowSystem::Screen> X11WindowSystem::screens() const
{
    if (!isConnected())
        return {};
    const QRect whole = m_display->rootFrame();
    const std::vector<uint32_t> area
        = m_display->cardinals(m_display->root(), m_display->atom(WorkArea), XCB_ATOM_CARDINAL);
    const QRect available
        = area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : whole;
    return { { whole, available } };
}

std::optional<int> X11WindowSystem::primaryScreen() const
{
    return isConnected() ? std::optional(0) : std::nullopt;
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
