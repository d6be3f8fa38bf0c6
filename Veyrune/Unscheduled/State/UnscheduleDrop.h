#pragma once

#include "Veyrune/App/StoreWrite.h"

#include <QByteArray>

// A calendar item dropped on the unscheduled panel loses its place in time:
// its dates are cleared and it is no longer auto-scheduled; an event or an
// appointment is also flagged as needing a new date; a step loses its start.
// The payload's kind is matched exactly; a kind the panel does not hold, an
// id it does not know, or data that is no payload changes nothing.
namespace UnscheduleDrop {

// Saved when something was unscheduled; nothing when the payload named
// nothing the panel holds; failed (and nothing changed) when the save failed.
Written unschedule(const StoreWrite& writer, const QByteArray& payload);

} // namespace UnscheduleDrop
