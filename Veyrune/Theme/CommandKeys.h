#pragma once

#include <QKeySequence>

// The keys of the program's commands where the desktop names none of its own.
namespace CommandKeys {

// The desktop's Preferences key, or Ctrl+, where it has none (most Linux
// desktops), so every Settings entry shows and answers the same key.
QKeySequence preferences();

} // namespace CommandKeys
