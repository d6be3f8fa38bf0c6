// The objects made for what a view shows, and their letting go once nothing holds them.
#include "ModelContext.h"

#include <QCoreApplication>

#include <algorithm>

void ModelContext::scheduleLetGo()
{
    if (m_letGoScheduled || !QCoreApplication::instance())
        return;
    m_letGoScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_letGoScheduled = false;
            (void)letGoOfUnheld();
        },
        Qt::QueuedConnection);
}

int ModelContext::letGoOfUnheld()
{
    using State = PersistentModel::State;
    // Made for a view, unchanged since it was read, and neither held nor observed.
    const auto candidate = [](const PersistentModel* object) {
        return object->m_passing && object->m_holds == 0 && object->m_state == State::Persisted
            && object->m_mergedInto == nullptr
            && !(object->m_registrar && object->m_registrar->hasObservers());
    };
    // What an object that stays lists stays with it, and so on down its lists: a pointer
    // read from a list is good while the list's owner is.
    QSet<const PersistentModel*> kept;
    std::vector<const PersistentModel*> staying;
    for (const auto& owned : m_owned)
        if (!candidate(owned.get()))
            staying.push_back(owned.get());
    while (!staying.empty()) {
        const PersistentModel* object = staying.back();
        staying.pop_back();
        for (const BackingData::Relation& relation : object->m_data->relations)
            for (const PersistentModel* related : relation.objects)
                if (candidate(related) && !kept.contains(related)) {
                    kept.insert(related);
                    staying.push_back(related);
                }
    }
    int gone = 0;
    const auto end
        = std::remove_if(m_owned.begin(), m_owned.end(), [&](const std::unique_ptr<PersistentModel>& owned) {
              const PersistentModel* object = owned.get();
              if (!candidate(object) || kept.contains(object))
                  return false;
              const qint64 primaryKey = object->m_data->primaryKey;
              m_identity[&object->entity()].remove(primaryKey);
              if (const auto unread = m_relationsUnread.find(&object->entity());
                  unread != m_relationsUnread.end())
                  unread->remove(primaryKey);
              ++gone;
              return true;
          });
    m_owned.erase(end, m_owned.end());
    return gone;
}
