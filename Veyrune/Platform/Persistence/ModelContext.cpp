#include "ModelContext.h"

#include "BackgroundSave.h"
#include "ChangeVersions.h"
#include "ModelContextDetail.h"

#include "EntitySql.h"
#include "ModelContainer.h"
#include "SqliteDatabase.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoreApplication>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>

using ModelContextDetail::eraseValue;

const EntitySql& ModelContext::sqlFor(const EntityDescription& entity)
{
    if (auto found = m_sql.constFind(&entity); found != m_sql.cend())
        return **found;
    return **m_sql.insert(
        &entity, std::make_shared<const EntitySql>(EntitySql::of(entity, m_db.variableLimit())));
}

Result<sqlite3_stmt*> ModelContext::statement(const QString& entitySql)
{
    if (sqlite3_stmt* cached = m_statements.value(&entitySql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    auto prepared = m_db.prepare(entitySql);
    if (prepared)
        m_statements.insert(&entitySql, *prepared);
    return prepared;
}

ModelContext::ModelContext(ModelContainer& container, SqliteDatabase& db)
    : m_container(container)
    , m_db(db)
    , m_reader(db, *this)
{
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (m_autosave && hasChanges())
                saveInBackground(*this, u"[ModelContext]", QStringLiteral("The changes left at quit"));
        });
    }
}

ModelContext::~ModelContext()
{
    if (m_inTransaction)
        (void)m_db.executeKept(QStringLiteral("ROLLBACK"));
}

void ModelContext::insertObject(std::unique_ptr<PersistentModel> object)
{
    PersistentModel* raw = object.get();
    Q_ASSERT_X(raw->m_context == nullptr, "ModelContext::insert", "object already belongs to a context");
    m_owned.push_back(std::move(object));
    raw->m_context = this;
    raw->m_state = PersistentModel::State::Inserted;
    m_toInsert.push_back(raw);
    m_writes.note(raw);
    m_changeLog.noteWrite(raw);
    const EntityDescription& entity = raw->entity();
    for (int i = 0; i < entity.propertyCount(); ++i) {
        if (entity.property(i).isRelationship()
            && !raw->m_data->relations[entity.relationSlot(i)].objects.empty())
            relationChanged(raw, i);
    }
    m_changedEntities.insert(raw->entity().name());
    scheduleAutosave();
}

void ModelContext::remove(PersistentModel* given)
{
    removeAt(given, Clock::now());
}

// A cascade takes its parent's removal time, so that the server hears of the
// removal of an item and its children as one.
void ModelContext::removeAt(PersistentModel* given, const QDateTime& removedAt)
{
    using State = PersistentModel::State;
    if (!given || given->m_context != this)
        return;
    PersistentModel* object = &given->row();
    if (object->m_state == State::Deleted || object->m_state == State::Discarded)
        return;
    // Once its row is deleted, a partial object could read nothing more.
    object->readAllForWrite();
    takeSnapshot(object);
    const EntityDescription& entity = object->entity();
    object->m_state = State::Deleted;

    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (!entry.relationship)
            continue;
        const std::vector<PersistentModel*> related = object->relation(i);
        const int inverse = entity.inverseIndex(i);
        if (entry.relationship->deleteRule == DeleteRule::Cascade) {
            for (PersistentModel* child : related)
                removeAt(child, removedAt);
        } else if (inverse >= 0) {
            // Nullify: the other side forgets this object.
            for (PersistentModel* other : related) {
                std::vector<PersistentModel*> remaining = other->relation(inverse);
                eraseValue(remaining, object);
                other->storeRelation(inverse, std::move(remaining));
            }
        }
    }
    // Lists that hold this object without a declared inverse let go of it too.
    replaceInUnownedLists(object, nullptr);

    m_toUpdate.remove(object);
    m_changedColumns.remove(object);
    m_relationsToWrite.remove(object);
    m_changedRelations.remove(object);
    m_writes.note(object);
    m_changeLog.noteRemoval(object, object->m_data->primaryKey != 0, removedAt);
    if (object->m_data->primaryKey == 0) {
        // Never reached the store: nothing to delete there.
        eraseValue(m_toInsert, object);
        object->m_state = State::Discarded;
    } else {
        m_toDelete.push_back(object);
    }
    m_changedEntities.insert(entity.name());
    scheduleAutosave();
}

void ModelContext::replaceInUnownedLists(PersistentModel* object, PersistentModel* replacement)
{
    using State = PersistentModel::State;
    const EntityDescription& entity = object->entity();
    for (const Schema::Reference& reference : m_container.schema().referencesTo(entity)) {
        auto replaceIn = [&](PersistentModel* owner) {
            if (owner->m_state == State::Deleted || owner->m_state == State::Discarded)
                return;
            const BackingData::Relation& slot
                = owner->m_data->relations[reference.owner->relationSlot(reference.propertyIndex)];
            if (!slot.loaded
                || std::find(slot.objects.begin(), slot.objects.end(), object) == slot.objects.end())
                return;
            std::vector<PersistentModel*> objects = slot.objects;
            const bool present
                = replacement && std::find(objects.begin(), objects.end(), replacement) != objects.end();
            if (replacement && !present)
                std::replace(objects.begin(), objects.end(), object, replacement);
            else
                eraseValue(objects, object);
            owner->storeRelation(reference.propertyIndex, std::move(objects));
        };
        for (PersistentModel* owner : m_identity.value(reference.owner))
            replaceIn(owner);
        for (PersistentModel* owner : m_toInsert) {
            if (&owner->entity() == reference.owner)
                replaceIn(owner);
        }
    }
}

Result<void> ModelContext::removeAll(const EntityDescription& entity)
{
    auto objects = fetchObjects(entity, Predicate::all(), {}, std::nullopt, 0);
    if (!objects)
        return objects.error();
    for (PersistentModel* object : *objects)
        remove(object);
    return {};
}

Result<QList<PersistentModel*>> ModelContext::fetchAll(
    const EntityDescription& entity, const Predicate& predicate)
{
    auto objects = fetchObjects(entity, predicate, {}, std::nullopt, 0);
    if (!objects)
        return objects.error();
    return QList<PersistentModel*>(objects->begin(), objects->end());
}

bool ModelContext::hasChanges() const
{
    return hasPendingWrites() || !m_snapshots.isEmpty() || m_inTransaction;
}

void ModelContext::setAutosaveEnabled(bool enabled)
{
    m_autosave = enabled;
    if (enabled && hasChanges())
        scheduleAutosave();
}

void ModelContext::scheduleAutosave()
{
    if (!m_autosave || m_autosaveScheduled)
        return;
    m_autosaveScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_autosaveScheduled = false;
        if (!hasChanges())
            return;
        if (auto saved = save(); !saved)
            Log::line(u"[ModelContext]", Log::Marker::Failed,
                QStringLiteral("Autosave failed: ") + saved.error().message);
    });
}

void ModelContext::objectWillChange(PersistentModel* object, bool rowChanges, int index)
{
    using State = PersistentModel::State;
    m_writes.note(object);
    if (rowChanges && (object->m_state == State::Persisted || object->m_state == State::Inserted))
        m_changeLog.noteWrite(object);
    const bool stored = object->m_state == State::Persisted
        || (object->m_state == State::Inserted && object->m_data->primaryKey != 0);
    if (!stored)
        return;
    // The snapshot (Persisted) or the open transaction (Inserted) keeps
    // hasChanges() true even when the row itself needs no UPDATE.
    takeSnapshot(object);
    if (rowChanges) {
        // A row already pending without its columns known stays a whole-row update.
        const bool known = !m_toUpdate.contains(object) || m_changedColumns.contains(object);
        m_toUpdate.insert(object);
        if (known && index >= 0) {
            QList<int>& columns = m_changedColumns[object];
            if (!columns.contains(index))
                columns.append(index);
        } else {
            m_changedColumns.remove(object);
        }
    }
    m_changedEntities.insert(object->entity().name());
    scheduleAutosave();
}

void ModelContext::relationChanged(PersistentModel* object, int propertyIndex)
{
    using State = PersistentModel::State;
    if (object->m_state != State::Persisted && object->m_state != State::Inserted)
        return;
    m_relationsToWrite.insert(object);
    const int slot = object->entity().relationSlot(propertyIndex);
    m_changedRelations[object] |= slot < 64 ? quint64(1) << slot : ~quint64(0);
}

void ModelContext::takeSnapshot(PersistentModel* object)
{
    // Only a saved object has a last saved state to go back to; a rollback
    // discards anything inserted since, whether or not a fetch flushed it.
    if (object->m_state == PersistentModel::State::Persisted && !m_snapshots.contains(object))
        m_snapshots.insert(object, Snapshot { object->m_data, *object->m_data, object->m_state });
}

Result<void> ModelContext::save()
{
    using State = PersistentModel::State;
    if (!hasChanges())
        return {};
    // A save that opens the transaction ends it before it returns, so it posts
    // no release for the end of the turn: a timer and a wake-up of the event
    // loop on every save.
    const bool endsItsOwnTransaction = !m_inTransaction && !m_releaseScheduled;
    m_releaseScheduled = m_releaseScheduled || endsItsOwnTransaction;
    const Result<void> flushed = flush();
    if (endsItsOwnTransaction)
        m_releaseScheduled = false;
    if (!flushed) {
        rollback();
        return flushed.error().within(QStringLiteral("Could not save"));
    }
    if (m_inTransaction) {
        // Counts taken since the last save are kept with it, at no commit of their own; a
        // count that cannot be kept is taken again next time, so the save does not fail for it.
        (void)m_reader.keepCountsInTransaction();
        if (auto committed = m_db.executeKept(QStringLiteral("COMMIT")); !committed) {
            rollback();
            return committed.error().within(QStringLiteral("Could not save"));
        }
        m_inTransaction = false;
    }
    for (PersistentModel* object : std::exchange(m_flushedInserts, {})) {
        if (object->m_state == State::Inserted)
            object->m_state = State::Persisted;
    }
    for (PersistentModel* object : std::exchange(m_flushedDeletes, {}))
        forget(object);
    m_flushedUpdates.clear();
    m_flushedRelations.clear();
    m_changedRelations.clear();
    m_linksSinceInsert.clear();
    m_merged.clear();
    m_snapshots.clear();
    m_changeLog.saved();
    m_values.saved();
    const QSet<QString> changed = std::exchange(m_changedEntities, {});
    Q_EMIT didSave(changed);
    return {};
}

void ModelContext::forget(PersistentModel* object)
{
    object->m_state = PersistentModel::State::Discarded;
    object->m_mergedInto = nullptr;
    object->m_data = std::make_shared<BackingData>(*object->m_data);
    object->m_data->primaryKey = 0;
}

void ModelContext::rollback()
{
    if (m_inTransaction) {
        ChangeVersions::rollBackKeepingReads(m_db);
        m_inTransaction = false;
    }
    restoreAfterRollback();
    Q_EMIT didRollback();
}

void ModelContext::restoreAfterRollback()
{
    using State = PersistentModel::State;
    // Everything inserted since the last save goes, flushed or not, and so do
    // the new objects that were merged into stored rows.
    std::vector<PersistentModel*> discarded = std::exchange(m_flushedInserts, {});
    discarded.insert(discarded.end(), m_toInsert.begin(), m_toInsert.end());
    discarded.insert(discarded.end(), m_merged.begin(), m_merged.end());
    for (PersistentModel* object : discarded) {
        auto& identity = m_identity[&object->entity()];
        if (object->m_mergedInto == nullptr && identity.value(object->m_data->primaryKey) == object)
            identity.remove(object->m_data->primaryKey);
        forget(object);
    }

    QList<PersistentModel*> restored;
    for (auto it = m_snapshots.begin(); it != m_snapshots.end(); ++it) {
        PersistentModel* object = it.key();
        object->m_data = it->data;
        *object->m_data = it->copy;
        object->m_state = it->state;
        m_identity[&object->entity()].insert(object->m_data->primaryKey, object);
        restored.append(object);
    }

    m_writes.forgetAll();
    m_snapshots.clear();
    m_merged.clear();
    m_toInsert.clear();
    m_toUpdate.clear();
    m_changedColumns.clear();
    m_relationsToWrite.clear();
    m_changedRelations.clear();
    m_linksSinceInsert.clear();
    m_toDelete.clear();
    m_flushedUpdates.clear();
    m_flushedRelations.clear();
    m_flushedDeletes.clear();
    m_changedEntities.clear();
    m_changeLog.discardPending();
    m_values.discardPending();

    // Lists read during the dropped transaction may show rows that are gone now.
    for (const auto& owned : m_owned) {
        if (owned->m_data->primaryKey == 0 || owned->m_state == State::Discarded)
            continue;
        for (BackingData::Relation& relation : owned->m_data->relations) {
            relation.loaded = false;
            relation.objects.clear();
        }
    }
    for (PersistentModel* object : restored)
        object->notifyAll();
}
