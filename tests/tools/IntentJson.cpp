#include "IntentJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace IntentJson {

namespace {

class ObjectWriter
{
public:
    explicit ObjectWriter(const QTimeZone& zone)
        : m_zone(zone)
    { }

    void add(const char* key, const QJsonValue& value)
    {
        m_text += m_text.isEmpty() ? "{" : ",";
        m_text += compact(QJsonValue(QString::fromLatin1(key)));
        m_text += ':';
        m_text += compact(value);
    }

    QJsonValue date(const QDateTime& value) const
    {
        return value.toTimeZone(m_zone).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }

    template <typename T, typename Convert>
    QJsonValue optional(const std::optional<T>& value, Convert convert) const
    {
        return value ? convert(*value) : QJsonValue(QJsonValue::Null);
    }

    QJsonValue optional(const std::optional<QString>& value) const
    {
        return optional(value, [](const QString& text) { return QJsonValue(text); });
    }

    QJsonValue optional(const std::optional<qint64>& value) const
    {
        return optional(value, [](qint64 number) { return QJsonValue(number); });
    }

    QJsonValue optional(const std::optional<QDateTime>& value) const
    {
        return optional(value, [this](const QDateTime& instant) { return date(instant); });
    }

    QJsonValue optional(const std::optional<QStringList>& value) const
    {
        return optional(
            value, [](const QStringList& list) { return QJsonValue(QJsonArray::fromStringList(list)); });
    }

    QJsonValue optional(const std::optional<QList<QDateTime>>& value) const
    {
        return optional(value, [this](const QList<QDateTime>& list) {
            QJsonArray array;
            for (const QDateTime& instant : list)
                array.append(date(instant));
            return QJsonValue(array);
        });
    }

    QByteArray finish() { return m_text + '}'; }

private:
    // A lone value written as JSON: QJsonDocument only writes arrays and objects.
    static QByteArray compact(const QJsonValue& value)
    {
        const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        return wrapped.sliced(1, wrapped.size() - 2);
    }

    QTimeZone m_zone;
    QByteArray m_text;
};

QString caseName(ParseResult::Case kind)
{
    switch (kind) {
    case ParseResult::Case::success:
        return QStringLiteral("success");
    case ParseResult::Case::failure:
        return QStringLiteral("failure");
    case ParseResult::Case::needsAI:
        return QStringLiteral("needsAI");
    }
    return {};
}

void addIntent(ObjectWriter& out, const ScheduleIntent& intent)
{
    out.add("entityType", ScheduleEntity::rawValue(intent.entityType));
    out.add("title", intent.title);
    out.add("description", out.optional(intent.description));
    out.add("startDate", out.optional(intent.startDate));
    out.add("targetDate", out.optional(intent.targetDate));
    out.add("timeOfDay", out.optional(intent.timeOfDay, [](TimeOfDayType type) {
        return QJsonValue(TimeOfDay::rawValue(type));
    }));
    out.add("customStartTime", out.optional(intent.customStartTime));
    out.add("customEndTime", out.optional(intent.customEndTime));
    out.add("targetDurationValue", out.optional(intent.targetDurationValue));
    out.add("targetDurationUnit", out.optional(intent.targetDurationUnit));
    out.add("targetDurationPer", out.optional(intent.targetDurationPer));
    out.add("targetDurationCustomUnit", out.optional(intent.targetDurationCustomUnit));
    out.add("repeatsEnabled", intent.repeatsEnabled);
    out.add("repeatsCount", out.optional(intent.repeatsCount));
    out.add("repeatsPer", out.optional(intent.repeatsPer));
    out.add("repeatsMode", out.optional(intent.repeatsMode));
    out.add("repeatsWeekdays", out.optional(intent.repeatsWeekdays));
    out.add("repeatsMonthDays", out.optional(intent.repeatsMonthDays));
    out.add("priority", out.optional(intent.priority));
    out.add("difficulty", out.optional(intent.difficulty));
    out.add("status", intent.status);
    out.add("location", out.optional(intent.location));
    out.add("attendees", out.optional(intent.attendees));
    out.add("blockCount", out.optional(intent.blockCount));
    out.add("blockTimes", out.optional(intent.blockTimes));
    out.add("estimatedDurationMinutes", out.optional(intent.estimatedDurationMinutes));
    out.add("blockDurationMinutes", out.optional(intent.blockDurationMinutes));
    out.add("breakDurationMinutes", out.optional(intent.breakDurationMinutes));
    out.add("categoryKeywords", out.optional(intent.categoryKeywords));
    out.add("habitTargetValue", out.optional(intent.habitTargetValue));
    out.add("habitTargetUnit", out.optional(intent.habitTargetUnit));
    out.add("habitTargetPer", out.optional(intent.habitTargetPer));
    out.add("habitSessionsPerDay", out.optional(intent.habitSessionsPerDay));
    out.add("habitBlockTimes", out.optional(intent.habitBlockTimes));
    out.add("shortcutName", out.optional(intent.shortcutName));
    out.add("confidence", intent.confidence);
    out.add("hasAmbiguousDate", intent.hasAmbiguousDate);
    out.add("rawInput", intent.rawInput);
}

} // namespace

QByteArray line(const ParseResult& result, const QTimeZone& zone)
{
    ObjectWriter out(zone);
    out.add("result", caseName(result.kind()));
    if (result.kind() == ParseResult::Case::success) {
        out.add("payload", QJsonValue::Null);
        addIntent(out, result.intent());
    } else {
        out.add("payload", result.text());
    }
    return out.finish();
}

} // namespace IntentJson
