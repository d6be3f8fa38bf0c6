#include "Catalogue.h"

#include "PgConnection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The whole catalogue of schema "public" as one JSON document. An argument's
// kind is its base type's: the functions take bounded texts and documents as
// domains over text and jsonb.
constexpr QByteArrayView CatalogueQuery = R"SQL(
SELECT json_build_object(
  'tables', coalesce((
    SELECT json_agg(json_build_object(
      'name', c.relname,
      'view', c.relkind IN ('v', 'm'),
      'columns', (SELECT json_agg(json_build_object('name', a.attname, 'type', a.atttypid::int8, 'array', t.typarray::int8) ORDER BY a.attnum)
                  FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
                  WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped),
      'pkey', (SELECT json_agg(a.attname ORDER BY k.ord)
               FROM pg_constraint con
               CROSS JOIN unnest(con.conkey) WITH ORDINALITY k(attnum, ord)
               JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum
               WHERE con.conrelid = c.oid AND con.contype = 'p')))
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'm', 'p', 'f')), '[]'),
  'functions', coalesce((
    SELECT json_agg(json_build_object(
      'name', p.proname,
      'args', (SELECT json_agg(json_build_object('name', coalesce(p.proargnames[i], ''), 'type', types[i]::int8,
                                                 'kind', CASE WHEN coalesce(nullif(at.typbasetype, 0), at.oid) IN ('json'::regtype, 'jsonb'::regtype) THEN 'json'
                                                              WHEN at.typcategory = 'A' THEN 'array'
                                                              WHEN at.typtype = 'c' THEN 'composite'
                                                              ELSE 'scalar' END,
                                                 'type_name', format_type(types[i], NULL)) ORDER BY i)
               FROM generate_subscripts(types, 1) i JOIN pg_type at ON at.oid = types[i]
               WHERE coalesce(p.proargmodes[i], 'i') IN ('i', 'b', 'v')),
      'ndefaults', p.pronargdefaults,
      'retset', p.proretset,
      'rows', rt.typtype = 'c' OR p.prorettype = 'record'::regtype OR coalesce(p.proargmodes && ARRAY['o', 't']::"char"[], false),
      'void', p.prorettype = 'void'::regtype))
    FROM pg_proc p
    JOIN pg_namespace n ON n.oid = p.pronamespace
    JOIN pg_type rt ON rt.oid = p.prorettype
    CROSS JOIN LATERAL (SELECT coalesce(p.proallargtypes,
        (SELECT array_agg(x ORDER BY o) FROM unnest(p.proargtypes::oid[]) WITH ORDINALITY u(x, o)), '{}') AS types) ty
    WHERE n.nspname = 'public' AND p.prokind = 'f'), '[]'),
  'foreign_keys', coalesce((
    SELECT json_agg(json_build_object(
      'name', con.conname,
      'table', c.relname,
      'columns', (SELECT json_agg(a.attname ORDER BY k.ord)
                  FROM unnest(con.conkey) WITH ORDINALITY k(attnum, ord)
                  JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum),
      'referenced_table', rc.relname,
      'referenced_columns', (SELECT json_agg(a.attname ORDER BY k.ord)
                             FROM unnest(con.confkey) WITH ORDINALITY k(attnum, ord)
                             JOIN pg_attribute a ON a.attrelid = con.confrelid AND a.attnum = k.attnum)))
    FROM pg_constraint con
    JOIN pg_class c ON c.oid = con.conrelid
    JOIN pg_class rc ON rc.oid = con.confrelid
    WHERE con.contype = 'f' AND c.relnamespace = 'public'::regnamespace
      AND rc.relnamespace = 'public'::regnamespace), '[]'))
)SQL";

QStringList readNames(const QJsonValue& value)
{
    QStringList names;
    for (const QJsonValue& name : value.toArray())
        names.append(name.toString());
    return names;
}

CatalogueTable readTable(const QJsonObject& object)
{
    CatalogueTable table;
    table.name = object.value(u"name").toString();
    table.isView = object.value(u"view").toBool();
    for (const QJsonValue& value : object.value(u"columns").toArray()) {
        const QJsonObject column = value.toObject();
        table.columns.push_back(CatalogueColumn {
            column.value(u"name").toString(),
            Oid(column.value(u"type").toDouble()),
            Oid(column.value(u"array").toDouble()),
        });
    }
    table.primaryKey = readNames(object.value(u"pkey"));
    return table;
}

CatalogueArgument::Kind argumentKind(const QString& word)
{
    if (word == u"json")
        return CatalogueArgument::Kind::Json;
    if (word == u"array")
        return CatalogueArgument::Kind::Array;
    if (word == u"composite")
        return CatalogueArgument::Kind::Composite;
    return CatalogueArgument::Kind::Scalar;
}

CatalogueFunction readFunction(const QJsonObject& object)
{
    CatalogueFunction function;
    function.name = object.value(u"name").toString();
    for (const QJsonValue& value : object.value(u"args").toArray()) {
        const QJsonObject argument = value.toObject();
        function.arguments.push_back(CatalogueArgument {
            argument.value(u"name").toString(),
            Oid(argument.value(u"type").toDouble()),
            argumentKind(argument.value(u"kind").toString()),
            argument.value(u"type_name").toString(),
        });
    }
    function.defaultCount = object.value(u"ndefaults").toInt();
    function.returnsSet = object.value(u"retset").toBool();
    function.returnsRows = object.value(u"rows").toBool();
    function.returnsVoid = object.value(u"void").toBool();
    return function;
}

CatalogueForeignKey readForeignKey(const QJsonObject& object)
{
    return CatalogueForeignKey {
        object.value(u"name").toString(),
        object.value(u"table").toString(),
        readNames(object.value(u"columns")),
        object.value(u"referenced_table").toString(),
        readNames(object.value(u"referenced_columns")),
    };
}

} // namespace

const CatalogueColumn* CatalogueTable::column(const QString& name) const
{
    for (const CatalogueColumn& candidate : columns) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

bool Catalogue::load(PgConnection& connection)
{
    const PgResult result = connection.exec(QByteArray(CatalogueQuery.data(), CatalogueQuery.size()));
    if (!result.ok() || result.rows() != 1)
        return false;
    const QJsonObject document = QJsonDocument::fromJson(result.bytes(0, 0)).object();
    auto snapshot = std::make_shared<Snapshot>();
    for (const QJsonValue& value : document.value(u"tables").toArray()) {
        CatalogueTable table = readTable(value.toObject());
        snapshot->tables.insert(table.name, std::move(table));
    }
    for (const QJsonValue& value : document.value(u"functions").toArray()) {
        CatalogueFunction function = readFunction(value.toObject());
        snapshot->functions[function.name].push_back(std::move(function));
    }
    for (const QJsonValue& value : document.value(u"foreign_keys").toArray())
        snapshot->foreignKeys.push_back(readForeignKey(value.toObject()));
    std::lock_guard lock(m_mutex);
    m_snapshot = std::move(snapshot);
    return true;
}

std::shared_ptr<const Catalogue::Snapshot> Catalogue::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_snapshot;
}

bool Catalogue::refresh(PgConnection& connection, const std::shared_ptr<const Snapshot>& seen)
{
    constexpr auto ReloadInterval = std::chrono::seconds(1);
    std::lock_guard reloading(m_reloading);
    if (snapshot() != seen)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (m_reloadedAt && now - *m_reloadedAt < ReloadInterval)
        return false;
    m_reloadedAt = now;
    return load(connection);
}
