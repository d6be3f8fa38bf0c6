#pragma once

#include "Veyrune/Platform/Desktop/ColorScheme.h"

#include <QPalette>

// The palette for the desktop's light or dark preference: the desktop's own
// palette when it already has that lightness, otherwise a neutral palette of
// the other lightness that keeps the desktop's accent. (Without a platform
// theme that follows the preference, Qt hands a light palette to a desktop
// that asked for dark.)
QPalette schemePalette(ColorScheme scheme, const QPalette& desktopPalette);
