#pragma once

#include "Veyrune/MainWindow/ContentView.h"

#include <functional>

class AdminModeManager;
class DetailScreens;

// The one place that says which sidebar and which detail screens the main
// window is built with: each screen registers here as it arrives. The
// sidebar's gear menu opens the preferences, its invitations badge their
// Connections tab (`openPreferences` takes the tab's title, or none).
ContentView::Parts mainWindowParts(
    DetailScreens& screens, AdminModeManager& admin, std::function<void(const QString& tab)> openPreferences);
