#pragma once

#include "FieldText.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace RecordCoding {

// Writes a record as JSON object text straight into bytes, with JsonWriter's
// forms (every key, an empty optional as null, a text cut to its column's
// limit): an upload of tens of thousands of rows costs no JSON document.
class JsonTextWriter
{
public:
    JsonTextWriter();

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
        if (field) {
            (*this)(key, *field);
            return;
        }
        writeKey(key);
        m_text += "null";
    }

    // The object's text; the writer is done after this.
    QByteArray text();
    // The columns whose texts were longer than their limits and went cut.
    const QList<const char*>& cutColumns() const { return m_cut; }

private:
    void writeKey(const char* key);

    QByteArray m_text;
    QList<const char*> m_cut;
    bool m_first = true;
};

} // namespace RecordCoding
