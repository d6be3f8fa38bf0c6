#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A request to "/rest/v1/<table>" as written in the URL, before any name in
// it is checked against the catalogue.

struct SelectItem
{
    QString column; // "*" for every column
    QString alias; // the key in the reply; the column's name when not given
    QString cast; // a type name from the allowed list, or empty
};

struct Condition
{
    QString column;
    QString op; // eq, neq, gt, gte, lt, lte, like, ilike, in, is
    QString value;
    QStringList list; // the values of "in"
};

struct FilterNode
{
    enum class Kind { Condition, And, Or };
    Kind kind = Kind::And;
    bool negated = false;
    Condition condition;
    std::vector<FilterNode> children;
};

struct OrderItem
{
    QString column;
    bool descending = false;
    std::optional<bool> nullsFirst;
};

struct RestQuery
{
    std::vector<SelectItem> select; // empty: every column
    FilterNode where; // an And node; no children: every row
    std::vector<OrderItem> order;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
    QStringList onConflict;
};
