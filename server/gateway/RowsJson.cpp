#include "RowsJson.h"

#include "PgResult.h"
#include "PgTypes.h"

#include <vector>

namespace {

enum class Render { Number, Boolean, Raw, String, Timestamp, TimestampWithOffset };

Render renderOf(Oid type)
{
    switch (type) {
    case PgType::Int2:
    case PgType::Int4:
    case PgType::Int8:
    case PgType::ObjectId:
    case PgType::Float4:
    case PgType::Float8:
    case PgType::Numeric:
        return Render::Number;
    case PgType::Bool:
        return Render::Boolean;
    case PgType::Json:
    case PgType::Jsonb:
        return Render::Raw;
    case PgType::Timestamp:
        return Render::Timestamp;
    case PgType::Timestamptz:
        return Render::TimestampWithOffset;
    default:
        return Render::String;
    }
}

bool isJsonNumber(std::string_view text)
{
    // NaN and the infinities are numbers to PostgreSQL but not to JSON.
    return !text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))
        && text.find_first_of("aInN") == std::string_view::npos;
}

void appendValue(QByteArray& out, Render render, std::string_view text)
{
    switch (render) {
    case Render::Number:
        if (isJsonNumber(text))
            out.append(text.data(), qsizetype(text.size()));
        else
            RowsJson::appendString(out, text);
        return;
    case Render::Boolean:
        out.append(text == "t" ? "true" : "false");
        return;
    case Render::Raw:
        out.append(text.data(), qsizetype(text.size()));
        return;
    case Render::Timestamp:
        RowsJson::appendTimestamp(out, text, false);
        return;
    case Render::TimestampWithOffset:
        RowsJson::appendTimestamp(out, text, true);
        return;
    case Render::String:
        RowsJson::appendString(out, text);
        return;
    }
}

struct Column
{
    QByteArray key; // already quoted and followed by ':'
    Render render;
};

std::vector<Column> columnsOf(const PgResult& result)
{
    std::vector<Column> columns;
    for (int c = 0; c < result.columns(); ++c) {
        QByteArray key;
        const QByteArray name = result.columnName(c);
        RowsJson::appendString(key, std::string_view(name.constData(), size_t(name.size())));
        key.append(':');
        columns.push_back(Column { key, renderOf(result.columnType(c)) });
    }
    return columns;
}

void appendRow(QByteArray& out, const PgResult& result, const std::vector<Column>& columns, int row)
{
    out.append('{');
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            out.append(',');
        out.append(columns[c].key);
        if (result.isNull(row, int(c)))
            out.append("null");
        else
            appendValue(out, columns[c].render, result.view(row, int(c)));
    }
    out.append('}');
}

} // namespace

namespace RowsJson {

bool rendersFromText(Oid type)
{
    switch (type) {
    case PgType::Char:
    case PgType::Name:
    case PgType::Text:
    case PgType::Bpchar:
    case PgType::Varchar:
    case PgType::Date:
    case PgType::Time:
    case PgType::Interval:
    case PgType::Uuid:
        return true;
    default:
        return renderOf(type) != Render::String;
    }
}

void appendString(QByteArray& out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out.append('"');
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plainFrom, qsizetype(i - plainFrom));
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            out.append("\\u00");
            out.append(Hex[c >> 4]);
            out.append(Hex[c & 0xf]);
        }
    }
    out.append(text.data() + plainFrom, qsizetype(text.size() - plainFrom));
    out.append('"');
}

void appendTimestamp(QByteArray& out, std::string_view text, bool withOffset)
{
    // ISO output: "YYYY-MM-DD HH:MM:SS[.ffffff][+HH[:MM[:SS]]]"; anything
    // else ("infinity", years past 9999, BC) goes out as written.
    if (text.size() < 19 || text[10] != ' ') {
        appendString(out, text);
        return;
    }
    out.append('"');
    out.append(text.data(), 10);
    out.append('T');
    const std::string_view rest = text.substr(11);
    out.append(rest.data(), qsizetype(rest.size()));
    if (withOffset) {
        const size_t sign = rest.find_last_of("+-");
        if (sign != std::string_view::npos && rest.size() - sign == 3)
            out.append(":00");
    }
    out.append('"');
}

QByteArray array(const PgResult& result)
{
    const std::vector<Column> columns = columnsOf(result);
    QByteArray out;
    out.reserve(qsizetype(result.rows()) * 64 * qsizetype(columns.size() + 1));
    out.append('[');
    for (int row = 0; row < result.rows(); ++row) {
        if (row > 0)
            out.append(',');
        appendRow(out, result, columns, row);
    }
    out.append(']');
    return out;
}

QByteArray object(const PgResult& result, int row)
{
    QByteArray out;
    appendRow(out, result, columnsOf(result), row);
    return out;
}

} // namespace RowsJson
