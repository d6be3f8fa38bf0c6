#pragma once

#include "EntityDescription.h"
#include "ObservationRegistrar.h"
#include "PersistentIdentifier.h"
#include "RowValues.h"

#include <QList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class ModelContext;

// Proof that the store, not application code, is making an instance for a stored row.
class StoreTag
{
    friend class ModelContext;
    template <typename>
    friend class Model;
    StoreTag() = default;
};

// The storage of one object's row: its attribute values and a list per relationship.
// Relationship lists of stored rows are read from the store on first use.
struct BackingData
{
    struct Relation
    {
        bool loaded = true;
        std::vector<PersistentModel*> objects;
    };
    RowValues values;
    std::vector<Relation> relations;
    qint64 primaryKey = 0;
    // Per property, for a row fetched with some of its attributes: whether the
    // store still holds its value. None: every attribute value is here.
    std::shared_ptr<const std::vector<bool>> unread;
};

// Base of every persisted model. The object keeps no copy of any persisted value:
// all reads and writes go through its backing data and its observation registrar.
class PersistentModel
{
public:
    virtual ~PersistentModel();
    PersistentModel(const PersistentModel&) = delete;
    PersistentModel& operator=(const PersistentModel&) = delete;

    const EntityDescription& entity() const { return *m_entity; }
    ModelContext* modelContext() const { return m_context; }
    PersistentIdentifier persistentModelID() const;
    bool isDeleted() const { return row().m_state == State::Deleted; }
    bool isInserted() const { return m_context != nullptr && row().m_state != State::Discarded; }

    ObservationRegistrar& observationRegistrar() const;

    // Key-path access for generic code (bindings, sort and filter helpers, sync
    // appliers): the same observed read and write as the typed accessors.
    QVariant valueForKey(QStringView name) const;
    void setValueForKey(QStringView name, const QVariant& value);
    QVariant value(int index) const;
    void setValue(int index, const QVariant& value);

    // The typed write of the models' setters and of generic code that holds
    // a value in its own type (a sync writes tens of thousands of rows): a
    // value of the property's stored type is compared and kept where it is
    // stored, with no QVariant made or converted for it; a value of another
    // type is coerced as setValue() does.
    template <typename T>
    void set(int index, const T& newValue)
    {
        if constexpr (isStoredType<T>) {
            if (storesAsGiven<T>(m_entity->property(index).type))
                return setStored(index, newValue);
        }
        setValue(index, toStoredVariant(newValue));
    }

    template <typename T>
    void set(int index, const std::optional<T>& newValue)
    {
        if (newValue)
            return set(index, *newValue);
        setAbsent(index);
    }

protected:
    // A new object: every declared default, in list order, before the model's own initialiser.
    explicit PersistentModel(const EntityDescription& entity);
    // A bare object that the store fills from a saved row.
    PersistentModel(const EntityDescription& entity, StoreTag);

    // Typed reads are the models' hot path (a calendar rebuild makes hundreds
    // of thousands): the value is read where it is stored, not copied into a
    // QVariant first.
    template <typename T>
    T get(int index) const
    {
        return FromStoredVariant<T>::convert(storedValue(index));
    }

    template <typename M>
    QList<M*> getList(int index) const
    {
        QList<M*> result;
        for (PersistentModel* object : relation(index))
            result.append(static_cast<M*>(object));
        return result;
    }

    template <typename M>
    void setList(int index, const QList<M*>& objects)
    {
        setRelation(index, std::vector<PersistentModel*>(objects.begin(), objects.end()));
    }

    template <typename M>
    M* getOne(int index) const
    {
        const std::vector<PersistentModel*>& objects = relation(index);
        return objects.empty() ? nullptr : static_cast<M*>(objects.front());
    }

    template <typename M>
    void setOne(int index, M* object)
    {
        setRelation(
            index, object ? std::vector<PersistentModel*> { object } : std::vector<PersistentModel*> {});
    }

    // The stored value where it lies, for a loop that only looks at one field
    // of every record in the store (a calendar's range test): none when the
    // value is absent or held in another type, which `get` then converts.
    // It stays where it is until the object's next read or write.
    template <typename T>
    const T* peek(int index) const
    {
        return storedAs<T>(storedValue(index));
    }

    // Whether a relationship holds anything, without its list copied out. A
    // list already read is looked at in place; one still in the store is read.
    bool hasRelated(int index) const
    {
        const PersistentModel& stored = row();
        const BackingData::Relation& slot = stored.m_data->relations[stored.m_entity->relationSlot(index)];
        if (!slot.loaded)
            return !relation(index).empty();
        ObservationScope::record(&stored, index);
        return !slot.objects.empty();
    }

private:
    friend class ModelContext;
    friend class ChangeLog;
    enum class State { New, Inserted, Persisted, Deleted, Discarded };

    // The object that stands for this one's row: itself, or the stored object a
    // new object with a taken unique value was merged into.
    // A loop, not a recursion, so that every typed read can be inlined where it is made.
    const PersistentModel& row() const
    {
        const PersistentModel* object = this;
        while (object->m_mergedInto)
            object = object->m_mergedInto;
        return *object;
    }
    PersistentModel& row() { return const_cast<PersistentModel&>(std::as_const(*this).row()); }
    bool wasAssigned(int index) const { return !m_assigned.empty() && m_assigned[index]; }

    // The stored value in place, with the read reported to the open observation scope.
    const QVariant& storedValue(int index) const
    {
        const PersistentModel& stored = row();
        ObservationScope::record(&stored, index);
        if (stored.m_data->unread && (*stored.m_data->unread)[std::size_t(index)]) [[unlikely]]
            stored.readUnread(index);
        return stored.m_data->values[index];
    }
    // Brings in the attribute values a partial fetch left in the store: at least the one at
    // `index`, every one for a write (-1), which compares with the old value and may write
    // the whole row.
    void readUnread(int index = -1) const;
    void readAllForWrite()
    {
        if (m_data->unread) [[unlikely]]
            readUnread();
    }

    template <typename T>
    void setStored(int index, const T& newValue)
    {
        if constexpr (std::is_same_v<T, QDateTime>) {
            // Dates are kept as UTC instants, and an invalid one as none.
            if (!newValue.isValid())
                return setAbsent(index);
            if (newValue.timeSpec() != Qt::UTC)
                return setKept(index, newValue.toUTC());
        }
        setKept(index, newValue);
    }

    // Writes a value already in its stored form. Only a stored row needs to
    // know whether it changes, so a model not in a context compares nothing.
    template <typename T>
    void setKept(int index, const T& newValue)
    {
        if (m_mergedInto)
            return row().setKept(index, newValue);
        readAllForWrite();
        markAssigned(index);
        if (m_context)
            announceWillChange(differs(m_data->values[index], newValue), index);
        auto store = [&] {
            QVariant& slot = m_data->values.slot(index);
            // In place where the slot holds the type already; else Qt's own
            // constructor for it, quicker than the generic one by type record.
            if (const T* held = storedAs<T>(slot); held && !slot.data_ptr().is_shared)
                *const_cast<T*>(held) = newValue;
            else if constexpr (std::is_same_v<T, QList<QDateTime>>)
                slot = QVariant::fromValue(newValue);
            else
                slot = QVariant(newValue);
        };
        if (m_registrar)
            m_registrar->withMutation(index, store);
        else
            store();
    }

    template <typename T>
    static bool differs(const QVariant& stored, const T& newValue)
    {
        if (const T* old = storedAs<T>(stored))
            return !(*old == newValue);
        // What a QVariant write would compare: none against a value, or a
        // value of another type as QVariant compares them.
        return isAbsent(stored) || stored != QVariant::fromValue(newValue);
    }

    void setAbsent(int index);
    void markAssigned(int index)
    {
        if (!m_assigned.empty())
            m_assigned[index] = true;
    }

    const std::vector<PersistentModel*>& relation(int index) const;
    void setRelation(int index, std::vector<PersistentModel*> objects);
    // Stores a relationship's content without touching the other side.
    void storeRelation(int index, std::vector<PersistentModel*> objects);
    // `rowChanges`: whether a stored attribute takes a different value.
    // `index`: the attribute that changes, when one does.
    void announceWillChange(bool rowChanges, int index = -1);
    void notifyAll();

    const EntityDescription* m_entity;
    std::shared_ptr<BackingData> m_data;
    ModelContext* m_context = nullptr;
    State m_state = State::New;
    mutable std::unique_ptr<ObservationRegistrar> m_registrar;
    PersistentModel* m_mergedInto = nullptr;
    // For a new object: the properties written after the declared defaults, the
    // only values a merge into an existing row takes.
    std::vector<bool> m_assigned;
};

// CRTP base that ties a model class to its description. A model declares
// `static constexpr const char* entityName`, `static PropertyList schemaMetadata()`
// and `using Model::Model;` (the store's constructor).
template <typename Derived>
class Model : public PersistentModel
{
public:
    static const EntityDescription& entityDescription()
    {
        static const EntityDescription description(QString::fromLatin1(Derived::entityName),
            Derived::schemaMetadata(),
            [] { return std::unique_ptr<PersistentModel>(new Derived(StoreTag {})); });
        return description;
    }

    explicit Model(StoreTag tag)
        : PersistentModel(entityDescription(), tag)
    { }

protected:
    Model()
        : PersistentModel(entityDescription())
    { }
};
