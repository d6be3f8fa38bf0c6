#include "ClockSettings.h"

ClockSettings& ClockSettings::instance()
{
    static ClockSettings settings;
    return settings;
}
