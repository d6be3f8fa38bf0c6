#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A request to "/rest/v1/<table>" as written in the URL, before any name in
// it is checked against the catalogue.

struct SelectItem
{
    QString column; // "*" for every column; for an embedding, the related table
    QString alias; // the key in the reply; the column's (or table's) name when not given
    QString cast; // a type name from the allowed list, or empty

    // An embedded resource, "alias:table!hint(columns)": the rows of another
    // table joined through a foreign key, which `hint` names (by constraint
    // or column) where more than one could join them. One level only.
    bool embedded = false;
    QString hint;
    std::vector<SelectItem> columns;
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
