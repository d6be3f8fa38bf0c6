#pragma once

#include "CardContent.h"

#include <QDateTime>

class LocalAppointment;
class LocalEvent;

// The event's and the appointment's card: one design, told apart by the
// leading symbol and the untitled text. The status comes from the dates as
// much as from the stored status: "Upcoming", "In Progress", "Finished",
// with "Cancelled" and "Done" first.
namespace EventCard {

CardContent::Badge statusBadge(const LocalEvent& event, const QDateTime& now);
CardContent::Badge statusBadge(const LocalAppointment& appointment, const QDateTime& now);
// A start still ahead; else the target date; else the distant future.
QDateTime displayDate(const LocalEvent& event, const QDateTime& now);
QDateTime displayDate(const LocalAppointment& appointment, const QDateTime& now);

CardContent content(const LocalEvent& event, const QDateTime& now);
CardContent content(const LocalAppointment& appointment, const QDateTime& now);

} // namespace EventCard
