#pragma once

#include "Veyrune/MainWindow/ContentView.h"

#include <functional>

class AdminModeManager;
class DetailScreens;
class HolidayPreferencesManager;

// The one place that says which sidebar and which detail screens the main
// window is built with: each screen registers here as it arrives. The
// sidebar's gear menu opens the preferences, its invitations badge their
// Connections tab (`openPreferences` takes the tab's title, or none), its
// "Timeline View" shows or hides the timeline panel. The calendar's filters
// switch kinds of holiday in `holidays`.
ContentView::Parts mainWindowParts(DetailScreens& screens, AdminModeManager& admin,
    HolidayPreferencesManager& holidays, std::function<void(const QString& tab)> openPreferences,
    std::function<void()> toggleTimeline = {});
