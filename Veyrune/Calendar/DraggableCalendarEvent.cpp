#include "DraggableCalendarEvent.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <cmath>

namespace {

using Case = CalendarEventItem::Case;

// A length in whole minutes of its seconds to the nearest: an hour whose
// ends lie a fraction of a second short of it is still sixty minutes, not
// fifty-nine. An end before the start counts back the same way.
qint64 wholeMinutes(qint64 milliseconds)
{
    const qint64 seconds = (milliseconds + (milliseconds < 0 ? -500 : 500)) / 1000;
    return seconds / 60;
}

// An item of a kind or a step goes by its family's word; the calendar's own
// entries by theirs.
QString eventTypeOf(const CalendarEventItem& item)
{
    if (const auto shown = item.itemKind())
        return payloadWordOf(*shown);
    switch (item.itemCase()) {
    case Case::sleepBlock:
        return QStringLiteral("sleepBlock");
    case Case::unavailableBlock:
        return QStringLiteral("unavailableBlock");
    default:
        return QStringLiteral("holiday");
    }
}

QString isoSeconds(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

QDateTime wholeSeconds(const QDateTime& time)
{
    return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
}

// The record the payload names: the shown block, else the step, else the
// record. A block is known by the item, never by a "(2/3)" ending its title,
// which a user may type into any title.
QUuid originalOf(const CalendarEventItem& item)
{
    if (const auto block = item.timeBlockId())
        return *block;
    if (const auto step = item.originalStepId())
        return *step;
    return item.originalId();
}

std::optional<qint64> optionalInteger(const QJsonObject& object, const QString& key, bool& ok)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::trunc(number))
        ok = false;
    return qint64(number);
}

} // namespace

DraggableCalendarEvent DraggableCalendarEvent::fromItem(const CalendarEventItem& item)
{
    const auto whole = item.wholeSpan();
    const QDateTime start = whole ? whole->start : item.startDate();
    const std::optional<QDateTime> end = whole ? std::optional(whole->end) : item.endDate();
    return { eventTypeOf(item), originalOf(item), item.displayTitle(), item.startDate(), item.isRecurring(),
        item.isAutoScheduled(), end ? std::optional(wholeMinutes(start.msecsTo(*end))) : std::nullopt,
        std::nullopt };
}

QByteArray DraggableCalendarEvent::toJson() const
{
    QJsonObject object { { QStringLiteral("eventType"), eventType.word() },
        { QStringLiteral("originalId"), originalId.toString(QUuid::WithoutBraces).toUpper() },
        { QStringLiteral("title"), title }, { QStringLiteral("startDate"), isoSeconds(startDate) },
        { QStringLiteral("isRecurring"), isRecurring },
        { QStringLiteral("isAutoScheduled"), isAutoScheduled } };
    if (durationMinutes)
        object.insert(QStringLiteral("durationMinutes"), *durationMinutes);
    if (splitCount)
        object.insert(QStringLiteral("splitCount"), *splitCount);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<DraggableCalendarEvent> DraggableCalendarEvent::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue type = object.value(QStringLiteral("eventType"));
    const QJsonValue id = object.value(QStringLiteral("originalId"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue start = object.value(QStringLiteral("startDate"));
    const QJsonValue recurring = object.value(QStringLiteral("isRecurring"));
    const QJsonValue autoScheduled = object.value(QStringLiteral("isAutoScheduled"));
    if (!type.isString() || !id.isString() || !title.isString() || !start.isString() || !recurring.isBool()
        || !autoScheduled.isBool())
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(id.toString());
    const QString startText = start.toString();
    const QDateTime startDate = QDateTime::fromString(startText, Qt::ISODate);
    if (uuid.isNull() || id.toString().size() != 36 || !startDate.isValid() || !startText.endsWith(u'Z'))
        return std::nullopt;
    bool ok = true;
    DraggableCalendarEvent payload { type.toString(), uuid, title.toString(), wholeSeconds(startDate),
        recurring.toBool(), autoScheduled.toBool(),
        optionalInteger(object, QStringLiteral("durationMinutes"), ok),
        optionalInteger(object, QStringLiteral("splitCount"), ok) };
    if (!ok)
        return std::nullopt;
    return payload;
}

QMimeData* DraggableCalendarEvent::toMimeData() const
{
    auto* data = new QMimeData;
    data->setData(mimeType(), toJson());
    return data;
}

std::optional<DraggableCalendarEvent> DraggableCalendarEvent::fromMimeData(const QMimeData* data)
{
    if (!data || !data->hasFormat(mimeType()))
        return std::nullopt;
    return fromJson(data->data(mimeType()));
}
