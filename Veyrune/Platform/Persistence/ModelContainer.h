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
    static Result<std::unique_ptr<ModelContainer>> open(
        const Schema& schema, const QString& path = defaultStorePath());

    // "<XDG data location>/default.store".
    static QString defaultStorePath();

    ~ModelContainer();

    const Schema& schema() const { return m_schema; }
    const QString& path() const { return m_path; }
    ModelContext& mainContext() { return *m_mainContext; }

    static QString tableName(const EntityDescription& entity);
    static QString linkTableName(const EntityDescription& entity, int propertyIndex);

private:
    ModelContainer(const Schema& schema, QString path);
    Result<void> prepareStore();

    Schema m_schema;
    QString m_path;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<ModelContext> m_mainContext;
};
