#include "Veyrune/Platform/Desktop/WindowControl.h"

#include "Veyrune/Platform/Desktop/WindowSystem.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

bool WindowControl::isAllowed(const WindowSystem& system, const UserDefaults& defaults)
{
    return system.canControlWindows() && defaults.boolean(allowedKey, false);
}

void WindowControl::setAllowed(UserDefaults& defaults, bool allowed)
{
    defaults.set(allowedKey, allowed);
}
