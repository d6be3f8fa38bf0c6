#include "Predicate.h"

#include "EntityDescription.h"
#include "PersistentModel.h"
#include "SqliteDatabase.h"

#include <algorithm>

namespace {

// What a condition no row meets writes: an `in` over no values.
const QString NoRow = QStringLiteral("0");

const char* sqlOperator(Predicate::Op op)
{
    switch (op) {
    case Predicate::Op::Equal:
        return " = ";
    case Predicate::Op::NotEqual:
        return " IS NOT ";
    case Predicate::Op::Less:
        return " < ";
    case Predicate::Op::LessOrEqual:
        return " <= ";
    case Predicate::Op::Greater:
        return " > ";
    case Predicate::Op::GreaterOrEqual:
        return " >= ";
    default:
        return "";
    }
}

} // namespace

Predicate Predicate::compare(Op op, const QString& key, const QVariant& value)
{
    Predicate predicate;
    predicate.m_op = op;
    predicate.m_key = key;
    predicate.m_value = value;
    return predicate;
}

Predicate Predicate::refersTo(const QString& key, const PersistentModel* object)
{
    Predicate predicate = compare(object ? Op::Equal : Op::IsNull, key, {});
    predicate.m_object = object;
    return predicate;
}

Predicate Predicate::inSelect(
    const QString& key, const EntityDescription& from, const QString& column, const Predicate& where)
{
    Predicate predicate = compare(Op::InSelect, key, column);
    predicate.m_from = &from;
    predicate.m_children = { where };
    return predicate;
}

bool Predicate::readsOtherTables() const
{
    return m_from || std::any_of(m_children.cbegin(), m_children.cend(), [](const Predicate& child) {
        return child.readsOtherTables();
    });
}

Predicate Predicate::inOrAll(const QString& key, const QVariantList& values)
{
    return values.size() > mostInValues ? all() : in(key, values);
}

namespace {

// In one order whatever the set's, so that the same ids make the same statement in every
// process: a count kept in the store is found by that statement's text.
QVariantList idValues(const QSet<QUuid>& ids)
{
    QList<QUuid> sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    QVariantList values;
    values.reserve(sorted.size());
    for (const QUuid& id : std::as_const(sorted))
        values.append(id);
    return values;
}

} // namespace

Predicate Predicate::inIds(const QString& key, const QSet<QUuid>& ids)
{
    return in(key, idValues(ids));
}

Predicate Predicate::inIdsOrAll(const QString& key, const QSet<QUuid>& ids)
{
    return inOrAll(key, idValues(ids));
}

Predicate Predicate::combine(Op op, const Predicate& other) const
{
    if (m_op == Op::True)
        return op == Op::And ? other : *this;
    if (other.m_op == Op::True)
        return op == Op::And ? *this : other;
    Predicate predicate;
    predicate.m_op = op;
    predicate.m_children = { *this, other };
    return predicate;
}

Predicate Predicate::operator!() const
{
    Predicate predicate;
    predicate.m_op = Op::Not;
    predicate.m_children = { *this };
    return predicate;
}

Result<QString> Predicate::toSql(const EntityDescription& entity, QList<Bound>& values) const
{
    switch (m_op) {
    case Op::True:
        return QStringLiteral("1");
    case Op::And:
    case Op::Or: {
        const qsizetype bound = values.size();
        auto left = m_children[0].toSql(entity, values);
        if (!left)
            return left.error();
        auto right = m_children[1].toSql(entity, values);
        if (!right)
            return right.error();
        // A term no row meets is not written into an OR: SQLite reads an OR through an
        // index per term only when every term has one, and for a constant it would walk
        // the whole table instead. It decides an AND outright, so that the AND drops out
        // of an OR around it too.
        if (*left == NoRow || *right == NoRow) {
            if (m_op == Op::Or)
                return *left == NoRow ? *right : *left;
            values.resize(bound);
            return NoRow;
        }
        return QStringLiteral("(%1 %2 %3)").arg(*left, m_op == Op::And ? u"AND" : u"OR", *right);
    }
    case Op::Not: {
        auto inner = m_children[0].toSql(entity, values);
        if (!inner)
            return inner.error();
        return QStringLiteral("(NOT %1)").arg(*inner);
    }
    default:
        break;
    }

    const int index = entity.indexOf(m_key);
    if (index < 0 || entity.property(index).type == ValueType::ToMany)
        return Error { QStringLiteral("%1 has no property \"%2\" to filter on").arg(entity.name(), m_key) };
    const QString column = SqliteDatabase::quoted(m_key);

    switch (m_op) {
    case Op::IsNull:
        return column + QStringLiteral(" IS NULL");
    case Op::IsNotNull:
        return column + QStringLiteral(" IS NOT NULL");
    case Op::In: {
        const QVariantList list = m_value.toList();
        if (list.isEmpty())
            return NoRow;
        QStringList marks;
        for (const QVariant& item : list) {
            values.append(Bound { index, item });
            marks.append(QStringLiteral("?"));
        }
        return QStringLiteral("%1 IN (%2)").arg(column, marks.join(u','));
    }
    case Op::InSelect: {
        const EntityDescription& from = *m_from;
        const QString selected = m_value.toString();
        const int selectedIndex = from.indexOf(selected);
        if (selectedIndex < 0)
            return Error { QStringLiteral("%1 has no property \"%2\" to select").arg(from.name(), selected) };
        const qsizetype bound = values.size();
        auto where = m_children.front().toSql(from, values);
        if (!where)
            return where.error();
        // The sub-select's values are its model's: each names it for the bind.
        for (qsizetype i = bound; i < values.size(); ++i)
            if (!values[i].entity)
                values[i].entity = &from;
        if (*where == NoRow) {
            values.resize(bound);
            return NoRow;
        }
        return QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4)")
            .arg(column, SqliteDatabase::quoted(selected), SqliteDatabase::quoted(from.name()), *where);
    }
    case Op::EqualIgnoringCase: {
        // Every case of an ASCII text sorts between its upper and its lower
        // case (capitals come first), so an index on the column finds them.
        const QString lowered = m_value.toString();
        values.append(Bound { index, lowered.toUpper() });
        values.append(Bound { index, lowered });
        values.append(Bound { index, lowered });
        return QStringLiteral("(%1 IS NOT NULL AND %1 BETWEEN ? AND ? AND lower(%1) = ?)").arg(column);
    }
    case Op::Contains:
        values.append(Bound { index, m_value.toString() });
        return QStringLiteral("%1(%2, ?)").arg(QLatin1String(SqliteDatabase::ContainsFunction), column);
    default:
        break;
    }

    if (m_object) {
        // Compare a to-one reference with the row of the given object.
        values.append(Bound { -1, m_object->persistentModelID().primaryKey });
        return column + QString::fromLatin1(sqlOperator(m_op)) + u'?';
    }
    if (!m_value.isValid()) {
        if (m_op == Op::Equal)
            return column + QStringLiteral(" IS NULL");
        if (m_op == Op::NotEqual)
            return column + QStringLiteral(" IS NOT NULL");
    }
    values.append(Bound { index, m_value });
    // "IS NOT" keeps rows whose value is null, as a comparison in memory would.
    return column + QString::fromLatin1(sqlOperator(m_op)) + u'?';
}

namespace {

using Terms = QList<Predicate>;

Predicate anyOf(const Terms& terms)
{
    Predicate joined = terms.front();
    for (qsizetype i = 1; i < terms.size(); ++i)
        joined = joined || terms[i];
    return joined;
}

// The rows both unions hold: none when either holds none.
std::optional<Terms> bothOf(const std::optional<Terms>& left, const std::optional<Terms>& right)
{
    if (!left || !right)
        return std::nullopt;
    if (left->isEmpty() || right->isEmpty())
        return Terms {};
    return Terms { anyOf(*left) && anyOf(*right) };
}

std::optional<Terms> eitherOf(const std::optional<Terms>& left, const std::optional<Terms>& right)
{
    if (!left || !right)
        return std::nullopt;
    return *left + *right;
}

std::optional<Predicate::Op> oppositeComparison(Predicate::Op op)
{
    switch (op) {
    case Predicate::Op::Less:
        return Predicate::Op::GreaterOrEqual;
    case Predicate::Op::LessOrEqual:
        return Predicate::Op::Greater;
    case Predicate::Op::Greater:
        return Predicate::Op::LessOrEqual;
    case Predicate::Op::GreaterOrEqual:
        return Predicate::Op::Less;
    default:
        return std::nullopt;
    }
}

} // namespace

Predicate Predicate::withOp(Op op) const
{
    Predicate changed = *this;
    changed.m_op = op;
    return changed;
}

// SQL compares with a null as unknown, and a WHERE keeps only what is true: a row the
// predicate leaves out is one where it is false or unknown, so each term says which.
std::optional<QList<Predicate>> Predicate::complementTerms() const
{
    const bool valued = m_value.isValid() || m_object;
    switch (m_op) {
    case Op::True:
        return Terms {};
    case Op::And:
        return eitherOf(m_children[0].complementTerms(), m_children[1].complementTerms());
    case Op::Or:
        return bothOf(m_children[0].complementTerms(), m_children[1].complementTerms());
    case Op::Not:
        return m_children[0].leftIn();
    case Op::IsNull:
        return Terms { isNotNull(m_key) };
    case Op::IsNotNull:
        return Terms { isNull(m_key) };
    // "IS NOT" is true for a null value, so "=" is its exact opposite.
    case Op::Equal:
        return Terms { valued ? withOp(Op::NotEqual) : isNotNull(m_key) };
    case Op::NotEqual:
        return Terms { valued ? withOp(Op::Equal) : isNull(m_key) };
    // Never unknown: it asks for a value first.
    case Op::EqualIgnoringCase:
        return Terms { !*this };
    case Op::In: {
        const QVariantList values = m_value.toList();
        if (std::any_of(values.cbegin(), values.cend(), [](const QVariant& value) { return value.isNull(); }))
            return std::nullopt;
        return Terms { !*this, isNull(m_key) };
    }
    case Op::Less:
    case Op::LessOrEqual:
    case Op::Greater:
    case Op::GreaterOrEqual:
        if (!m_value.isValid() || m_object)
            return std::nullopt;
        return Terms { withOp(*oppositeComparison(m_op)), isNull(m_key) };
    // A sub-select's column may hold nulls, which make a NOT IN unknown.
    case Op::InSelect:
    case Op::Contains:
        break;
    }
    return std::nullopt;
}

std::optional<QList<Predicate>> Predicate::leftIn() const
{
    const bool valued = m_value.isValid() || m_object;
    switch (m_op) {
    case Op::True:
    case Op::IsNull:
    case Op::IsNotNull:
    case Op::NotEqual:
    case Op::EqualIgnoringCase:
        return Terms { *this };
    case Op::And:
        return bothOf(m_children[0].leftIn(), m_children[1].leftIn());
    case Op::Or:
        return eitherOf(m_children[0].leftIn(), m_children[1].leftIn());
    case Op::Not:
        return m_children[0].complementTerms();
    case Op::Equal:
        if (!valued)
            return Terms { *this };
        return Terms { *this, isNull(m_key) };
    case Op::In: {
        const QVariantList values = m_value.toList();
        if (std::any_of(values.cbegin(), values.cend(), [](const QVariant& value) { return value.isNull(); }))
            return std::nullopt;
        return Terms { *this, isNull(m_key) };
    }
    case Op::Less:
    case Op::LessOrEqual:
    case Op::Greater:
    case Op::GreaterOrEqual:
        if (!m_value.isValid() || m_object)
            return std::nullopt;
        return Terms { *this, isNull(m_key) };
    case Op::InSelect:
    case Op::Contains:
        break;
    }
    return std::nullopt;
}
