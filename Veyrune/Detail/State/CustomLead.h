#pragma once

#include "Veyrune/Models/NotificationTiming.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The custom lead time of a reminder in weeks, days, hours and minutes, as the
// custom timing sheet steps it. Counts that arrive from elsewhere (a sync, an
// old store) are clamped to the steppers' ranges when read, so the picker never
// shows or arms a lead time the sheet could not have made.
struct CustomLead
{
    static constexpr qint64 maxWeeks = 52;
    static constexpr qint64 maxDays = 365;
    static constexpr qint64 maxHours = 23;
    static constexpr qint64 maxMinutes = 59;

    enum class Part { weeks, days, hours, minutes };

    qint64 weeks = 0;
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;

    static CustomLead clamped(qint64 weeks, qint64 days, qint64 hours, qint64 minutes);
    static qint64 maxOf(Part part);

    qint64 count(Part part) const;
    // One step up or down; stops at 0 and at the part's largest count.
    void step(Part part, int delta);

    // In seconds, with overflow checked; none when the sum is 0 or overflows.
    std::optional<qint64> seconds() const;

    // The custom row: "1 week, 2 hours before", or "Set custom timing".
    QString summary() const;
    // The sheet's words: "1 day, 1 minute", or "0 minutes".
    QString description() const;

    bool operator==(const CustomLead&) const = default;

private:
    QString parts() const;
};

namespace NotificationTimingText {

// The menu's label of a timing ("None", "At time", "10 minutes before" …).
QString label(NotificationTiming timing);

} // namespace NotificationTimingText
