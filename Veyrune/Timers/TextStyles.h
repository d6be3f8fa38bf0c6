#pragma once

#include "Veyrune/Timers/State/PomodoroToastLook.h"

#include <QFont>

// The named text styles as fonts, sized from the desktop's own font so they
// follow the user's font size.
QFont styledFont(TextStyle style, const QFont& base);
QFont styledFont(TextStyle style);
