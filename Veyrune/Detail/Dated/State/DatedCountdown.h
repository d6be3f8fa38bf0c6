#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Where an event or appointment stands in time, in one line: "Starts in 3
// days", "Ends in 2 hours, 5 minutes", the kind's ended line or "No start date".
// A full day or more counts in days; less in hours and minutes, seconds
// dropped and no unit left out ("Starts in 0 hours, 0 minutes"). At the start
// instant the start has passed. Pure.
namespace DatedCountdown {

// endedLine: "Event ended", " Appointment ended" (DatedKind::endedLine).
QString text(const QString& endedLine, const std::optional<QDateTime>& start,
    const std::optional<QDateTime>& end, const QDateTime& now);

} // namespace DatedCountdown
