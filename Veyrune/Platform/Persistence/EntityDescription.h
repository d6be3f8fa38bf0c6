#pragma once

#include "PropertyEntry.h"
#include "RowValues.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class PersistentModel;

// The store's view of one model: its name, its ordered property entries, where its
// unique key and relationships sit, and how to make a bare instance for a stored row.
class EntityDescription
{
public:
    using Factory = std::function<std::unique_ptr<PersistentModel>()>;

    EntityDescription(QString name, PropertyList properties, Factory makeStoreInstance);

    const QString& name() const { return m_name; }
    const PropertyList& properties() const { return m_properties; }
    const PropertyEntry& property(int index) const { return m_properties[index]; }
    int propertyCount() const { return int(m_properties.size()); }

    // Position of a property by its name, or -1.
    int indexOf(QStringView name) const;
    // Position of the unique attribute, or -1 when the model declares none.
    int uniqueIndex() const { return m_uniqueIndex; }
    // Position of the attribute that names the row's parent, or -1.
    int parentIndex() const { return m_parentIndex; }

    // Relationships get their own slots in the backing data; -1 for attributes.
    int relationSlot(int propertyIndex) const { return m_relationSlots[propertyIndex]; }
    int relationCount() const { return m_relationCount; }
    const EntityDescription& target(int propertyIndex) const { return m_properties[propertyIndex].target(); }

    // The property on the other side of a relationship, declared on either side, or -1.
    int inverseIndex(int propertyIndex) const;

    std::unique_ptr<PersistentModel> makeStoreInstance() const;

    // What a new object holds before its initialiser: each attribute's fixed
    // default in its stored form, none elsewhere. The defaults produced afresh
    // for every object (a new id, the time) are listed apart, in list order.
    const RowValues& initialValues() const { return m_initialValues; }
    const std::vector<int>& producedDefaults() const { return m_producedDefaults; }

private:
    QString m_name;
    PropertyList m_properties;
    Factory m_factory;
    QHash<QString, int> m_indexByName;
    std::vector<int> m_relationSlots;
    int m_relationCount = 0;
    int m_uniqueIndex = -1;
    int m_parentIndex = -1;
    RowValues m_initialValues;
    std::vector<int> m_producedDefaults;
    mutable QHash<int, int> m_inverseCache;
};
