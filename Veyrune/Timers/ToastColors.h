#pragma once

#include "Veyrune/Timers/State/PomodoroToastLook.h"

#include <QColor>

// The pomodoro toast's colours as shown: the stored hexadecimal text, or,
// when it does not parse, the toast's own dark blue and white.
namespace ToastColors {

QColor background(const PomodoroToastLook& look);
QColor text(const PomodoroToastLook& look);

} // namespace ToastColors
