#include "HabitRecords.h"

#include <QDate>

namespace {

bool isBareDate(const QJsonValue& value)
{
    if (!value.isString())
        return false;
    const QString text = value.toString();
    return text.size() == 10 && QDate::fromString(text, Qt::ISODate).isValid();
}

} // namespace

Result<HabitLogRow> HabitLogRow::fromJson(const QJsonObject& o)
{
    static const QString timestamps[] = { QStringLiteral("log_date"), QStringLiteral("completed_at"),
        QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("deleted_at") };
    // The object is copied only in the rare case that holds a bare date.
    std::optional<QJsonObject> rewritten;
    for (const QString& key : timestamps) {
        const QJsonValue value = o.value(key);
        if (!isBareDate(value))
            continue;
        if (!rewritten)
            rewritten = o;
        rewritten->insert(key, value.toString() + QStringLiteral("T00:00:00Z"));
    }
    return RecordCoding::decode<HabitLogRow>(rewritten ? *rewritten : o);
}
