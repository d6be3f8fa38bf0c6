#pragma once

#include <QStringList>

class IncludeGraph;

// The layers of the program and what each may include. Libraries point down
// only: Platform ← Models ← Backend ← Sync ← App (the screens' environment)
// and Theme (the shared look and controls, over Platform and Models) ←
// screens ← the entry (the files at the top of Veyrune/). Within Platform,
// every layer stands on Foundation alone.
//
// Beyond the folders, two rules hold for what a file reaches through all the
// headers it includes: below the screens nothing reaches Qt Gui or Widgets
// (Platform/Desktop aside, the desktop's own layer), and a state folder
// ("Theme/State", "Detail/State" …) never reaches Qt Widgets.
namespace LayerRules {

// Every breach, as "file:line includes X: reason".
QStringList violations(IncludeGraph& graph);

} // namespace LayerRules
