#pragma once

#include <QString>

class UserDefaults;
class WindowSystem;

// Whether the program may move other applications' windows. On X11 any client
// can move any window, so the session's ability alone is not enough: the user
// opts in ("desktop.windowControl.allowed", off until they do).
class WindowControl
{
public:
    static inline const QString allowedKey = QStringLiteral("desktop.windowControl.allowed");

    static bool isAllowed(const WindowSystem& system, const UserDefaults& defaults);
    static void setAllowed(UserDefaults& defaults, bool allowed);
};
