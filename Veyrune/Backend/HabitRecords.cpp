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
    QJsonObject object = o;
    for (const QString& key : { QStringLiteral("log_date"), QStringLiteral("completed_at"),
             QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("deleted_at") }) {
        const QJsonValue value = object.value(key);
        if (isBareDate(value))
            object.insert(key, value.toString() + QStringLiteral("T00:00:00Z"));
    }
    return RecordCoding::decode<HabitLogRow>(object);
}
