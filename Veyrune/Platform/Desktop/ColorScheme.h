#pragma once

// Whether the desktop asks for light or dark colours.
enum class ColorScheme { Light, Dark };
