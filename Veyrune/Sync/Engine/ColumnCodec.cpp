#include "ColumnCodec.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString timeOfDayPattern = QStringLiteral("HH:mm:ss");

} // namespace

namespace ColumnCodec {

QString formatTimeOfDay(const QDateTime& time)
{
    return time.toLocalTime().toString(timeOfDayPattern);
}

std::optional<QString> formatTimeOfDay(const std::optional<QDateTime>& time)
{
    return time ? std::optional<QString>(formatTimeOfDay(*time)) : std::nullopt;
}

std::optional<QDateTime> parseTimeOfDay(const QString& text)
{
    const QTime time = QTime::fromString(text, timeOfDayPattern);
    if (!time.isValid())
        return std::nullopt;
    // A time-only text names no day; the first day of 2000 stands in, as the
    // formatter the other clients use does.
    return QDateTime(QDate(2000, 1, 1), time, Qt::LocalTime);
}

std::optional<QDateTime> parseTimeOfDay(const std::optional<QString>& text)
{
    return text ? parseTimeOfDay(*text) : std::nullopt;
}

std::optional<QString> blockTimesJSON(const QList<QDateTime>& blockTimes)
{
    if (blockTimes.isEmpty())
        return std::nullopt;
    QJsonArray texts;
    for (const QDateTime& time : blockTimes)
        texts.append(time.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
    return QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
}

QList<QDateTime> blockTimesFromJSON(const std::optional<QString>& text)
{
    if (!text)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isArray())
        return {};
    const QJsonArray items = document.array();
    for (const QJsonValue& item : items) {
        if (!item.isString())
            return {};
    }
    QList<QDateTime> times;
    for (const QJsonValue& item : items) {
        if (const std::optional<QDateTime> time = RecordCoding::parseDate(item.toString()))
            times.append(*time);
    }
    return times;
}

QString dateDescription(const std::optional<QDateTime>& date)
{
    return date ? ::dateDescription(*date) : QStringLiteral("nil");
}

} // namespace ColumnCodec
