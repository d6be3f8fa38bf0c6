#pragma once

#include "Veyrune/MainWindow/State/DetailScreen.h"

class MainWindowState;
class QWidget;

// The detail column's own screens, for what has no screen of its own yet: an
// item's overview, its notes' place, the wait for a
// participant's settings, and the quiet column when nothing is chosen.
namespace PlainScreens {

QWidget* create(const DetailScreen& screen, MainWindowState& state, QWidget* parent);

} // namespace PlainScreens
