#include "DatedItemNotices.h"

namespace NoticeAttendees {

Result<QList<NoticeAttendee>> read(const QJsonObject& answer)
{
    const QJsonValue value = answer.value(QStringLiteral("attendees"));
    if (!value.isArray())
        return Error { QStringLiteral("\"attendees\" is missing or not a list") };
    QList<NoticeAttendee> attendees;
    const QJsonArray entries = value.toArray();
    attendees.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        Result<NoticeAttendee> attendee = NoticeAttendee::fromJson(entries.at(i).toObject());
        if (!entries.at(i).isObject() || !attendee)
            return Error { QStringLiteral("attendee %1: %2")
                               .arg(i)
                               .arg(attendee ? QStringLiteral("not an object") : attendee.error().message) };
        attendees.append(std::move(attendee).value());
    }
    return attendees;
}

QJsonArray write(const QList<NoticeAttendee>& attendees)
{
    QJsonArray array;
    for (const NoticeAttendee& attendee : attendees)
        array.append(attendee.toJson());
    return array;
}

} // namespace NoticeAttendees
