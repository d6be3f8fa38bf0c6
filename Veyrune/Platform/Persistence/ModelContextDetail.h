#pragma once

#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>

class PersistentModel;

// Small steps the object context's files share.
namespace ModelContextDetail {

template <typename Container>
void eraseValue(Container& container, PersistentModel* value)
{
    container.erase(std::remove(container.begin(), container.end(), value), container.end());
}

// Hands every row of `statement` to `take`, and leaves the statement reset however it ends.
template <typename Take>
Result<void> forEachRow(SqliteDatabase& db, sqlite3_stmt* statement, const QString& context, Take&& take)
{
    for (;;) {
        auto row = db.step(statement, context);
        if (!row) {
            sqlite3_reset(statement);
            return row.error();
        }
        if (!*row)
            break;
        take();
    }
    sqlite3_reset(statement);
    return {};
}

} // namespace ModelContextDetail
