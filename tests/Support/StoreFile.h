#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// Changes a store file behind the back of the store that has it open, as a
// damaged file or another program would.
namespace StoreFile {

// Runs `sql` on the file over a connection of its own; a failure fails the test.
void execute(const QString& storePath, const QString& sql);

} // namespace StoreFile

// The store refuses every write to its tables while this lives, as a full
// disk does: each save fails (and rolls back) until it is gone. Given table
// names (ModelContainer::tableName), only a save that writes one of them
// fails, as one whose row breaks a rule of the store does: the writes of a
// single save then stand or fall together.
class RefusedSaves
{
public:
    explicit RefusedSaves(QString storePath, QStringList onlyTables = {});
    ~RefusedSaves();
    RefusedSaves(const RefusedSaves&) = delete;
    RefusedSaves& operator=(const RefusedSaves&) = delete;

    // Saves go through again.
    void lift();

private:
    QString m_path;
    QStringList m_triggers;
};

// Another program's transaction on the store file (a second copy of the
// program, a backup or indexing tool): it holds the file's write lock while
// it lives, past any busy wait, so each save of the store fails until it is
// released.
class HeldWriteLock
{
public:
    explicit HeldWriteLock(const QString& storePath);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    void release();
    bool isHeld() const { return m_db != nullptr; }

private:
    sqlite3* m_db = nullptr;
};
