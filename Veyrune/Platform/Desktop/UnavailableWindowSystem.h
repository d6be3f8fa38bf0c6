#pragma once

#include "WindowSystem.h"

// The window system of sessions that do not let one client see or move
// another's windows (Wayland, the offscreen platform): no windows, no moves,
// and one log line the first time a move is asked for.
class UnavailableWindowSystem final : public WindowSystem
{
public:
    // `reason` completes "window control is not available on …".
    explicit UnavailableWindowSystem(QString reason);

    bool canControlWindows() const override { return false; }
    QList<Window> windows() const override { return {}; }
    QList<Screen> screens() const override { return {}; }
    std::optional<int> primaryScreen() const override { return std::nullopt; }
    bool setFrame(quint64 windowId, const QRect& frame) override;
    qint64 ownPid() const override;

private:
    QString m_reason;
    bool m_told = false;
};
