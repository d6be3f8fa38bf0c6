#pragma once

#include "ChangeRecord.h"
#include "ValueType.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <vector>

class EntityDescription;
class PersistentModel;
class SqliteDatabase;

// The store's record of local changes, kept in the same transactions as the
// rows: every insert, attribute change and delete made on this device leaves
// one record per row (entity, unique value), with a version that grows with
// each change. Writes made while recording is paused (a sync applying what it
// pulled) leave none, and an accepted record is cleared only while its version
// is still the row's latest, so an edit made during an upload stays recorded.
// Relationship lists are not recorded: the rows they are made of are.
//
// ModelContext owns one and feeds it; a sync reads and accepts records
// through the context.
class ChangeLog
{
public:
    static QString createTableSql();
    // What gives a store's log the columns that an earlier build's lacks (the
    // times of removals, their tombstones dated `migratedAt`, and the parents
    // of removed rows); empty for a log of today's.
    static Result<QString> missingColumnsSql(SqliteDatabase& db, const QDateTime& migratedAt);

    bool isRecording() const { return m_paused == 0 && !m_flushing; }
    void pause() { ++m_paused; }
    void resume() { --m_paused; }

    // An inserted object, or a stored attribute that takes another value.
    void noteWrite(PersistentModel* object);
    // Records the object's row as changed here, recording paused or not. A
    // row recorded so while paused came from elsewhere: it was not made here.
    void recordWrite(PersistentModel* object)
    {
        m_pending.writes.insert(object);
        if (!isRecording())
            m_pending.madeElsewhere.insert(object);
    }
    // `stored`: the object has a row (in the store or the open transaction).
    // `removedAt`: the moment of the removal, in the server's time.
    void noteRemoval(PersistentModel* object, bool stored, const QDateTime& removedAt);
    // The object's local change is given up (another version won).
    void forget(PersistentModel* object);
    // Every recorded removal of a row that named `parent` its parent is given up.
    void forgetRemovalsUnder(const PersistentModel* parent);
    void forgetAll();
    void accept(const EntityDescription& entity, const QList<ChangeRecord>& records);

    bool hasPending() const;
    // Writes the pending records into the open transaction. `inserted`: the
    // objects whose rows this flush created.
    Result<void> write(SqliteDatabase& db, const std::vector<PersistentModel*>& inserted);
    void setFlushing(bool flushing) { m_flushing = flushing; }
    // After a flush, a failed flush's undo, a save and a rollback.
    void flushed();
    void unflushed();
    void saved();
    void discardPending();

    static Result<QList<ChangeRecord>> read(SqliteDatabase& db, const EntityDescription& entity);
    static Result<bool> any(SqliteDatabase& db);
    // Whether a removal of a row that named `parent` its parent is recorded.
    static Result<bool> removesUnder(SqliteDatabase& db, const PersistentModel& parent);
    // Whether the object's row was made on this device and no sync has read
    // its record since: nothing this device syncs with can hold it yet.
    static Result<bool> madeUnread(SqliteDatabase& db, const PersistentModel& object);

private:
    struct Row
    {
        QString entity;
        ValueType keyType = ValueType::String;
        QVariant key;
        qint64 version = 0;
        QDateTime removedAt = {};
        ValueType parentType = ValueType::UUID;
        QVariant parentKey = {};
    };
    struct Pending
    {
        QSet<PersistentModel*> writes;
        QSet<PersistentModel*> madeElsewhere;
        QList<Row> removals;
        QList<Row> forgets;
        // The parents whose children's removals are given up.
        QList<Row> parentsGivenUp;
        QList<Row> accepts;
        bool forgetAll = false;

        bool isEmpty() const;
        void takeFrom(Pending& other);
    };

    static std::optional<Row> rowOf(const PersistentModel* object);
    Result<qint64> nextVersion(SqliteDatabase& db);
    Result<void> dropGivenUp(SqliteDatabase& db) const;

    Pending m_pending;
    Pending m_flushed;
    int m_paused = 0;
    bool m_flushing = false;
};
