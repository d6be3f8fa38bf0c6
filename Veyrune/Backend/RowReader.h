#pragma once

#include "FieldText.h"
#include "JsonRows.h"
#include "RowLayout.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <optional>

namespace RecordCoding {

// Reads fields from one row of a JsonRows, with the JsonReader's rules and
// messages, taking the row's values from a filled RowLayout.
class RowReader
{
public:
    RowReader(RowLayout& layout, Timestamps timestamps = Timestamps::WithTime);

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
        const JsonRows::Value* value = m_layout.value(m_field++);
        if (m_error || !value || value->type == JsonRows::Type::Null) {
            field.reset();
            return;
        }
        T& inner = field.emplace();
        read(key, *value, inner);
        if (m_error)
            field.reset();
    }

    const std::optional<Error>& error() const { return m_error; }

private:
    const JsonRows::Value* required(const char* key);
    void fail(const char* key, const QString& what);

    template <typename T>
    void readRequired(const char* key, T& field)
    {
        if (const JsonRows::Value* value = required(key))
            read(key, *value, field);
    }
    void read(const char* key, const JsonRows::Value& value, QUuid& field);
    void read(const char* key, const JsonRows::Value& value, QString& field);
    void read(const char* key, const JsonRows::Value& value, qint64& field);
    void read(const char* key, const JsonRows::Value& value, double& field);
    void read(const char* key, const JsonRows::Value& value, bool& field);
    void read(const char* key, const JsonRows::Value& value, QDateTime& field);
    void read(const char* key, const JsonRows::Value& value, StringMap& field);
    void read(const char* key, const JsonRows::Value& value, NumberList& field);
    template <typename T>
    void readThroughDocument(const char* key, const JsonRows::Value& value, T& field);

    RowLayout& m_layout;
    Timestamps m_timestamps;
    size_t m_field = 0;
    std::optional<Error> m_error;
};

} // namespace RecordCoding
