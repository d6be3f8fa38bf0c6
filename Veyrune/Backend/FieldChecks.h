#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QString>

#include <optional>

// What the document reader and the row reader check alike, so that a row
// read either way gives the same field or fails with the same words.
namespace RecordCoding {

// A read text of a column the limits table names, cut to the store's length
// for it (a view's column the table does not name is read as it is). Whether
// it was cut.
bool keepWithinStoredLimit(const char* column, QString& field);
// A text about to be sent, cut to what the server keeps for its column: the
// named limit, or the one of every other text. Whether it was cut.
bool keepWithinServerLimit(const char* column, QString& field);

// A number with a whole value that fits 64 bits (120.0 is whole as well).
std::optional<qint64> asWholeNumber(double number);

// The readers' words for a field they could not read.
QString expectedText(const QString& what, const QString& found);
Error missingKey(const char* key);
Error nullValue(const char* key);
Error wrongValue(const char* key, const QString& what);

} // namespace RecordCoding
