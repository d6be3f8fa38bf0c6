#include "ScheduleEncoding.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/WholeNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <limits>

namespace ScheduleEncoding {

std::optional<QString> encodeNumberSet(const std::set<int>& numbers)
{
    if (numbers.empty())
        return std::nullopt;
    QStringList parts;
    for (int number : numbers)
        parts.append(QString::number(number));
    return parts.join(u',');
}

std::set<int> decodeNumberSet(const std::optional<QString>& text)
{
    std::set<int> numbers;
    if (!text)
        return numbers;
    for (QStringView part : QStringView(*text).split(u',', Qt::SkipEmptyParts)) {
        // A number outside int names no weekday, day or month either.
        const std::optional<qint64> number = parseWholeNumber(part);
        if (number && *number >= std::numeric_limits<int>::min()
            && *number <= std::numeric_limits<int>::max())
            numbers.insert(int(*number));
    }
    return numbers;
}

std::optional<QString> encodeBlockTimes(const QList<QDateTime>& times)
{
    if (times.isEmpty())
        return std::nullopt;
    QJsonArray array;
    for (const QDateTime& time : times)
        array.append(Iso8601::format(time));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<QDateTime> decodeBlockTimes(const std::optional<QString>& text)
{
    QList<QDateTime> times;
    if (!text)
        return times;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    for (const QJsonValue& item : document.array()) {
        if (const auto time = item.isString() ? Iso8601::parse(item.toString()) : std::nullopt)
            times.append(*time);
    }
    return times;
}

} // namespace ScheduleEncoding
