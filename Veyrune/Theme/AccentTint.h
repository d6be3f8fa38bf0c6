#pragma once

class QWidget;
class ThemeManager;

// A picker (a calendar, a time field) marks what is chosen in the theme's
// accent, with words on it in whichever of white or near-black reads there,
// again whenever the theme or the desktop's scheme changes.
namespace AccentTint {

void follow(QWidget& picker, const ThemeManager& theme);

} // namespace AccentTint
