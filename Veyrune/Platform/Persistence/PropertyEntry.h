#pragma once

#include "ValueType.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class EntityDescription;
using EntityDescriptionGetter = const EntityDescription& (*)();

enum class DeleteRule { Cascade, Nullify };
enum class AttributeOption { Unique };

// A declared initial value. NewUUID and Now are produced afresh for every new object.
struct DefaultValue
{
    enum class Kind { NewUUID, Now, Constant, EmptyList };
    Kind kind = Kind::Constant;
    QVariant constant;

    QVariant produce() const;
    // Whether each object gets a value of its own (a new id, the time).
    bool isProduced() const { return kind == Kind::NewUUID || kind == Kind::Now; }
    bool operator==(const DefaultValue&) const = default;
};

struct AttributeMetadata
{
    QList<AttributeOption> options;
    std::optional<QString> originalName;
    std::optional<QString> hashModifier;
};

struct RelationshipMetadata
{
    QList<int> options; // no relationship uses options; kept so the description is whole
    DeleteRule deleteRule = DeleteRule::Nullify;
    int minimumModelCount = 0;
    int maximumModelCount = 0;
    std::optional<QString> originalName;
    std::optional<QString> inverse;
    std::optional<QString> hashModifier;
};

// One persisted property of a model: its storage name, kind, declared default and
// attribute or relationship metadata. A model's schemaMetadata() returns them in order.
struct PropertyEntry
{
    QString name;
    ValueType type = ValueType::String;
    bool optional = false;
    std::optional<DefaultValue> defaultValue;
    std::optional<AttributeMetadata> attribute;
    std::optional<RelationshipMetadata> relationship;
    EntityDescriptionGetter target = nullptr; // the related model, for relationships
    bool searched = false; // rows are read by this attribute's value: the store keeps an index on it
    QStringList indexTail; // the columns after this one in that index (rows read in their order)
    bool indexesSetRows = false; // that index holds only the rows with a value here (see indexedWhereSet)
    QList<QStringList> retiredTails; // indexes this program made on it before (see replacesIndexWith)
    bool namesParent = false; // holds the unique value of the row this one belongs to (see namingParent)
    QString collatedTiesBy; // the store keeps this text's collation key; equal keys newest first by it

    template <typename T>
    static PropertyEntry value(const QString& name)
    {
        PropertyEntry entry;
        entry.name = name;
        entry.type = ValueTraits<T>::type;
        entry.optional = ValueTraits<T>::optional;
        return entry;
    }

    // An ordered to-many list owned by its parent; defaults to the empty list.
    template <typename Model>
    static PropertyEntry toMany(const QString& name, DeleteRule rule)
    {
        PropertyEntry entry;
        entry.name = name;
        entry.type = ValueType::ToMany;
        entry.defaultValue = DefaultValue { DefaultValue::Kind::EmptyList, {} };
        entry.relationship = RelationshipMetadata { {}, rule, 0, 0, {}, {}, {} };
        entry.target = &Model::entityDescription;
        return entry;
    }

    // A reference to one object; `inverse` names the list on the other side.
    template <typename Model>
    static PropertyEntry toOne(const QString& name, DeleteRule rule, const QString& inverse)
    {
        PropertyEntry entry;
        entry.name = name;
        entry.type = ValueType::ToOne;
        entry.optional = true;
        entry.relationship = RelationshipMetadata { {}, rule, 0, 0, {}, inverse, {} };
        entry.target = &Model::entityDescription;
        return entry;
    }

    PropertyEntry unique() &&;
    // For an attribute that rows are looked up by, such as a child's parent id:
    // without an index every such read walks the whole table.
    PropertyEntry indexed() &&;
    // For an attribute that rows are listed in the order of, then in the order of
    // `following`: one index serves the order, so a window of it reads no more rows.
    PropertyEntry indexedWith(QStringList following) &&;
    // For an attribute that few rows hold a value of (a removal's time, an odyssey's id):
    // an index of those rows alone, so that finding them costs what they are and the
    // others cost no index entry to write.
    PropertyEntry indexedWhereSet() &&;
    // The index this program once made over this attribute and `formerFollowing`, which
    // the one declared now replaces: a store that has it drops it on its next open.
    PropertyEntry replacesIndexWith(QStringList formerFollowing) &&;
    // For the attribute that names the row this one belongs to (a step's
    // goalId): a removal of this row recorded in the change log keeps its
    // value, so that the parent's unsent changes count the removal even once
    // the row is gone.
    PropertyEntry namingParent() &&;
    // For a text that rows are listed by in the user's language (a title): the store keeps
    // its collation key in a column of its own beside it (collationColumn), written with
    // the text by every save and made again when the language changes, with an index over
    // the key and `newestFirstBy`, a date that puts equal texts newest first. A read sorted
    // by the text `collated` then walks that index instead of sorting every row.
    PropertyEntry collatedNewestFirst(QString newestFirstBy) &&;
    PropertyEntry defaultNewUuid() &&;
    PropertyEntry defaultNow() &&;
    PropertyEntry defaultEmpty() &&;
    PropertyEntry defaultTo(const QVariant& constant) &&;
    // A qint64 property that the schema names Int64 rather than Int; both are
    // stored and read alike.
    PropertyEntry int64() &&;

    bool isCollated() const { return !collatedTiesBy.isEmpty(); }
    // The column that holds a collated text's key: no property of the model, so the
    // model's rows and the schema's tables stay as they are.
    QString collationColumn() const { return QStringLiteral("_collation_") + name; }
    bool isRelationship() const { return type == ValueType::ToOne || type == ValueType::ToMany; }
    bool isUnique() const;
};

using PropertyList = QList<PropertyEntry>;
