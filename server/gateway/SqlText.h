#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace SqlText {

// A double-quoted identifier. Only names read from the catalogue reach it.
inline QString identifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

inline QString publicRelation(const QString& name)
{
    return QStringLiteral("\"public\".") + identifier(name);
}

// An array literal ("{"a","b",NULL}") for an "= ANY($n)" parameter.
QString arrayLiteral(const QStringList& values, const QList<bool>& nulls = {});

} // namespace SqlText
