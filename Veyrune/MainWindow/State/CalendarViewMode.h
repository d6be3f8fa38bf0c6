#pragma once

// How the calendar shows its dates.
enum class CalendarViewMode { day, week, month, year };
