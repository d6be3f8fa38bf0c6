#include "JsonRows.h"

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(QByteArray& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The text of a JSON string without its escapes, as UTF-8.
QByteArray unescaped(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char kind = text[++i];
        switch (kind) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            auto unit = [&](qsizetype at) -> int {
                if (at + 4 > text.size())
                    return -1;
                int value = 0;
                for (qsizetype k = at; k < at + 4; ++k) {
                    const int digit = hexValue(text[k]);
                    if (digit < 0)
                        return -1;
                    value = value * 16 + digit;
                }
                return value;
            };
            const int first = unit(i + 1);
            if (first < 0) {
                out += "\xEF\xBF\xBD";
                break;
            }
            i += 4;
            char32_t code = char32_t(first);
            const bool high = first >= 0xD800 && first <= 0xDBFF;
            if (high && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u') {
                const int second = unit(i + 3);
                if (second >= 0xDC00 && second <= 0xDFFF) {
                    code = 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(second) - 0xDC00);
                    i += 6;
                }
            }
            if (code >= 0xD800 && code <= 0xDFFF)
                code = 0xFFFD;
            appendUtf8(out, code);
            break;
        }
        default: // '"', '\\', '/'
            out += kind;
        }
    }
    return out;
}

} // namespace

QString JsonRows::Value::toString() const
{
    if (!escaped)
        return QString::fromUtf8(text);
    return QString::fromUtf8(unescaped(text));
}

JsonRows::JsonRows(QByteArray json)
    : m_json(std::move(json))
{ }

bool JsonRows::fail(const char* what)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("The server's answer is not valid JSON (%1 at byte %2).")
                      .arg(QLatin1String(what))
                      .arg(m_at);
    m_done = true;
    return false;
}

void JsonRows::skipSpace()
{
    while (m_at < m_json.size() && isSpace(m_json[m_at]))
        ++m_at;
}

bool JsonRows::next()
{
    if (m_done)
        return false;
    skipSpace();
    if (!m_started) {
        m_started = true;
        if (m_at >= m_json.size()) {
            // An empty answer holds no rows.
            m_done = true;
            return false;
        }
        if (m_json[m_at] != '[')
            return fail("expected a list of rows");
        ++m_at;
        skipSpace();
        if (m_at < m_json.size() && m_json[m_at] == ']') {
            ++m_at;
            m_done = true;
            skipSpace();
            return m_at == m_json.size() ? false : fail("text after the list");
        }
    } else {
        if (m_at >= m_json.size())
            return fail("unfinished list");
        if (m_json[m_at] == ']') {
            ++m_at;
            m_done = true;
            skipSpace();
            return m_at == m_json.size() ? false : fail("text after the list");
        }
        if (m_json[m_at] != ',')
            return fail("expected ',' between rows");
        ++m_at;
        skipSpace();
    }
    ++m_row;
    m_members.clear();
    m_unescapedKeys.clear();
    if (m_at < m_json.size() && m_json[m_at] == '{') {
        m_rowIsObject = true;
        return parseObject();
    }
    m_rowIsObject = false;
    Value ignored;
    return parseValue(ignored);
}

bool JsonRows::parseObject()
{
    ++m_at; // '{'
    skipSpace();
    if (m_at < m_json.size() && m_json[m_at] == '}') {
        ++m_at;
        skipSpace();
        return true;
    }
    while (true) {
        if (m_at >= m_json.size() || m_json[m_at] != '"')
            return fail("expected a member name");
        Value name;
        if (!parseString(name))
            return false;
        QByteArrayView key = name.text;
        if (name.escaped) {
            m_unescapedKeys.push_back(unescaped(name.text));
            key = m_unescapedKeys.back();
        }
        skipSpace();
        if (m_at >= m_json.size() || m_json[m_at] != ':')
            return fail("expected ':'");
        ++m_at;
        skipSpace();
        Member member { key, {} };
        if (!parseValue(member.value))
            return false;
        m_members.push_back(member);
        skipSpace();
        if (m_at >= m_json.size())
            return fail("unfinished row");
        if (m_json[m_at] == ',') {
            ++m_at;
            skipSpace();
            continue;
        }
        if (m_json[m_at] == '}') {
            ++m_at;
            skipSpace();
            return true;
        }
        return fail("expected ',' or '}'");
    }
}

bool JsonRows::parseString(Value& value)
{
    const qsizetype start = ++m_at; // after '"'
    bool escaped = false;
    while (m_at < m_json.size()) {
        const char c = m_json[m_at];
        if (c == '"') {
            value = { Type::String, QByteArrayView(m_json).sliced(start, m_at - start), escaped };
            ++m_at;
            return true;
        }
        if (c == '\\') {
            escaped = true;
            m_at += 2;
            continue;
        }
        if (uchar(c) < 0x20)
            return fail("control character in a string");
        ++m_at;
    }
    return fail("unfinished string");
}

// Skips an object or array whole; its text is checked by whoever reads it.
bool JsonRows::skipContainer()
{
    int depth = 0;
    while (m_at < m_json.size()) {
        const char c = m_json[m_at];
        if (c == '"') {
            Value ignored;
            if (!parseString(ignored))
                return false;
            continue;
        }
        if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
        ++m_at;
        if (depth == 0)
            return true;
    }
    return fail("unfinished object or array");
}

bool JsonRows::parseValue(Value& value)
{
    if (m_at >= m_json.size())
        return fail("expected a value");
    const qsizetype start = m_at;
    const char c = m_json[m_at];
    if (c == '"')
        return parseString(value);
    if (c == '{' || c == '[') {
        if (!skipContainer())
            return false;
        value = { c == '{' ? Type::Object : Type::Array, QByteArrayView(m_json).sliced(start, m_at - start),
            false };
        return true;
    }
    auto literal = [&](QByteArrayView word, Type type) {
        if (QByteArrayView(m_json).sliced(start).startsWith(word)) {
            m_at += word.size();
            value = { type, word, false };
            return true;
        }
        return fail("unknown word");
    };
    if (c == 't')
        return literal("true", Type::Bool);
    if (c == 'f')
        return literal("false", Type::Bool);
    if (c == 'n')
        return literal("null", Type::Null);
    if (c == '-' || (c >= '0' && c <= '9')) {
        while (m_at < m_json.size()) {
            const char d = m_json[m_at];
            if ((d >= '0' && d <= '9') || d == '-' || d == '+' || d == '.' || d == 'e' || d == 'E')
                ++m_at;
            else
                break;
        }
        value = { Type::Number, QByteArrayView(m_json).sliced(start, m_at - start), false };
        return true;
    }
    return fail("unexpected character");
}
