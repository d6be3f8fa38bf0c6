#pragma once

#include <QDateTime>

class ModelContext;
class LocalEvent;
class LocalTask;

// A working week around the pinned Monday, 2 March 2026 in Berlin: two
// overlapping morning items and lunch on Monday, an auto-scheduled goal on
// Tuesday, a reminder, a step due on Wednesday, a daily habit and a
// three-day task, all saved.
namespace CalendarFixture {

struct Items
{
    LocalTask* review = nullptr;
    LocalEvent* lunch = nullptr;
};

Items fill(ModelContext& context);

} // namespace CalendarFixture
