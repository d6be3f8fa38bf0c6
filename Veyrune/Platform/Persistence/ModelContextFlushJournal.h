#pragma once

#include "EntitySql.h"
#include "ModelContext.h"
#include "ModelContextDetail.h"

#include <QSet>

#include <algorithm>
#include <vector>

// What one flush carries between its passes: the flush and its undoing
// (ModelContextFlush.cpp), the rows' inserts, merges, updates and deletes
// (ModelContextRowWrites.cpp) and the relations' links
// (ModelContextLinkWrites.cpp).

// What one flush changed in memory besides the store, to be undone when it fails.
struct ModelContext::FlushJournal
{
    std::vector<PersistentModel*> inserted;
    std::vector<PersistentModel*> deleted;
    // Objects whose INSERT in this flush already holds their to-one links.
    QSet<PersistentModel*> linkedAtInsert;
};

// The link rows a relation pass adds, per link table, written once the pass has
// cleared every old list: a first sync adds three for each of 10,000 goals.
struct ModelContext::PendingLinks
{
    struct Table
    {
        const QString* insert = nullptr;
        const QString* insertRows = nullptr;
        int width = 0;
        std::vector<qint64> values; // owner, target, position of each row
    };
    std::vector<Table> tables;

    std::vector<qint64>& of(const EntitySql& sql, int property)
    {
        const QString* insert = &sql.linkInsert[property];
        for (Table& table : tables) {
            if (table.insert == insert)
                return table.values;
        }
        tables.push_back({ insert, &sql.linkInsertRows[property], sql.linkWidth, {} });
        return tables.back().values;
    }
};
