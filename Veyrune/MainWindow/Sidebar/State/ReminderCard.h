#pragma once

#include "CardContent.h"

class LocalReminder;

// The reminder's card as the sidebar lists it: a symbol and badge for its
// status, its priority, where it happens and how far off (or past) it is.
namespace ReminderCard {

// "Completed" (green), "Cancelled" (red), or "Pending" (blue) for any other
// status, "pending" included; compared lower-cased.
CardContent::Badge statusBadge(const LocalReminder& reminder);
// The symbol matching the badge: a tick, a cross or a bell.
QString statusSymbol(const LocalReminder& reminder);
CardContent content(const LocalReminder& reminder);

} // namespace ReminderCard
