#pragma once

#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class PgResult;

// Writes query rows as the JSON PostgREST sends: one object per row keyed by
// the column names, numbers and Booleans bare, timestamps in ISO 8601 with
// "T" and a "+00:00" offset. Building it here from the rows' text instead of
// with json_agg in the database takes a fraction of the server's time.
namespace RowsJson {

// Whether a column of this type can be written from its text form; others
// are selected through to_json and copied as they come.
bool rendersFromText(Oid type);
// Whether every value of this type is written in a few bytes, whatever it holds.
bool writesInFewBytes(Oid type);

// What a Writer throws when the reply would pass its limit.
struct TooLarge
{ };

// Gathers rows, from one result or one result per row as they arrive, into
// the reply's text, which never grows past `limit` bytes: the row that would
// take it past throws TooLarge.
class Writer
{
public:
    explicit Writer(std::size_t limit = SIZE_MAX);
    ~Writer();
    Writer(Writer&&) noexcept;
    Writer& operator=(Writer&&) noexcept;

    void add(const PgResult& result, int row);
    void addAll(const PgResult& result);
    int rows() const;

    // The rows as a JSON array; the only row as its object.
    std::string array() &&;
    std::string object() &&;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

std::string array(const PgResult& result);
std::string object(const PgResult& result, int row);

} // namespace RowsJson
