#pragma once

#include "Veyrune/Preferences/PreferencesPage.h"

class AdminModeManager;
class HolidayPreferencesManager;

// The one place that says which page each preferences tab shows: every
// subsystem's page registers here as it arrives. Admin Settings is listed
// for administrators only.
PreferencesPages preferencesPages(AdminModeManager& admin, HolidayPreferencesManager& holidays);
