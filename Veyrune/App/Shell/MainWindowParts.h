#pragma once

#include "Veyrune/MainWindow/ContentView.h"

class DetailScreens;

// The one place that says which sidebar and which detail screens the main
// window is built with: each screen registers here as it arrives, and the
// sidebar's factory replaces the plain one.
ContentView::Parts mainWindowParts(DetailScreens& screens);
