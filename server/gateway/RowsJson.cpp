#include "RowsJson.h"

#include "PgResult.h"
#include "PgTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// The reply written through a cursor into room made ahead: a pull is
// millions of pieces of a few bytes each, and QByteArray::append's
// bookkeeping on every one of them was most of the gateway's time. It is a
// std::string so that the HTTP reply takes it over without a copy.
class JsonBuffer
{
public:
    explicit JsonBuffer(size_t expected, size_t limit = SIZE_MAX)
        : m_limit(limit)
    {
        m_out.resize(std::max<size_t>(expected, 64));
        m_data = m_out.data();
    }

    // Always inlined: left to itself the compiler calls these, a call for
    // each of the millions of pieces, a fifth of the writer's instructions.
    [[gnu::always_inline]] void put(char c)
    {
        makeRoom(1);
        m_data[m_used++] = c;
    }
    [[gnu::always_inline]] void put(std::string_view text)
    {
        makeRoom(text.size());
        std::memcpy(m_data + m_used, text.data(), text.size());
        m_used += text.size();
    }
    void putString(std::string_view text);
    size_t size() const { return m_used; }
    void putTimestamp(std::string_view text, bool withOffset);

    // The limit bounds the rows; what closes them always fits.
    void lift() { m_limit = SIZE_MAX; }

    // Room for `count` bytes in all, made at once.
    void reserve(size_t count)
    {
        count = std::min(count, m_limit);
        if (count > m_out.size()) {
            m_out.resize(count);
            m_data = m_out.data();
        }
    }

    std::string take()
    {
        m_out.resize(m_used);
        return std::move(m_out);
    }

private:
    // The check stays small enough to be inlined into every put; growing,
    // seldom needed, is called.
    void makeRoom(size_t count)
    {
        if (m_used + count > m_out.size())
            grow(count);
    }
    void grow(size_t count);

    size_t m_limit;
    std::string m_out;
    char* m_data = nullptr;
    size_t m_used = 0;
};

// Doubling, up to the limit and never past it.
void JsonBuffer::grow(size_t count)
{
    if (count > m_limit - m_used)
        throw RowsJson::TooLarge {};
    m_out.resize(std::min(std::max(m_out.size() * 2, m_used + count), m_limit));
    m_data = m_out.data();
}

// Whether any of eight bytes is a control character, a quote or a
// backslash. Most values need no escape at all, so they are passed over
// eight bytes at once; only a word that holds one is read byte by byte.
bool mayNeedEscape(uint64_t word)
{
    constexpr uint64_t Ones = 0x0101010101010101;
    constexpr uint64_t Highs = 0x8080808080808080;
    const auto zeroByte = [](uint64_t value) { return (value - Ones) & ~value & Highs; };
    return ((word - Ones * 0x20) & ~word & Highs) | zeroByte(word ^ (Ones * '"'))
        | zeroByte(word ^ (Ones * '\\'));
}

void JsonBuffer::putString(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    put('"');
    size_t plainFrom = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (i + sizeof(uint64_t) <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            if (!mayNeedEscape(word)) {
                i += sizeof word;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        ++i;
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        put(text.substr(plainFrom, i - 1 - plainFrom));
        plainFrom = i;
        switch (c) {
        case '"':
            put("\\\"");
            break;
        case '\\':
            put("\\\\");
            break;
        case '\n':
            put("\\n");
            break;
        case '\r':
            put("\\r");
            break;
        case '\t':
            put("\\t");
            break;
        default:
            put("\\u00");
            put(Hex[c >> 4]);
            put(Hex[c & 0xf]);
        }
    }
    put(text.substr(plainFrom));
    put('"');
}

void JsonBuffer::putTimestamp(std::string_view text, bool withOffset)
{
    // ISO output: "YYYY-MM-DD HH:MM:SS[.ffffff][+HH[:MM[:SS]]]"; anything
    // else ("infinity", years past 9999, BC) goes out as written.
    if (text.size() < 19 || text[10] != ' ') {
        putString(text);
        return;
    }
    put('"');
    put(text.substr(0, 10));
    put('T');
    const std::string_view rest = text.substr(11);
    put(rest);
    if (withOffset) {
        const size_t sign = rest.find_last_of("+-");
        if (sign != std::string_view::npos && rest.size() - sign == 3)
            put(":00");
    }
    put('"');
}

void putValue(JsonBuffer& out, Render render, std::string_view text)
{
    switch (render) {
    case Render::Number:
        if (isJsonNumber(text))
            out.put(text);
        else
            out.putString(text);
        return;
    case Render::Boolean:
        out.put(text == "t" ? std::string_view("true") : std::string_view("false"));
        return;
    case Render::Raw:
        out.put(text);
        return;
    case Render::Timestamp:
        out.putTimestamp(text, false);
        return;
    case Render::TimestampWithOffset:
        out.putTimestamp(text, true);
        return;
    case Render::String:
        out.putString(text);
        return;
    }
}

struct Column
{
    std::string key; // quoted, followed by ':' and led by the ',' before it
    Render render;
};

std::vector<Column> columnsOf(const PgResult& result)
{
    std::vector<Column> columns;
    for (int c = 0; c < result.columns(); ++c) {
        JsonBuffer key(64);
        key.put(',');
        const QByteArray name = result.columnName(c);
        key.putString(std::string_view(name.constData(), size_t(name.size())));
        key.put(':');
        columns.push_back(Column { key.take(), renderOf(result.columnType(c)) });
    }
    return columns;
}

void putRow(JsonBuffer& out, const PgResult& result, const std::vector<Column>& columns, int row)
{
    out.put('{');
    for (size_t c = 0; c < columns.size(); ++c) {
        out.put(std::string_view(columns[c].key).substr(c == 0 ? 1 : 0));
        // Only an empty value can be a null.
        const std::string_view value = result.view(row, int(c));
        if (value.empty() && result.isNull(row, int(c)))
            out.put("null");
        else
            putValue(out, columns[c].render, value);
    }
    out.put('}');
}

// Room for a typical row of these columns, so that a pull seldom grows.
size_t expectedRowSize(const std::vector<Column>& columns)
{
    size_t size = 2;
    for (const Column& column : columns)
        size += column.key.size() + 24;
    return size;
}

// Room made when the first row arrives, before the number of rows is known:
// most reads are a few rows, and a pull grows by doubling while its rows
// still arrive.
constexpr size_t RowsAhead = 16;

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

bool writesInFewBytes(Oid type)
{
    switch (type) {
    case PgType::Numeric: // as many digits as it was given
        return false;
    case PgType::Char:
    case PgType::Date:
    case PgType::Time:
    case PgType::Uuid:
        return true;
    default:
        switch (renderOf(type)) {
        case Render::Number:
        case Render::Boolean:
        case Render::Timestamp:
        case Render::TimestampWithOffset:
            return true;
        case Render::Raw:
        case Render::String:
            return false;
        }
        return false;
    }
}

// The text starts with the array's '[' and each row after the first with
// its ','; the ']' is added when the array is taken.
struct Writer::State
{
    // The columns are read from the first row's result, and room is made
    // for as many rows as are expected.
    void start(const PgResult& result, size_t expectedRows)
    {
        columns = columnsOf(result);
        out.reserve(2 + expectedRows * (expectedRowSize(columns) + 1));
        started = true;
    }

    explicit State(size_t limit)
        : out(64, limit)
    { }

    JsonBuffer out;
    std::vector<Column> columns;
    bool started = false;
    int rows = 0;
};

Writer::Writer(std::size_t limit)
    : m_state(std::make_unique<State>(limit))
{
    m_state->out.put('[');
}

Writer::~Writer() = default;
Writer::Writer(Writer&&) noexcept = default;
Writer& Writer::operator=(Writer&&) noexcept = default;

void Writer::add(const PgResult& result, int row)
{
    State& state = *m_state;
    if (!state.started)
        state.start(result, RowsAhead);
    if (state.rows > 0)
        state.out.put(',');
    putRow(state.out, result, state.columns, row);
    ++state.rows;
}

void Writer::addAll(const PgResult& result)
{
    if (!m_state->started && result.rows() > 0)
        m_state->start(result, size_t(result.rows()));
    for (int row = 0; row < result.rows(); ++row)
        add(result, row);
}

int Writer::rows() const
{
    return m_state->rows;
}

std::string Writer::array() &&
{
    m_state->out.lift();
    m_state->out.put(']');
    return m_state->out.take();
}

std::string Writer::object() &&
{
    std::string text = m_state->out.take();
    text.erase(0, 1);
    return text;
}

std::string array(const PgResult& result)
{
    Writer writer;
    writer.addAll(result);
    return std::move(writer).array();
}

std::string object(const PgResult& result, int row)
{
    Writer writer;
    writer.add(result, row);
    return std::move(writer).object();
}

} // namespace RowsJson
