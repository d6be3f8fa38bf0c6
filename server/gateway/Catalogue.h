#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class PgConnection;

struct CatalogueColumn
{
    QString name;
    Oid type = 0;
    Oid arrayType = 0; // the type of an array of this column's type, for "in" lists
};

struct CatalogueTable
{
    QString name;
    bool isView = false;
    std::vector<CatalogueColumn> columns;
    QStringList primaryKey;

    const CatalogueColumn* column(const QString& name) const;
};

// A foreign key between two tables of schema "public", for embedding.
struct CatalogueForeignKey
{
    QString name;
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
};

struct CatalogueArgument
{
    // How a JSON value becomes the argument: a scalar as its text; a json or
    // jsonb parameter as the value's own JSON (a string stays a string); an
    // array from a JSON array; a composite from a JSON object.
    enum class Kind { Scalar, Json, Array, Composite };

    QString name;
    Oid type = 0;
    Kind kind = Kind::Scalar;
    QString typeName; // the composite's type as SQL names it
};

struct CatalogueFunction
{
    QString name;
    std::vector<CatalogueArgument> arguments; // input arguments, in order
    int defaultCount = 0; // the last arguments that may be left out
    bool returnsSet = false;
    bool returnsRows = false; // a composite or record result: objects rather than scalars
    bool returnsVoid = false;
};

// The tables, views and functions of schema "public": the only identifiers a
// request may name. Read at start and again when a request names something
// it does not know (a table created since), at most once a second, so that
// requests naming made-up tables cannot keep the database reading it.
class Catalogue
{
public:
    struct Snapshot
    {
        QHash<QString, CatalogueTable> tables;
        QHash<QString, std::vector<CatalogueFunction>> functions;
        std::vector<CatalogueForeignKey> foreignKeys;
    };

    bool load(PgConnection& connection);
    std::shared_ptr<const Snapshot> snapshot() const;

    // Makes the snapshot newer than the one a request looked at: reloads,
    // unless another request reloaded since. Concurrent callers share one
    // reload. False when the catalogue could not be read, or was read less
    // than a second ago.
    bool refresh(PgConnection& connection, const std::shared_ptr<const Snapshot>& seen);

private:
    mutable std::mutex m_mutex;
    std::mutex m_reloading;
    std::optional<std::chrono::steady_clock::time_point> m_reloadedAt; // under m_reloading
    std::shared_ptr<const Snapshot> m_snapshot = std::make_shared<Snapshot>();
};
