#pragma once

// How the calendar paints its items, one look per place, so the day and
// week grids, the all-day rows and the month view draw alike: each drawn
// thing in its own file, over the faces made when a view lays out.
#include "BlockPainter.h"
#include "CellPainter.h"
#include "ChipPainter.h"
#include "PainterFaces.h"
#include "PeriodPainter.h"
