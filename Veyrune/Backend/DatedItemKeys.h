#pragma once

#include "PartnerRows.h"

// The keys in which the rows of events and appointments differ: the column
// naming the item, and the item's fields as the invitation views and the
// lifecycle functions name them. Everything else of the two kinds is alike,
// so their records are one set of templates over these.
struct EventKeys
{
    static constexpr const char* itemId = PartnerItemKey::event;
    static constexpr char title[] = "event_title";
    static constexpr char location[] = "event_location";
    static constexpr char startDate[] = "event_start_date";
    // The start as a cancellation answer names it.
    static constexpr char cancelledStart[] = "event_start_time";
    static constexpr char cancellationReason[] = "cancellation_reason";
};

struct AppointmentKeys
{
    static constexpr const char* itemId = PartnerItemKey::appointment;
    static constexpr char title[] = "appointment_title";
    static constexpr char location[] = "appointment_location";
    static constexpr char startDate[] = "appointment_start_date";
    static constexpr char cancelledStart[] = "appointment_start_date";
    static constexpr char cancellationReason[] = "reason";
};
