#include "JsonTextWriter.h"

#include "FieldChecks.h"

#include <QLocale>

#include <cmath>

namespace RecordCoding {

namespace {

void appendJsonString(QByteArray& out, const QByteArray& utf8)
{
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (uchar(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[uchar(c) >> 4];
                out += hex[uchar(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

JsonTextWriter::JsonTextWriter()
{
    m_text.reserve(512);
    m_text += '{';
}

void JsonTextWriter::writeKey(const char* key)
{
    if (!m_first)
        m_text += ',';
    m_first = false;
    m_text += '"';
    m_text += key;
    m_text += "\":";
}

void JsonTextWriter::operator()(const char* key, const QUuid& field)
{
    writeKey(key);
    appendJsonString(m_text, uuidText(field).toLatin1());
}

// The server refuses the whole row for a text longer than it keeps: what
// goes is its start, up to the limit.
void JsonTextWriter::operator()(const char* key, const QString& field)
{
    writeKey(key);
    QString sent = field;
    if (keepWithinServerLimit(key, sent))
        m_cut.append(key);
    appendJsonString(m_text, sent.toUtf8());
}

void JsonTextWriter::operator()(const char* key, qint64 field)
{
    writeKey(key);
    m_text += QByteArray::number(field);
}

void JsonTextWriter::operator()(const char* key, double field)
{
    writeKey(key);
    m_text += std::isfinite(field) ? QByteArray::number(field, 'g', QLocale::FloatingPointShortest)
                                   : QByteArrayLiteral("null");
}

void JsonTextWriter::operator()(const char* key, bool field)
{
    writeKey(key);
    m_text += field ? "true" : "false";
}

void JsonTextWriter::operator()(const char* key, const QDateTime& field)
{
    writeKey(key);
    appendJsonString(m_text, dateText(field).toLatin1());
}

void JsonTextWriter::operator()(const char* key, const StringMap& field)
{
    writeKey(key);
    m_text += '{';
    bool first = true;
    for (auto it = field.begin(); it != field.end(); ++it) {
        if (!first)
            m_text += ',';
        first = false;
        appendJsonString(m_text, it.key().toUtf8());
        m_text += ':';
        appendJsonString(m_text, it.value().toUtf8());
    }
    m_text += '}';
}

void JsonTextWriter::operator()(const char* key, const NumberList& field)
{
    writeKey(key);
    m_text += '[';
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (i > 0)
            m_text += ',';
        m_text += QByteArray::number(field[i]);
    }
    m_text += ']';
}

QByteArray JsonTextWriter::text()
{
    m_text += '}';
    return std::move(m_text);
}

} // namespace RecordCoding
