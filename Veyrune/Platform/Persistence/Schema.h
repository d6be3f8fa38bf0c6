#pragma once

#include <QList>
#include <QString>

class EntityDescription;

// The models a container stores: the registered ones, plus every model reached
// from them through a relationship.
class Schema
{
public:
    template <typename... Models>
    static Schema of(const QString& version = QStringLiteral("1.0.0"))
    {
        return Schema(version, { &Models::entityDescription()... });
    }

    Schema(QString version, const QList<const EntityDescription*>& registered);

    const QString& version() const { return m_version; }
    const QList<const EntityDescription*>& entities() const { return m_entities; }
    const QList<const EntityDescription*>& registered() const { return m_registered; }
    const EntityDescription* entity(QStringView name) const;

    // Every (model, relationship property) whose list or reference points at `target`.
    struct Reference
    {
        const EntityDescription* owner;
        int propertyIndex;
    };
    QList<Reference> referencesTo(const EntityDescription& target) const;

private:
    QString m_version;
    QList<const EntityDescription*> m_registered;
    QList<const EntityDescription*> m_entities;
};
