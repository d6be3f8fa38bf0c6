#pragma once

#include <QString>

// Tests whose binary runs on an X server of its own (veyrune_test's
// X_DISPLAY): what the server shows is what a user sees, pixels a scroll
// moved included, which Qt's offscreen platform never moves.
namespace XDisplay {

// Empty when the binary runs on its X server; else why none could start,
// for the test to skip with.
QString missing();

} // namespace XDisplay
