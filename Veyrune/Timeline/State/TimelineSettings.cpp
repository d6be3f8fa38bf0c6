#include "Veyrune/Timeline/State/TimelineSettings.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <cmath>

TimelineSettings TimelineSettings::read(const UserDefaults& defaults)
{
    TimelineSettings settings;
    settings.height = sanitizedHeight(defaults.number(QStringLiteral("timeline.height"), defaultHeight));
    settings.position = defaults.string(QStringLiteral("timeline.position"), settings.position);
    settings.autoResize = defaults.boolean(QStringLiteral("timeline.autoResize"), true);
    settings.transparentBackground
        = defaults.boolean(QStringLiteral("timeline.transparentBackground"), false);
    settings.use24HourFormat = defaults.boolean(QStringLiteral("profile.use24HourFormat"), false);
    const double padding = defaults.number(QStringLiteral("timeline.zoneGuard.extraPadding"), 10.0);
    settings.zoneExtraPadding = std::isfinite(padding) && padding >= 0 ? padding : 10.0;
    return settings;
}

double TimelineSettings::sanitizedHeight(double stored)
{
    if (!std::isfinite(stored) || stored < minimumHeight || stored > maximumHeight)
        return defaultHeight;
    return stored;
}
