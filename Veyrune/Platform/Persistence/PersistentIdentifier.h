#pragma once

#include <QHashFunctions>
#include <QString>

class PersistentModel;

// A model object's identity: its model and row once saved, the object itself before.
struct PersistentIdentifier
{
    QString entityName;
    qint64 primaryKey = 0;
    const PersistentModel* temporary = nullptr;

    bool isTemporary() const { return primaryKey == 0; }
    bool operator==(const PersistentIdentifier& other) const
    {
        if (entityName != other.entityName)
            return false;
        return primaryKey != 0 ? primaryKey == other.primaryKey : temporary == other.temporary;
    }
};

inline size_t qHash(const PersistentIdentifier& id, size_t seed = 0)
{
    return id.primaryKey != 0 ? qHashMulti(seed, id.entityName, id.primaryKey)
                              : qHashMulti(seed, id.entityName, quintptr(id.temporary));
}
