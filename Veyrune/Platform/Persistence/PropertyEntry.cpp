#include "PropertyEntry.h"

#include "Veyrune/Platform/Foundation/Clock.h"

QVariant DefaultValue::produce() const
{
    switch (kind) {
    case Kind::NewUUID:
        return QUuid::createUuid();
    case Kind::Now:
        return Clock::now();
    case Kind::EmptyList:
        return QVariant::fromValue(QList<QDateTime> {});
    case Kind::Constant:
        return constant;
    }
    return {};
}

PropertyEntry PropertyEntry::unique() &&
{
    attribute = AttributeMetadata { { AttributeOption::Unique }, {}, {} };
    return std::move(*this);
}

PropertyEntry PropertyEntry::indexed() &&
{
    Q_ASSERT_X(!isRelationship(), "PropertyEntry::indexed", "relationships are indexed already");
    searched = true;
    return std::move(*this);
}

PropertyEntry PropertyEntry::indexedWith(QStringList following) &&
{
    Q_ASSERT_X(!isRelationship(), "PropertyEntry::indexedWith", "relationships are indexed already");
    searched = true;
    indexTail = std::move(following);
    return std::move(*this);
}

PropertyEntry PropertyEntry::collatedNewestFirst(QString newestFirstBy) &&
{
    Q_ASSERT_X(type == ValueType::String, "PropertyEntry::collatedNewestFirst", "only a text is collated");
    collatedTiesBy = std::move(newestFirstBy);
    return std::move(*this);
}

PropertyEntry PropertyEntry::indexedWhereSet() &&
{
    Q_ASSERT_X(!isRelationship(), "PropertyEntry::indexedWhereSet", "relationships are indexed already");
    searched = true;
    indexesSetRows = true;
    return std::move(*this);
}

PropertyEntry PropertyEntry::replacesIndexWith(QStringList formerFollowing) &&
{
    Q_ASSERT_X(searched && formerFollowing != indexTail, "PropertyEntry::replacesIndexWith",
        "an index replaces another over other columns");
    retiredTails.append(std::move(formerFollowing));
    return std::move(*this);
}

PropertyEntry PropertyEntry::namingParent() &&
{
    Q_ASSERT_X(!isRelationship(), "PropertyEntry::namingParent", "a parent is named by an attribute");
    namesParent = true;
    return std::move(*this);
}

PropertyEntry PropertyEntry::defaultNewUuid() &&
{
    defaultValue = DefaultValue { DefaultValue::Kind::NewUUID, {} };
    return std::move(*this);
}

PropertyEntry PropertyEntry::defaultNow() &&
{
    defaultValue = DefaultValue { DefaultValue::Kind::Now, {} };
    return std::move(*this);
}

PropertyEntry PropertyEntry::defaultEmpty() &&
{
    defaultValue = DefaultValue { DefaultValue::Kind::EmptyList, {} };
    return std::move(*this);
}

PropertyEntry PropertyEntry::defaultTo(const QVariant& constant) &&
{
    defaultValue = DefaultValue { DefaultValue::Kind::Constant, constant };
    return std::move(*this);
}

PropertyEntry PropertyEntry::int64() &&
{
    Q_ASSERT_X(type == ValueType::Int, "PropertyEntry::int64", "not an integer property");
    type = ValueType::Int64;
    return std::move(*this);
}

bool PropertyEntry::isUnique() const
{
    return attribute && attribute->options.contains(AttributeOption::Unique);
}

QString valueTypeName(ValueType type)
{
    switch (type) {
    case ValueType::UUID:
        return QStringLiteral("UUID");
    case ValueType::String:
        return QStringLiteral("String");
    case ValueType::Int:
        return QStringLiteral("Int");
    case ValueType::Int64:
        return QStringLiteral("Int64");
    case ValueType::Double:
        return QStringLiteral("Double");
    case ValueType::Bool:
        return QStringLiteral("Bool");
    case ValueType::Date:
        return QStringLiteral("Date");
    case ValueType::DateList:
        return QStringLiteral("[Date]");
    case ValueType::ToOne:
        return QStringLiteral("to-one");
    case ValueType::ToMany:
        return QStringLiteral("to-many");
    }
    return {};
}
