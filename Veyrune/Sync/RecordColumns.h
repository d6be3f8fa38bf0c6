#pragma once

#include "Veyrune/Backend/RecordCoding.h"

#include <QSet>
#include <QString>

#include <initializer_list>

// Column sets that the appliers name: every column of a record but a few (the
// ones they compute or leave out), or a short list.
namespace RecordColumns {

template <typename Record>
QSet<QString> allBut(std::initializer_list<const char*> leftOut)
{
    QSet<QString> columns;
    for (const QString& key : RecordCoding::keys<Record>())
        columns.insert(key);
    for (const char* column : leftOut)
        columns.remove(QLatin1String(column));
    return columns;
}

inline QSet<QString> of(std::initializer_list<const char*> names)
{
    QSet<QString> columns;
    for (const char* name : names)
        columns.insert(QLatin1String(name));
    return columns;
}

} // namespace RecordColumns
