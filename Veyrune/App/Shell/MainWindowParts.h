#pragma once

#include "Veyrune/MainWindow/ContentView.h"

#include <functional>

class AdminModeManager;
class DetailScreens;

// The one place that says which sidebar and which detail screens the main
// window is built with: each screen registers here as it arrives. The
// sidebar's gear menu and its invitations badge open the preferences.
ContentView::Parts mainWindowParts(
    DetailScreens& screens, AdminModeManager& admin, std::function<void()> openPreferences);
