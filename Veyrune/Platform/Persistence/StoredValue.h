#pragma once

#include "ValueType.h"

struct sqlite3_stmt;

// How each kind of value sits in the backing data and in an SQLite column.
namespace StoredValue {

// Brings a value handed to a write into the property's stored form (a QString
// given for a UUID, an int for a Double, ISO-8601 text for a Date …); null stays null.
QVariant coerce(ValueType type, const QVariant& value);

// SQLite column type of a property kind.
const char* columnType(ValueType type);

// Binds a stored value to parameter `position` (1-based) of a prepared statement.
int bind(sqlite3_stmt* statement, int position, ValueType type, const QVariant& value);

// Reads column `column` of the current row as the property kind.
QVariant read(sqlite3_stmt* statement, int column, ValueType type);

} // namespace StoredValue
