#pragma once

#include "Veyrune/Platform/Desktop/WindowSystem.h"

#include <QMap>

// A desktop of windows in memory: what the window-zone rules see and write.
class FakeWindowSystem final : public WindowSystem
{
public:
    bool controllable = true;
    QList<Window> listed;
    QList<Screen> screenList { { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080) } };
    std::optional<int> primary = 0;
    qint64 pid = 4242;
    // Every frame written, in order.
    QList<QPair<quint64, QRect>> writes;

    bool canControlWindows() const override { return controllable; }
    QList<Window> windows() const override { return listed; }
    QList<Screen> screens() const override { return screenList; }
    std::optional<int> primaryScreen() const override { return primary; }
    qint64 ownPid() const override { return pid; }

    bool setFrame(quint64 windowId, const QRect& frame) override
    {
        writes.append({ windowId, frame });
        for (Window& window : listed)
            if (window.id == windowId) {
                window.frame = frame;
                return true;
            }
        return false;
    }

    QRect frameOf(quint64 windowId) const
    {
        for (const Window& window : listed)
            if (window.id == windowId)
                return window.frame;
        return {};
    }
};
