#pragma once

#include "NotificationPickerMember.h"

#include "Veyrune/Models/ItemKind.h"

#include <memory>

class DetailState;

// The picker's member for the item of `state`, by the item's kind: goal,
// habit and task reminders follow the fire-date calculator; reminders,
// events and appointments count the lead time back from the item's own time
// (an event's or appointment's start, its end only when it has no start).
// None for a kind without notifications (odyssey).
namespace NotificationMembers {

std::unique_ptr<NotificationPickerMember> forItem(DetailState& state);

} // namespace NotificationMembers
