#pragma once

#include "TimeSlot.h"

class SchedulableItem;

// One placement of a run: the item starts at the slot's start. The item is the
// task or goal that was handed in; the run never writes to it.
struct ScheduledResult
{
    SchedulableItem* item = nullptr;
    TimeSlot timeSlot;
    bool isAutoScheduled = true;
};
