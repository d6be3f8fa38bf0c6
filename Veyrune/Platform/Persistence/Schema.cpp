#include "Schema.h"

#include "EntityDescription.h"

Schema::Schema(QString version, const QList<const EntityDescription*>& registered)
    : m_version(std::move(version))
    , m_registered(registered)
{
    QList<const EntityDescription*> pending = registered;
    while (!pending.isEmpty()) {
        const EntityDescription* entity = pending.takeFirst();
        if (m_entities.contains(entity))
            continue;
        m_entities.append(entity);
        for (int i = 0; i < entity->propertyCount(); ++i) {
            if (entity->property(i).isRelationship())
                pending.append(&entity->target(i));
        }
    }
}

const EntityDescription* Schema::entity(QStringView name) const
{
    for (const EntityDescription* entity : m_entities) {
        if (entity->name() == name)
            return entity;
    }
    return nullptr;
}

QList<Schema::Reference> Schema::referencesTo(const EntityDescription& target) const
{
    QList<Reference> references;
    for (const EntityDescription* owner : m_entities) {
        for (int i = 0; i < owner->propertyCount(); ++i) {
            if (owner->property(i).isRelationship() && &owner->target(i) == &target)
                references.append(Reference { owner, i });
        }
    }
    return references;
}
