#include "AppointmentStatus.h"

#include <algorithm>

namespace {

struct Known
{
    const char* status;
    const char* name;
    const char* color;
    const char* symbol;
};

constexpr Known known[] = {
    { "scheduled", "Scheduled", "blue", "calendar.badge.clock" },
    { "confirmed", "Confirmed", "green", "checkmark.circle.fill" },
    { "cancelled", "Cancelled", "red", "xmark.circle.fill" },
    { "reschedule_needed", "Reschedule Needed", "orange", "exclamationmark.triangle.fill" },
    { "rescheduled", "Rescheduled", "purple", "arrow.clockwise.circle.fill" },
};

const Known* find(const QString& status)
{
    for (const Known& entry : known)
        if (status == QLatin1String(entry.status))
            return &entry;
    return nullptr;
}

// Seconds do not count as a move: the start is shown and picked by the minute.
bool sameMinute(const QDateTime& a, const QDateTime& b)
{
    const QDateTime first = a.toLocalTime();
    const QDateTime second = b.toLocalTime();
    return first.date() == second.date() && first.time().hour() == second.time().hour()
        && first.time().minute() == second.time().minute();
}

QString capitalised(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

} // namespace

namespace AppointmentStatus {

std::optional<QString> effective(const Facts& facts)
{
    if (facts.lifecycle == QStringLiteral("cancelled")
        || facts.lifecycle == QStringLiteral("reschedule_needed"))
        return facts.lifecycle;
    if (facts.originalStart && facts.start && !sameMinute(*facts.originalStart, *facts.start))
        return QStringLiteral("rescheduled");
    if ((facts.replies.isEmpty() && !facts.hasPartner) || !facts.start)
        return std::nullopt;
    const auto declined = std::count_if(facts.replies.begin(), facts.replies.end(), [](const QString& reply) {
        return reply == QStringLiteral("declined") || reply == QStringLiteral("cant_attend");
    });
    if (!facts.replies.isEmpty() && declined == facts.replies.size())
        return QStringLiteral("reschedule_needed");
    if (facts.replies.contains(QStringLiteral("attending")))
        return QStringLiteral("confirmed");
    return QStringLiteral("scheduled");
}

QString displayName(const QString& status)
{
    const Known* entry = find(status);
    return entry ? QString::fromLatin1(entry->name) : capitalised(status);
}

QString colorName(const QString& status)
{
    const Known* entry = find(status);
    return QString::fromLatin1(entry ? entry->color : "gray");
}

QString symbolName(const QString& status)
{
    const Known* entry = find(status);
    return QString::fromLatin1(entry ? entry->symbol : "circle");
}

} // namespace AppointmentStatus
