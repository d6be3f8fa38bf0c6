#pragma once

#include <QStringView>

// The dropdown's own marks beside the program's log markers: a control the
// user pressed, and a step of finding the user something to do now.
namespace MenuBarMarkers {
inline constexpr QStringView Action = u"🔵";
inline constexpr QStringView Aim = u"🎯";
} // namespace MenuBarMarkers
