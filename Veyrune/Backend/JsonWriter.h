#pragma once

#include "FieldText.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace RecordCoding {

// What an encoder does with an empty optional. Rows sent to a table carry every key
// (null when empty) so that a cleared field reaches the server and all rows of one
// batch share one key set; a partial update leaves the columns it does not change out.
enum class AbsentOptional { WriteNull, LeaveOut };

// Writes fields into one JSON object, a text cut to its column's limit.
class JsonWriter
{
public:
    explicit JsonWriter(AbsentOptional absent);

    void operator()(const char* key, const QUuid& field);
    void operator()(const char* key, const QString& field);
    void operator()(const char* key, qint64 field);
    void operator()(const char* key, double field);
    void operator()(const char* key, bool field);
    void operator()(const char* key, const QDateTime& field);
    void operator()(const char* key, const StringMap& field);
    void operator()(const char* key, const NumberList& field);

    template <typename T>
    void operator()(const char* key, const std::optional<T>& field)
    {
        if (field)
            (*this)(key, *field);
        else if (m_absent == AbsentOptional::WriteNull)
            m_object.insert(QLatin1String(key), QJsonValue::Null);
    }

    QJsonObject object() const { return m_object; }

private:
    AbsentOptional m_absent;
    QJsonObject m_object;
};

} // namespace RecordCoding
