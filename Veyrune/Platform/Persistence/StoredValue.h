#pragma once

#include "ValueType.h"

#include <QByteArray>

#include <vector>

struct sqlite3_stmt;

// How each kind of value sits in the backing data and in an SQLite column.
namespace StoredValue {

// Brings a value handed to a write into the property's stored form (a QString
// given for a UUID, an int for a Double, ISO-8601 text for a Date …); null stays null.
QVariant coerce(ValueType type, const QVariant& value);

// SQLite column type of a property kind.
const char* columnType(ValueType type);

// The texts bound to one statement, kept until it has run so that SQLite
// reads them where they are instead of copying each into an allocation of
// its own: a save binds several texts for each of tens of thousands of rows.
// The buffers are reused from one row to the next.
class BoundTexts
{
public:
    // Lets go of the texts of the statement before.
    void reset() { m_used = 0; }
    QByteArray& next();

private:
    std::vector<QByteArray> m_texts;
    std::size_t m_used = 0;
};

// Binds a stored value to parameter `position` (1-based) of a prepared statement.
int bind(sqlite3_stmt* statement, int position, ValueType type, const QVariant& value);
// The same, with its text held in `texts` until the statement has run, on a
// statement whose parameters are unbound: a null is not bound again.
int bind(sqlite3_stmt* statement, int position, ValueType type, const QVariant& value, BoundTexts& texts);

// Reads column `column` of the current row as the property kind.
QVariant read(sqlite3_stmt* statement, int column, ValueType type);

} // namespace StoredValue
