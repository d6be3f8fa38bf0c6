#include "HabitUnavailableBlock.h"

#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

// JSON numbers arrive as doubles; an integer is one without a fraction that
// fits 64 bits (2^63 itself does not).
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    constexpr double limit = 9223372036854775808.0;
    if (number != std::trunc(number) || number < -limit || number >= limit)
        return std::nullopt;
    return qint64(number);
}

} // namespace

QJsonObject HabitUnavailableBlock::toJson() const
{
    QJsonArray dayList;
    for (const qint64 day : days)
        dayList.append(day);
    return {
        { QStringLiteral("id"), uuidText(id) },
        { QStringLiteral("label"), label },
        { QStringLiteral("startTime"), startTime },
        { QStringLiteral("endTime"), endTime },
        { QStringLiteral("days"), dayList },
    };
}

std::optional<HabitUnavailableBlock> HabitUnavailableBlock::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue label = object.value(QStringLiteral("label"));
    const QJsonValue startTime = object.value(QStringLiteral("startTime"));
    const QJsonValue endTime = object.value(QStringLiteral("endTime"));
    const QJsonValue days = object.value(QStringLiteral("days"));
    if (!id.isString() || !label.isString() || !startTime.isString() || !endTime.isString()
        || !days.isArray())
        return std::nullopt;
    HabitUnavailableBlock block;
    block.id = QUuid::fromString(id.toString());
    if (block.id.isNull())
        return std::nullopt;
    block.label = label.toString();
    block.startTime = startTime.toString();
    block.endTime = endTime.toString();
    for (const QJsonValue& day : days.toArray()) {
        const auto number = wholeNumber(day);
        if (!number)
            return std::nullopt;
        block.days.append(*number);
    }
    return block;
}

QByteArray HabitUnavailableBlock::encodeList(const QList<HabitUnavailableBlock>& blocks)
{
    QJsonArray list;
    for (const HabitUnavailableBlock& block : blocks)
        list.append(block.toJson());
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

std::optional<QList<HabitUnavailableBlock>> HabitUnavailableBlock::decodeList(const QByteArray& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isArray())
        return std::nullopt;
    QList<HabitUnavailableBlock> blocks;
    for (const QJsonValue& value : document.array()) {
        auto block = fromJson(value.toObject());
        if (!value.isObject() || !block)
            return std::nullopt;
        blocks.append(*block);
    }
    return blocks;
}
