#pragma once

#include "WindowPlacer.h"

// The placer of sessions that do not let one application move another's
// windows (Wayland, the offscreen platform): each request is one log line.
class UnavailableWindowPlacer final : public WindowPlacer
{
public:
    // `reason` completes "window placement is not available on …".
    explicit UnavailableWindowPlacer(QString reason);

    Outcome placeFirstWindow(const Owner& owner, const QRect& frame) override;

private:
    QString m_reason;
};
