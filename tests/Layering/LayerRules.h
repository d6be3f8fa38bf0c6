#pragma once

#include <QStringList>

class BuildGraph;
class IncludeGraph;

// The layers of the program and what each may include. Libraries point down
// only: Platform ← Models ← Backend ← Sync (its engine ← its domains ← the
// service and the direct calls) ← App (the screens' environment)
// ← the logic (engines and every state folder) ← Theme's controls ← the
// screen parts that screens assemble (detail sections, the team sheet, the
// timers' and account widgets) ← the screens ← the program's top (Shell) ←
// the entry (the files at the top of Veyrune/). Within Platform, every layer
// stands on Foundation alone; Theme and its state stand on Platform and
// Models alone, so every screen can use them.
//
// Beyond the folders, two rules hold for what a file reaches through all the
// headers it includes, by the layer of its library: below the logic nothing
// reaches Qt Gui or Widgets (Platform/Desktop aside, the desktop's own
// layer), and the logic (an engine, the lists, any state folder) never
// reaches Qt Widgets. A folder the rules do not name is a screen, or logic
// when it is a state folder.
//
// What differs between kinds of item in one room (the calendar, the detail
// screens, the main window, the timers, the sync) is that room's kind rules,
// its `…KindRules.h`: only the room's own folders include it, except the
// theme's, which every screen stands on.
//
// The files that read the store's values and counts alone (the store's reader
// itself, the sidebar's store lists) reach the object context (ModelContext.h)
// through none of the headers they include.
namespace LayerRules {

// Every breach, as "file:line includes X: reason".
QStringList violations(IncludeGraph& graph);

// Every link of the build that breaks the same order, as "A links B: reason";
// links to libraries outside the program (Qt …) are not the rules' concern.
QStringList linkViolations(const BuildGraph& graph);

} // namespace LayerRules
