#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class EntityDescription;
class ModelContext;
class PersistentModel;

// Which local rows hold changes the server has not accepted yet: flagged
// pending, or recorded in the store's change log. An apply asks before it
// lets a pulled row replace a local one; the records of a model are read
// once, on its first question.
class UnsentChanges
{
public:
    explicit UnsentChanges(ModelContext& store)
        : m_store(store)
    { }

    bool contains(const PersistentModel& row);
    // Whether a row removed here named `parent` its parent (a step of the
    // goal) and the removal waits to go up: gone, the row can say so no more.
    bool containsRemovalUnder(const PersistentModel& parent);

private:
    ModelContext& m_store;
    QHash<const EntityDescription*, QSet<QString>> m_recorded;
};
