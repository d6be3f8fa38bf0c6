#include "ScheduleIntent.h"

ScheduleIntent::ScheduleIntent(QString title, QString rawInput)
    : title(std::move(title))
    , rawInput(std::move(rawInput))
{ }
