#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Where an appointment stands in time, in one line: "Starts in 3 days",
// "Ends in 2 hours, 5 minutes", "Appointment ended" or "No start date".
// A full day or more counts in days; less in hours and minutes, seconds
// dropped and no unit left out ("Starts in 0 hours, 0 minutes"). Pure.
namespace AppointmentCountdown {

QString text(
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end, const QDateTime& now);

} // namespace AppointmentCountdown
