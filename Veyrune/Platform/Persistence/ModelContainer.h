#pragma once

#include "Schema.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <memory>

class ModelContext;
class SqliteDatabase;

// The store file and the schema over it. Opening a file that is not a store, or
// a store of another schema, is refused with a clear message and nothing written.
class ModelContainer
{
public:
    // Why a store could not be opened, by what can be done about it: only a
    // damaged file (or one of an unknown layout) is worth setting aside; the
    // others pass (space freed, the disk back, the other program closed).
    enum class Fault {
        damaged,
        full,
        readOnly,
        busy,
        inaccessible,
    };
    struct OpenFailure
    {
        QString message;
        Fault fault;
    };

    // When the whole file is read for damage. Reading it takes a second per
    // few hundred megabytes, so the program's start leaves it to checkFile
    // after the window shows; a store whose last close was not clean (its
    // write-ahead log still beside it) is read at once all the same.
    enum class Check {
        atOpen,
        afterOpen,
    };

    static Result<std::unique_ptr<ModelContainer>> open(
        const Schema& schema, const QString& path = defaultStorePath());
    // open(), telling why it failed.
    static Result<std::unique_ptr<ModelContainer>, OpenFailure> openTelling(
        const Schema& schema, const QString& path = defaultStorePath(), Check check = Check::atOpen);
    // The whole store file read for damage over a connection of its own, which
    // writes nothing; safe on any thread while the store is open elsewhere.
    static Result<void, OpenFailure> checkFile(const QString& path);

    // No save reaches the file from now on (each fails): for a store found
    // damaged while it is open, so that it stays as it was found.
    void refuseWrites();

    // "<XDG data location>/default.store".
    static QString defaultStorePath();

    ~ModelContainer();

    const Schema& schema() const { return m_schema; }
    const QString& path() const { return m_path; }
    ModelContext& mainContext() { return *m_mainContext; }
    // Whether the store file could only be opened for reading: it is shown, no save keeps anything.
    bool isReadOnly() const;

    static QString tableName(const EntityDescription& entity);
    static QString linkTableName(const EntityDescription& entity, int propertyIndex);

private:
    ModelContainer(const Schema& schema, QString path);
    Result<void> prepareStore(Check check);
    Fault faultOfLastFailure() const;

    Schema m_schema;
    QString m_path;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<ModelContext> m_mainContext;
    // Set when the file was read and found to be no store of this program's layout.
    bool m_unknownLayout = false;
};
