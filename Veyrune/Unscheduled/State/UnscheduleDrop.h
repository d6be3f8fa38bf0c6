#pragma once

#include <QByteArray>

class ModelContext;

// A calendar item dropped on the unscheduled panel loses its place in time:
// its dates are cleared and it is no longer auto-scheduled; an event or an
// appointment is also flagged as needing a new date; a step loses its start.
// The payload's kind is matched exactly; a kind the panel does not hold, an
// id it does not know, or data that is no payload changes nothing.
namespace UnscheduleDrop {

// Whether something was unscheduled (and saved; a failed save is ignored).
bool unschedule(ModelContext& context, const QByteArray& payload);

} // namespace UnscheduleDrop
