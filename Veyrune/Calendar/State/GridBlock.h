#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDate>
#include <QRectF>

// One timed block, period band or reminder marker of the day and week grids
// where the layout put it: the item (or its piece of the day), the day whose
// column holds it and its place in the grid's points.
struct GridBlock
{
    CalendarEventItem item;
    QDate day;
    QRectF rect;
};
