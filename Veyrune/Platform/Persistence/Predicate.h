#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

class EntityDescription;
class PersistentModel;

// A filter over a model's properties, named by key path, turned into SQL with
// bound values when a fetch runs. Values are given in their accessor types
// (QUuid, QDateTime, bool …); a to-one relationship compares with an object.
class Predicate
{
public:
    enum class Op {
        True,
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        IsNull,
        IsNotNull,
        In,
        InSelect,
        Contains,
        EqualIgnoringCase,
        And,
        Or,
        Not
    };

    Predicate() = default;

    static Predicate all() { return {}; }
    static Predicate equal(const QString& key, const QVariant& value)
    {
        return compare(Op::Equal, key, value);
    }
    static Predicate notEqual(const QString& key, const QVariant& value)
    {
        return compare(Op::NotEqual, key, value);
    }
    static Predicate less(const QString& key, const QVariant& value) { return compare(Op::Less, key, value); }
    static Predicate lessOrEqual(const QString& key, const QVariant& value)
    {
        return compare(Op::LessOrEqual, key, value);
    }
    static Predicate greater(const QString& key, const QVariant& value)
    {
        return compare(Op::Greater, key, value);
    }
    static Predicate greaterOrEqual(const QString& key, const QVariant& value)
    {
        return compare(Op::GreaterOrEqual, key, value);
    }
    static Predicate isNull(const QString& key) { return compare(Op::IsNull, key, {}); }
    static Predicate isNotNull(const QString& key) { return compare(Op::IsNotNull, key, {}); }
    static Predicate in(const QString& key, const QVariantList& values)
    {
        return compare(Op::In, key, values);
    }
    // The most values an `in` takes: well below the fewest variables an SQLite
    // build binds in one statement (32,766).
    static constexpr qsizetype mostInValues = 30'000;
    // `in`, or every row when `values` are more than one statement can bind
    // (SQLite refuses it otherwise): for a term joined to others by ||, where
    // reading more rows is safe and reading none is not.
    static Predicate inOrAll(const QString& key, const QVariantList& values);
    // `in` and `inOrAll` over a set of ids.
    static Predicate inIds(const QString& key, const QSet<QUuid>& ids);
    static Predicate inIdsOrAll(const QString& key, const QSet<QUuid>& ids);
    // A property equal to the value of `column` in one of the rows of `from` that `where`
    // keeps: a sub-select the store evaluates, so that a set of rows named by another table
    // (the items filed into a category) binds no id, however many rows it holds.
    static Predicate inSelect(
        const QString& key, const EntityDescription& from, const QString& column, const Predicate& where);
    // Substring match on a text property, ignoring case by Unicode case folding.
    static Predicate contains(const QString& key, const QString& text)
    {
        return compare(Op::Contains, key, text);
    }
    // A text property equal to `asciiText` whatever the case of its ASCII letters;
    // a null value is equal to nothing. An index on the property serves it.
    static Predicate equalIgnoringCase(const QString& key, const QString& asciiText)
    {
        return compare(Op::EqualIgnoringCase, key, asciiText.toLower());
    }
    // A to-one relationship that points at `object` (or at nothing, for nullptr).
    static Predicate refersTo(const QString& key, const PersistentModel* object);

    Predicate operator&&(const Predicate& other) const { return combine(Op::And, other); }
    Predicate operator||(const Predicate& other) const { return combine(Op::Or, other); }
    Predicate operator!() const;

    Op op() const { return m_op; }
    // Whether the rows kept also follow another table than the one filtered (a sub-select).
    bool readsOtherTables() const;

    // The rows this predicate does not keep, the ones its SQL leaves out for a null value
    // included, as terms whose union they are (none at all: every row is kept). Each
    // term can be found through an index of its own, so a count of a list that leaves
    // out few rows of a long table costs those rows. Nothing when a term has no exact
    // opposite in SQL here (a substring match, a null among the values compared).
    std::optional<QList<Predicate>> complementTerms() const;

    // The SQL condition over the model's table, appending bound values to `values`
    // as (property kind, value) pairs; fails on an unknown key.
    struct Bound
    {
        int propertyIndex;
        QVariant value;
        // The model `propertyIndex` is a property of, when not the one filtered (a sub-select's).
        const EntityDescription* entity = nullptr;
    };
    Result<QString> toSql(const EntityDescription& entity, QList<Bound>& values) const;

private:
    static Predicate compare(Op op, const QString& key, const QVariant& value);
    Predicate combine(Op op, const Predicate& other) const;
    // The rows for which this predicate's SQL is not false (true or unknown), as
    // complementTerms gives the ones for which it is not true.
    std::optional<QList<Predicate>> leftIn() const;
    Predicate withOp(Op op) const;

    Op m_op = Op::True;
    QString m_key;
    QVariant m_value;
    const PersistentModel* m_object = nullptr;
    // The model a sub-select reads; its column is the value, its condition the one child.
    const EntityDescription* m_from = nullptr;
    QList<Predicate> m_children;
};

struct SortDescriptor
{
    QString key;
    Qt::SortOrder order = Qt::AscendingOrder;
    // A text in the user's language, by the collation key the store keeps of it (a
    // property declared collatedNewestFirst), rather than by its code points.
    bool collated = false;
};

// What to fetch of model T: a filter, an order, and an optional window.
template <typename T>
struct FetchDescriptor
{
    Predicate predicate;
    QList<SortDescriptor> sortBy;
    std::optional<int> fetchLimit;
    int fetchOffset = 0;
    // The attributes to read with the rows; each row reads the others from the
    // store when one of them is first used or the row is written. Empty: all.
    // A list that orders thousands of rows by a few fields and shows a screenful
    // decodes the few. Objects the context holds already are returned as they are.
    QStringList propertiesToFetch = {};
};
