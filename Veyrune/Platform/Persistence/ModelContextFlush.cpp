// The write side of ModelContext: pending changes going into the store's open
// transaction, and coming out of it again when a flush fails or the context
// lets go of the write lock.
#include "ModelContextFlushJournal.h"

#include "ChangeVersions.h"
#include "SqliteDatabase.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoreApplication>
#include <QTimer>

using ModelContextDetail::eraseValue;

bool ModelContext::hasPendingWrites() const
{
    return !m_toInsert.empty() || !m_toUpdate.isEmpty() || !m_relationsToWrite.isEmpty()
        || !m_toDelete.empty() || m_changeLog.hasPending() || m_values.hasPending();
}

Result<void> ModelContext::beginTransaction()
{
    if (m_inTransaction)
        return {};
    if (auto begun = m_db.executeKept(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun;
    m_inTransaction = true;
    scheduleRelease();
    return {};
}

void ModelContext::scheduleRelease()
{
    if (m_releaseScheduled || !QCoreApplication::instance())
        return;
    m_releaseScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_releaseScheduled = false;
        releaseWriteLock();
    });
}

// A fetch flushes unsaved changes so that it sees them, which takes the file's
// write lock. Holding it across the event loop would lock out every other
// connection (a second window's container) until this context saves, so at the
// end of the turn the changes are saved (autosave) or taken back out of the store.
void ModelContext::releaseWriteLock()
{
    if (!m_inTransaction)
        return;
    if (m_autosave) {
        if (auto saved = save(); !saved)
            Log::line(u"[ModelContext]", Log::Marker::Failed,
                QStringLiteral("Autosave failed: ") + saved.error().message);
        return;
    }
    unflush();
}

Result<void> ModelContext::flush()
{
    if (!hasPendingWrites())
        return {};
    const bool began = !m_inTransaction;
    if (auto begun = beginTransaction(); !begun)
        return begun;
    if (!began) {
        if (auto marked = m_db.executeKept(QStringLiteral("SAVEPOINT flush")); !marked)
            return marked;
    }

    FlushJournal journal;
    // What the flush itself writes (a merge's values) is no local edit.
    m_changeLog.setFlushing(true);
    auto written = writePending(journal);
    m_changeLog.setFlushing(false);
    if (!written) {
        // Nothing of this flush stays in the store, and nothing pending is lost.
        (void)m_db.execute(
            began ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO flush; RELEASE flush"));
        if (began) {
            m_inTransaction = false;
            m_linksSinceInsert.clear();
        }
        undoFlush(journal);
        return written;
    }
    if (!began) {
        if (auto released = m_db.executeKept(QStringLiteral("RELEASE flush")); !released)
            return released;
    }

    m_flushedInserts.insert(m_flushedInserts.end(), journal.inserted.begin(), journal.inserted.end());
    m_toInsert.clear();
    m_flushedDeletes.insert(m_flushedDeletes.end(), m_toDelete.begin(), m_toDelete.end());
    m_toDelete.clear();
    m_flushedUpdates.unite(std::exchange(m_toUpdate, {}));
    m_changedColumns.clear();
    m_flushedRelations.unite(std::exchange(m_relationsToWrite, {}));
    m_changeLog.flushed();
    m_values.flushed();
    return {};
}

Result<void> ModelContext::writePending(FlushJournal& journal)
{
    using State = PersistentModel::State;
    // Deletes first: a row re-created under the unique value of one deleted in
    // the same save must not meet the row it replaces.
    for (PersistentModel* object : m_toDelete) {
        if (auto deleted = deleteRow(object, journal); !deleted)
            return deleted;
    }
    // A merge takes the new object out of the pending inserts.
    const std::vector<PersistentModel*> inserts = m_toInsert;
    for (auto run = inserts.begin(); run != inserts.end();) {
        const EntityDescription* entity = &(*run)->entity();
        const auto end = std::find_if(
            run, inserts.end(), [&](PersistentModel* object) { return &object->entity() != entity; });
        if (auto inserted = insertRun({ run, end }, journal); !inserted)
            return inserted;
        run = end;
    }
    for (PersistentModel* object : std::as_const(m_toUpdate)) {
        if (!object->isDeleted() && object->m_data->primaryKey != 0) {
            if (auto updated = updateRow(object); !updated)
                return updated;
        }
    }
    const QSet<PersistentModel*> inserted(journal.inserted.begin(), journal.inserted.end());
    PendingLinks links;
    for (PersistentModel* object : std::as_const(m_relationsToWrite)) {
        if (!object->isDeleted() && object->m_state != State::Discarded && object->m_data->primaryKey != 0) {
            const RelationWrite write { journal.linkedAtInsert.contains(object), inserted.contains(object) };
            if (auto written = writeRelations(object, write, links); !written)
                return written;
        }
    }
    if (auto written = writeLinks(links); !written)
        return written;
    if (auto logged = m_changeLog.write(m_db, journal.inserted); !logged)
        return logged;
    return m_values.write(m_db);
}

void ModelContext::undoFlush(const FlushJournal& journal)
{
    // Inserts first: a new row may have taken the id of a row deleted before it.
    for (PersistentModel* object : journal.inserted) {
        auto& identity = m_identity[&object->entity()];
        if (identity.value(object->m_data->primaryKey) == object)
            identity.remove(object->m_data->primaryKey);
        object->m_data->primaryKey = 0;
    }
    for (PersistentModel* object : journal.deleted)
        m_identity[&object->entity()].insert(object->m_data->primaryKey, object);
}

void ModelContext::unflush()
{
    using State = PersistentModel::State;
    ChangeVersions::rollBackKeepingReads(m_db);
    m_inTransaction = false;

    FlushJournal journal;
    journal.inserted = std::exchange(m_flushedInserts, {});
    journal.deleted = std::exchange(m_flushedDeletes, {});
    // A deletion of an object inserted in the same transaction has nothing left to delete.
    journal.deleted.erase(std::remove_if(journal.deleted.begin(), journal.deleted.end(),
                              [&](PersistentModel* object) {
                                  return std::find(journal.inserted.begin(), journal.inserted.end(), object)
                                      != journal.inserted.end();
                              }),
        journal.deleted.end());
    undoFlush(journal);

    std::vector<PersistentModel*> inserts;
    for (PersistentModel* object : journal.inserted) {
        if (object->m_state == State::Deleted) {
            // Inserted and removed again before any save: it never reaches the store.
            object->m_state = State::Discarded;
            eraseValue(m_toDelete, object);
        } else {
            inserts.push_back(object);
        }
    }
    m_toInsert.insert(m_toInsert.begin(), inserts.begin(), inserts.end());
    m_toDelete.insert(m_toDelete.begin(), journal.deleted.begin(), journal.deleted.end());
    // Taken back out of the store, these rows are written whole again.
    for (PersistentModel* object : std::as_const(m_flushedUpdates))
        m_changedColumns.remove(object);
    m_toUpdate.unite(std::exchange(m_flushedUpdates, {}));
    m_relationsToWrite.unite(std::exchange(m_flushedRelations, {}));
    m_linksSinceInsert.clear();
    m_changeLog.unflushed();
    m_values.unflushed();
}
