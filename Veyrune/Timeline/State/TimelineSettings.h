#pragma once

#include <QString>

class UserDefaults;

// The panel's settings as every part of the timeline reads them, afresh at
// each use so a change shows at the next render or pass.
struct TimelineSettings
{
    static constexpr double defaultHeight = 80.0;
    static constexpr double minimumHeight = 20.0;
    static constexpr double maximumHeight = 400.0;

    double height = defaultHeight;
    // "top" or "bottom": the screen edge the panel is docked to.
    QString position = QStringLiteral("top");
    bool autoResize = true;
    bool transparentBackground = false;
    bool use24HourFormat = false;
    // Added below the panel's height to form the zone the guard keeps clear.
    double zoneExtraPadding = 10.0;

    bool isAtTop() const { return position == u"top"; }

    static TimelineSettings read(const UserDefaults& defaults);
    // A stored or synced height may be anything: a non-finite one, or one
    // outside what the panel can show, reads as the default.
    static double sanitizedHeight(double stored);
};
