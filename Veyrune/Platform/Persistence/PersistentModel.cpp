#include "PersistentModel.h"

#include "ModelContext.h"
#include "StoredValue.h"

#include <algorithm>

PersistentModel::PersistentModel(const EntityDescription& entity)
    : m_entity(&entity)
    , m_data(std::make_shared<BackingData>())
    , m_assigned(entity.propertyCount(), false)
{
    m_data->values = entity.initialValues();
    m_data->relations.resize(entity.relationCount());
    for (int i : entity.producedDefaults()) {
        const PropertyEntry& entry = entity.property(i);
        m_data->values.assign(i, StoredValue::coerce(entry.type, entry.defaultValue->produce()));
    }
}

PersistentModel::PersistentModel(const EntityDescription& entity, StoreTag)
    : m_entity(&entity)
    , m_data(std::make_shared<BackingData>())
{
    m_data->values = RowValues(entity.propertyCount());
    m_data->relations.resize(entity.relationCount());
    for (BackingData::Relation& relation : m_data->relations)
        relation.loaded = false;
}

PersistentModel::~PersistentModel() = default;

PersistentIdentifier PersistentModel::persistentModelID() const
{
    const PersistentModel& stored = row();
    return PersistentIdentifier { m_entity->name(), stored.m_data->primaryKey, &stored };
}

ObservationRegistrar& PersistentModel::observationRegistrar() const
{
    if (m_mergedInto)
        return row().observationRegistrar();
    if (!m_registrar)
        m_registrar = std::make_unique<ObservationRegistrar>();
    return *m_registrar;
}

QVariant PersistentModel::valueForKey(QStringView name) const
{
    const int index = m_entity->indexOf(name);
    Q_ASSERT_X(index >= 0, "valueForKey", "unknown property");
    if (index < 0)
        return {};
    if (m_entity->property(index).isRelationship()) {
        QVariantList objects;
        for (PersistentModel* object : relation(index))
            objects.append(QVariant::fromValue(static_cast<void*>(object)));
        return objects;
    }
    return value(index);
}

void PersistentModel::setValueForKey(QStringView name, const QVariant& newValue)
{
    const int index = m_entity->indexOf(name);
    Q_ASSERT_X(index >= 0 && !m_entity->property(index).isRelationship(), "setValueForKey",
        "unknown property or a relationship");
    if (index >= 0 && !m_entity->property(index).isRelationship())
        setValue(index, newValue);
}

QVariant PersistentModel::value(int index) const
{
    return storedValue(index);
}

void PersistentModel::setValue(int index, const QVariant& newValue)
{
    if (m_mergedInto)
        return row().setValue(index, newValue);
    readAllForWrite();
    markAssigned(index);
    QVariant stored = StoredValue::coerce(m_entity->property(index).type, newValue);
    // Writing back the value the object already holds (a sync confirming 40,000
    // rows, say) is still a change for observers and for save(), but leaves the
    // row as it is: the store then has no UPDATE to run for it. Coerced values
    // compare as they are stored (dates as UTC instants, texts as they bind).
    announceWillChange(m_data->values[index] != stored, index);
    auto store = [&] { m_data->values.assign(index, std::move(stored)); };
    if (m_registrar)
        m_registrar->withMutation(index, store);
    else
        store();
}

void PersistentModel::setAbsent(int index)
{
    if (m_mergedInto)
        return row().setAbsent(index);
    readAllForWrite();
    markAssigned(index);
    if (m_context)
        announceWillChange(!isAbsent(m_data->values[index]), index);
    auto store = [&] {
        if (!isAbsent(m_data->values[index]))
            m_data->values.slot(index) = QVariant();
    };
    if (m_registrar)
        m_registrar->withMutation(index, store);
    else
        store();
}

void PersistentModel::readUnread(int index) const
{
    auto* self = const_cast<PersistentModel*>(this);
    if (m_context)
        m_context->readUnread(self, index);
    else
        self->m_data->unread.reset();
}

const std::vector<PersistentModel*>& PersistentModel::relation(int index) const
{
    if (m_mergedInto)
        return row().relation(index);
    BackingData::Relation& slot = m_data->relations[m_entity->relationSlot(index)];
    if (!slot.loaded) {
        if (m_context)
            m_context->loadRelation(const_cast<PersistentModel*>(this), index);
        slot.loaded = true;
    }
    ObservationScope::record(this, index);
    return slot.objects;
}

void PersistentModel::setRelation(int index, std::vector<PersistentModel*> objects)
{
    if (m_mergedInto)
        return row().setRelation(index, std::move(objects));
    for (PersistentModel*& object : objects)
        object = &object->row();
    const int inverse = m_entity->inverseIndex(index);
    if (inverse >= 0) {
        const std::vector<PersistentModel*> old = relation(index);
        auto contains = [](const std::vector<PersistentModel*>& list, PersistentModel* object) {
            return std::find(list.begin(), list.end(), object) != list.end();
        };
        for (PersistentModel* other : old) {
            if (!contains(objects, other)) {
                std::vector<PersistentModel*> remaining = other->relation(inverse);
                remaining.erase(std::remove(remaining.begin(), remaining.end(), this), remaining.end());
                other->storeRelation(inverse, std::move(remaining));
            }
        }
        for (PersistentModel* other : objects) {
            if (contains(old, other))
                continue;
            std::vector<PersistentModel*> theirs = other->relation(inverse);
            if (other->entity().property(inverse).type == ValueType::ToOne) {
                // A child has one parent: leaving the old parent takes it out of that list.
                if (!theirs.empty() && theirs.front() != this) {
                    PersistentModel* previous = theirs.front();
                    std::vector<PersistentModel*> rest = previous->relation(index);
                    rest.erase(std::remove(rest.begin(), rest.end(), other), rest.end());
                    previous->storeRelation(index, std::move(rest));
                }
                other->storeRelation(inverse, { this });
            } else if (!contains(theirs, this)) {
                theirs.push_back(this);
                other->storeRelation(inverse, std::move(theirs));
            }
        }
    }
    storeRelation(index, std::move(objects));
}

void PersistentModel::storeRelation(int index, std::vector<PersistentModel*> objects)
{
    markAssigned(index);
    // A list is written by the relation pass of a save, never by the row's UPDATE.
    announceWillChange(false);
    auto store = [&] {
        BackingData::Relation& slot = m_data->relations[m_entity->relationSlot(index)];
        slot.objects = std::move(objects);
        slot.loaded = true;
    };
    if (m_registrar)
        m_registrar->withMutation(index, store);
    else
        store();
    if (m_context)
        m_context->relationChanged(this, index);
}

void PersistentModel::announceWillChange(bool rowChanges, int index)
{
    if (m_context)
        m_context->objectWillChange(this, rowChanges, index);
}

void PersistentModel::notifyAll()
{
    if (!m_registrar || !m_registrar->hasObservers())
        return;
    for (int i = 0; i < m_entity->propertyCount(); ++i)
        m_registrar->withMutation(i, [] {});
}
