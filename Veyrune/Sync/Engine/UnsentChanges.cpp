#include "UnsentChanges.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

bool UnsentChanges::contains(const PersistentModel& row)
{
    const EntityDescription& entity = row.entity();
    if (entity.indexOf(u"pending") >= 0 && row.valueForKey(u"pending").toBool())
        return true;
    auto recorded = m_recorded.find(&entity);
    if (recorded == m_recorded.end()) {
        QSet<QString> keys;
        // A log that cannot be read counts as no records: the pending flags
        // still protect what they mark.
        if (const Result<QList<ChangeRecord>> records = m_store.recordedChanges(entity)) {
            for (const ChangeRecord& record : *records) {
                if (!record.deleted)
                    keys.insert(record.key.toString());
            }
        }
        recorded = m_recorded.insert(&entity, keys);
    }
    const int unique = entity.uniqueIndex();
    return unique >= 0 && recorded->contains(row.value(unique).toString());
}

bool UnsentChanges::containsRemovalUnder(const PersistentModel& parent)
{
    // A log that cannot be read counts as holding none, as above.
    const Result<bool> removed = m_store.hasRecordedRemovalsUnder(parent);
    return removed && *removed;
}
