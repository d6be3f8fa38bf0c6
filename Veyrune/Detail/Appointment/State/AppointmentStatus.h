#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The status an appointment's badge shows, worked out from its stored
// lifecycle, its start and the first one it was given, and its attendees'
// replies. Pure: it reads nothing and writes nothing.
namespace AppointmentStatus {

struct Facts
{
    std::optional<QString> lifecycle;
    std::optional<QDateTime> originalStart;
    std::optional<QDateTime> start;
    bool hasPartner = false;
    // Each attendee's reply ("pending", "attending", "declined", "cant_attend", ...).
    QStringList replies;
};

// "cancelled", "reschedule_needed", "rescheduled", "confirmed" or
// "scheduled"; none when the appointment has no start, or neither
// attendees nor a partner.
std::optional<QString> effective(const Facts& facts);

// The badge's words: "Reschedule Needed"; an unknown status capitalised word by word.
QString displayName(const QString& status);
// The badge's colour by its theme name ("blue", "green", ..., "gray" for an unknown status).
QString colorName(const QString& status);
// The symbol before the badge's words ("checkmark.circle.fill", "circle" for an unknown status).
QString symbolName(const QString& status);

} // namespace AppointmentStatus
