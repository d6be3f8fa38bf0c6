// The change log side of ModelContext: reading, accepting and giving up the
// records of local changes.
#include "ModelContext.h"

Result<QList<ChangeRecord>> ModelContext::recordedChanges(const EntityDescription& entity)
{
    // Unsaved edits count: they are written (and recorded) first.
    if (auto flushed = flush(); !flushed)
        return flushed.error();
    return ChangeLog::read(m_db, entity);
}

Result<bool> ModelContext::hasRecordedChanges()
{
    if (auto flushed = flush(); !flushed)
        return flushed.error();
    return ChangeLog::any(m_db);
}

void ModelContext::acceptChanges(const EntityDescription& entity, const QList<ChangeRecord>& records)
{
    if (records.isEmpty())
        return;
    m_changeLog.accept(entity, records);
    scheduleAutosave();
}

void ModelContext::discardRecordedChange(PersistentModel* object)
{
    if (!object || object->m_context != this)
        return;
    m_changeLog.forget(&object->row());
    scheduleAutosave();
}

Result<bool> ModelContext::hasRecordedRemovalsUnder(const PersistentModel& parent)
{
    if (auto flushed = flush(); !flushed)
        return flushed.error();
    return ChangeLog::removesUnder(m_db, parent.row());
}

void ModelContext::discardRecordedRemovalsUnder(const PersistentModel& parent)
{
    if (parent.m_context != this)
        return;
    m_changeLog.forgetRemovalsUnder(&parent.row());
    scheduleAutosave();
}

Result<bool> ModelContext::isUnsentCreation(const PersistentModel& object)
{
    if (object.m_context != this)
        return false;
    if (auto flushed = flush(); !flushed)
        return flushed.error();
    return ChangeLog::madeUnread(m_db, object.row());
}

void ModelContext::recordChange(PersistentModel* object)
{
    if (!object || object->m_context != this)
        return;
    m_changeLog.recordWrite(&object->row());
    scheduleAutosave();
}

void ModelContext::discardAllRecordedChanges()
{
    m_changeLog.forgetAll();
    scheduleAutosave();
}
