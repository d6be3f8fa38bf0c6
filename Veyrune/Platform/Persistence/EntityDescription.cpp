#include "EntityDescription.h"

#include "PersistentModel.h"
#include "StoredValue.h"

EntityDescription::EntityDescription(QString name, PropertyList properties, Factory makeStoreInstance)
    : m_name(std::move(name))
    , m_properties(std::move(properties))
    , m_factory(std::move(makeStoreInstance))
{
    m_relationSlots.reserve(m_properties.size());
    Q_ASSERT_X(m_properties.size() <= RowValues::MaxProperties, "EntityDescription", "too many properties");
    m_initialValues = RowValues(int(m_properties.size()));
    for (int i = 0; i < m_properties.size(); ++i) {
        const PropertyEntry& entry = m_properties[i];
        m_indexByName.insert(entry.name, i);
        m_relationSlots.push_back(entry.isRelationship() ? m_relationCount++ : -1);
        if (entry.isUnique() && m_uniqueIndex < 0)
            m_uniqueIndex = i;
        if (entry.namesParent && m_parentIndex < 0)
            m_parentIndex = i;
        if (!entry.defaultValue || entry.isRelationship())
            continue;
        if (entry.defaultValue->isProduced())
            m_producedDefaults.push_back(i);
        else
            m_initialValues.assign(i, StoredValue::coerce(entry.type, entry.defaultValue->produce()));
    }
}

int EntityDescription::indexOf(QStringView name) const
{
    return m_indexByName.value(name.toString(), -1);
}

int EntityDescription::inverseIndex(int propertyIndex) const
{
    if (auto cached = m_inverseCache.constFind(propertyIndex); cached != m_inverseCache.cend())
        return *cached;

    int result = -1;
    const PropertyEntry& entry = m_properties[propertyIndex];
    if (entry.relationship) {
        const EntityDescription& other = target(propertyIndex);
        if (entry.relationship->inverse) {
            result = other.indexOf(*entry.relationship->inverse);
        } else {
            // The inverse may be declared only on the other side.
            for (int i = 0; i < other.propertyCount(); ++i) {
                const PropertyEntry& candidate = other.property(i);
                if (candidate.relationship && candidate.relationship->inverse == entry.name
                    && &candidate.target() == this) {
                    result = i;
                    break;
                }
            }
        }
    }
    m_inverseCache.insert(propertyIndex, result);
    return result;
}

std::unique_ptr<PersistentModel> EntityDescription::makeStoreInstance() const
{
    return m_factory();
}
