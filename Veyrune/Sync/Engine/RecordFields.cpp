#include "RecordFields.h"

namespace RecordFields {

ColumnNames::ColumnNames(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        m_names.insert(QLatin1String(name));
}

ColumnNames::ColumnNames(QSet<QString> names)
    : m_names(std::move(names))
{ }

bool ColumnNames::contains(const char* column) const
{
    auto found = m_byAddress.constFind(column);
    if (found == m_byAddress.cend())
        found = m_byAddress.insert(column, m_names.contains(QLatin1String(column)));
    return *found;
}

const ColumnPlan* ColumnNames::plan(
    const void* record, const EntityDescription& entity, const Renames& renames) const
{
    for (const KeptPlan& kept : m_plans) {
        if (kept.record == record && kept.entity == &entity && kept.renames == renames)
            return &kept.plan;
    }
    return nullptr;
}

const ColumnPlan& ColumnNames::addPlan(
    const void* record, const EntityDescription& entity, const Renames& renames, ColumnPlan plan) const
{
    m_plans.push_back({ record, &entity, renames, std::move(plan) });
    return m_plans.back().plan;
}

Renames::Renames(std::initializer_list<std::pair<const char*, const char*>> renames)
{
    for (const auto& [column, property] : renames)
        m_byName.insert(QLatin1String(column), QLatin1String(property));
}

std::optional<QString> Renames::find(const char* column) const
{
    if (m_byName.isEmpty())
        return std::nullopt;
    auto found = m_byAddress.constFind(column);
    if (found == m_byAddress.cend()) {
        const auto named = m_byName.constFind(QLatin1String(column));
        found = m_byAddress.insert(
            column, named == m_byName.cend() ? std::nullopt : std::optional<QString>(*named));
    }
    return *found;
}

QString propertyName(const char* column, const Renames& renames)
{
    if (const std::optional<QString> renamed = renames.find(column))
        return *renamed;
    const QString key = QLatin1String(column);
    if (key == QLatin1String("id"))
        return QStringLiteral("localId");
    QString camel;
    camel.reserve(key.size());
    bool upperNext = false;
    for (const QChar c : key) {
        if (c == u'_') {
            upperNext = true;
            continue;
        }
        camel += upperNext ? c.toUpper() : c;
        upperNext = false;
    }
    return camel;
}

namespace {

// The property a column meets on a model, or -1: renames first, then the
// derived name, the latter remembered per model and column.
int columnIndex(const EntityDescription& entity, const char* column, const Renames& renames)
{
    if (const std::optional<QString> renamed = renames.find(column))
        return entity.indexOf(*renamed);
    thread_local QHash<std::pair<const EntityDescription*, const char*>, int> indexes;
    const std::pair key { &entity, column };
    auto found = indexes.constFind(key);
    if (found == indexes.cend())
        found = indexes.insert(key, entity.indexOf(propertyName(column)));
    return *found;
}

} // namespace

ColumnSlot slotOf(
    const EntityDescription& entity, const char* column, const Renames& renames, const ColumnNames& columns)
{
    if (!columns.contains(column))
        return { column, ColumnSlot::Skipped };
    const int index = columnIndex(entity, column, renames);
    if (index < 0 || entity.property(index).isRelationship())
        return { column, ColumnSlot::ByName };
    return { column, index };
}

QVariant readColumn(const PersistentModel& model, const char* column, const Renames& renames)
{
    const int index = columnIndex(model.entity(), column, renames);
    if (index < 0 || model.entity().property(index).isRelationship())
        return model.valueForKey(propertyName(column, renames));
    return model.value(index);
}

void writeColumn(PersistentModel& model, const char* column, const Renames& renames, const QVariant& value)
{
    const int index = columnIndex(model.entity(), column, renames);
    if (index < 0 || model.entity().property(index).isRelationship())
        return model.setValueForKey(propertyName(column, renames), value);
    model.setValue(index, value);
}

QVariant toVariant(const QUuid& value)
{
    return QVariant::fromValue(value);
}
QVariant toVariant(const QString& value)
{
    return value;
}
QVariant toVariant(qint64 value)
{
    return QVariant::fromValue(value);
}
QVariant toVariant(double value)
{
    return value;
}
QVariant toVariant(bool value)
{
    return value;
}
QVariant toVariant(const QDateTime& value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}
QVariant toVariant(const RecordCoding::StringMap& value)
{
    QVariantMap map;
    for (auto it = value.begin(); it != value.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void fromVariant(const QVariant& value, QUuid& field)
{
    field = value.typeId() == QMetaType::QUuid ? value.value<QUuid>() : QUuid::fromString(value.toString());
}
void fromVariant(const QVariant& value, QString& field)
{
    field = value.toString();
}
void fromVariant(const QVariant& value, qint64& field)
{
    field = value.toLongLong();
}
void fromVariant(const QVariant& value, double& field)
{
    field = value.toDouble();
}
void fromVariant(const QVariant& value, bool& field)
{
    field = value.toBool();
}
void fromVariant(const QVariant& value, QDateTime& field)
{
    field = value.toDateTime();
}
void fromVariant(const QVariant& value, RecordCoding::StringMap& field)
{
    field.clear();
    const QVariantMap map = value.toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        field.insert(it.key(), it.value().toString());
}

} // namespace RecordFields
