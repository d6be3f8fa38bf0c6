#pragma once

#include "FieldText.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>
#include <utility>

namespace RecordCoding {

// Reads fields from one JSON object; the first failure stops it and names the key.
class JsonReader
{
public:
    explicit JsonReader(const QJsonObject& object, Timestamps timestamps = Timestamps::WithTime);

    void operator()(const char* key, QUuid& field);
    void operator()(const char* key, QString& field);
    void operator()(const char* key, qint64& field);
    void operator()(const char* key, double& field);
    void operator()(const char* key, bool& field);
    void operator()(const char* key, QDateTime& field);
    void operator()(const char* key, StringMap& field);
    void operator()(const char* key, NumberList& field);

    template <typename T>
    void operator()(const char* key, std::optional<T>& field)
    {
        field.reset();
        if (m_error)
            return;
        // One lookup per key: a pull decodes every column of tens of thousands of rows.
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return;
        T inner {};
        read(key, value, inner);
        if (!m_error)
            field = std::move(inner);
    }

    const std::optional<Error>& error() const { return m_error; }

private:
    // The member's value, or nothing after recording a missing-key or null error.
    std::optional<QJsonValue> required(const char* key);
    void fail(const char* key, const QString& what);

    template <typename T>
    void readRequired(const char* key, T& field)
    {
        if (const std::optional<QJsonValue> value = required(key))
            read(key, *value, field);
    }
    // Reads a present, non-null member's value into the field, or records why not.
    void read(const char* key, const QJsonValue& value, QUuid& field);
    void read(const char* key, const QJsonValue& value, QString& field);
    void read(const char* key, const QJsonValue& value, qint64& field);
    void read(const char* key, const QJsonValue& value, double& field);
    void read(const char* key, const QJsonValue& value, bool& field);
    void read(const char* key, const QJsonValue& value, QDateTime& field);
    void read(const char* key, const QJsonValue& value, StringMap& field);
    void read(const char* key, const QJsonValue& value, NumberList& field);

    QJsonObject m_object;
    Timestamps m_timestamps;
    std::optional<Error> m_error;
};

} // namespace RecordCoding
