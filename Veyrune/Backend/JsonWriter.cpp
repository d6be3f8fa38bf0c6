#include "JsonWriter.h"

#include "FieldChecks.h"

#include <QJsonArray>

namespace RecordCoding {

JsonWriter::JsonWriter(AbsentOptional absent)
    : m_absent(absent)
{ }

void JsonWriter::operator()(const char* key, const QUuid& field)
{
    m_object.insert(QLatin1String(key), uuidText(field));
}

void JsonWriter::operator()(const char* key, const QString& field)
{
    QString sent = field;
    keepWithinServerLimit(key, sent);
    m_object.insert(QLatin1String(key), sent);
}

void JsonWriter::operator()(const char* key, qint64 field)
{
    m_object.insert(QLatin1String(key), field);
}

void JsonWriter::operator()(const char* key, double field)
{
    m_object.insert(QLatin1String(key), field);
}

void JsonWriter::operator()(const char* key, bool field)
{
    m_object.insert(QLatin1String(key), field);
}

void JsonWriter::operator()(const char* key, const QDateTime& field)
{
    m_object.insert(QLatin1String(key), dateText(field));
}

void JsonWriter::operator()(const char* key, const StringMap& field)
{
    QJsonObject object;
    for (auto it = field.begin(); it != field.end(); ++it)
        object.insert(it.key(), it.value());
    m_object.insert(QLatin1String(key), object);
}

void JsonWriter::operator()(const char* key, const NumberList& field)
{
    QJsonArray array;
    for (const qint64 number : field)
        array.append(number);
    m_object.insert(QLatin1String(key), array);
}

} // namespace RecordCoding
