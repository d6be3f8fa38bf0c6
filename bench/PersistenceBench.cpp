// Persistence against raw SQLite: saving 10,000 new objects of a 60-attribute
// model, reopening and fetching them all, and a filtered, sorted fetch; and
// typed reads of fetched objects against the same values in plain structs.
// Each pair does the same work; the run ends with the ratios.
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/StoredValue.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int ObjectCount = 10000;
constexpr int AttributeCount = 60;

ValueType kindOf(int index)
{
    static constexpr ValueType kinds[] = { ValueType::String, ValueType::Int, ValueType::Double,
        ValueType::Bool, ValueType::Date, ValueType::UUID };
    return index == 0 ? ValueType::UUID : kinds[index % 6];
}

class WideModel final : public Model<WideModel>
{
public:
    static constexpr const char* entityName = "WideModel";
    static PropertyList schemaMetadata()
    {
        PropertyList entries;
        for (int i = 0; i < AttributeCount; ++i) {
            PropertyEntry entry;
            entry.name = QStringLiteral("p%1").arg(i);
            entry.type = kindOf(i);
            entry.optional = i % 7 == 3;
            if (i == 0)
                entry = std::move(entry).unique();
            entries.append(entry);
        }
        return entries;
    }

    using Model::Model;
    WideModel() = default;

    // One typed accessor of each kind, as the app's models have them.
    QUuid id() const { return get<QUuid>(0); }
    QString text() const { return get<QString>(6); }
    qint64 number() const { return get<qint64>(1); }
    double ratio() const { return get<double>(2); }
    bool flag() const { return get<bool>(3); }
    QDateTime date() const { return get<QDateTime>(4); }
    std::optional<QString> optionalText() const { return get<std::optional<QString>>(24); }
};

// The accessors' values held as plain members behind accessors that return
// copies as the models' do: the floor a typed read is measured against.
class PlainRow
{
public:
    explicit PlainRow(const std::vector<QVariant>& row)
        : m_id(row[0].toUuid())
        , m_text(row[6].toString())
        , m_number(row[1].toLongLong())
        , m_ratio(row[2].toDouble())
        , m_flag(row[3].toBool())
        , m_date(row[4].toDateTime())
        , m_optionalText(row[24].isValid() ? std::optional<QString>(row[24].toString()) : std::nullopt)
    { }

    QUuid id() const { return m_id; }
    QString text() const { return m_text; }
    qint64 number() const { return m_number; }
    double ratio() const { return m_ratio; }
    bool flag() const { return m_flag; }
    QDateTime date() const { return m_date; }
    std::optional<QString> optionalText() const { return m_optionalText; }

private:
    QUuid m_id;
    QString m_text;
    qint64 m_number;
    double m_ratio;
    bool m_flag;
    QDateTime m_date;
    std::optional<QString> m_optionalText;
};

// What a caller does with a row's values: sizes and flags summed, so no read is left out.
qsizetype useValues(const QUuid& id, const QString& text, qint64 number, double ratio, bool flag,
    const QDateTime& date, const std::optional<QString>& optionalText)
{
    return (id.isNull() ? 0 : 1) + text.size() + number + qsizetype(ratio) + (flag ? 1 : 0)
        + (date.isValid() ? 1 : 0) + (optionalText ? optionalText->size() : 0);
}

QVariant sample(int object, int attribute)
{
    switch (kindOf(attribute)) {
    case ValueType::String:
        return QStringLiteral("title %1 of %2").arg(attribute).arg(object);
    case ValueType::Int:
        return (object * 31 + attribute) % 1000;
    case ValueType::Double:
        return object * 0.25 + attribute;
    case ValueType::Bool:
        return (object + attribute) % 2 == 0;
    case ValueType::Date:
        return QDateTime::fromMSecsSinceEpoch(1767607200000LL + object * 1000LL + attribute, Qt::UTC);
    default:
        return QUuid::createUuid();
    }
}

std::vector<std::vector<QVariant>> makeRows()
{
    std::vector<std::vector<QVariant>> rows(ObjectCount);
    for (int o = 0; o < ObjectCount; ++o) {
        rows[o].reserve(AttributeCount);
        for (int a = 0; a < AttributeCount; ++a)
            rows[o].push_back(StoredValue::coerce(kindOf(a), sample(o, a)));
    }
    return rows;
}

const std::vector<std::vector<QVariant>>& rows()
{
    static const auto data = makeRows();
    return data;
}

std::unique_ptr<ModelContainer> openContainer(const QString& path)
{
    auto opened = ModelContainer::open(Schema::of<WideModel>(), path);
    if (!opened.ok())
        qFatal("cannot open bench store: %s", qPrintable(opened.error().message));
    return std::move(opened).value();
}

void saveWithPersistence(const QString& path)
{
    auto container = openContainer(path);
    ModelContext& context = container->mainContext();
    for (const auto& row : rows()) {
        auto object = std::make_unique<WideModel>();
        for (int a = 0; a < AttributeCount; ++a)
            object->setValue(a, row[a]);
        context.insert(std::move(object));
    }
    if (!context.save().ok())
        qFatal("bench save failed");
}

sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    return db;
}

QString rawColumns()
{
    QStringList names;
    for (int a = 0; a < AttributeCount; ++a)
        names.append(QStringLiteral("p%1").arg(a));
    return names.join(u',');
}

void saveWithRawSqlite(const QString& path)
{
    sqlite3* db = openRaw(path);
    QStringList definitions { QStringLiteral("_pk INTEGER PRIMARY KEY") };
    for (int a = 0; a < AttributeCount; ++a)
        definitions.append(
            QStringLiteral("p%1 %2").arg(a).arg(QString::fromLatin1(StoredValue::columnType(kindOf(a)))));
    sqlite3_exec(db,
        QStringLiteral("CREATE TABLE wide (%1); CREATE UNIQUE INDEX wide_p0 ON wide(p0);")
            .arg(definitions.join(u','))
            .toUtf8()
            .constData(),
        nullptr, nullptr, nullptr);
    QStringList marks;
    for (int a = 0; a < AttributeCount; ++a)
        marks.append(QStringLiteral("?"));
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
        QStringLiteral("INSERT INTO wide (%1) VALUES (%2)")
            .arg(rawColumns(), marks.join(u','))
            .toUtf8()
            .constData(),
        -1, &insert, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& row : rows()) {
        for (int a = 0; a < AttributeCount; ++a)
            StoredValue::bind(insert, a + 1, kindOf(a), row[a]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

int readRaw(const QString& path, const char* where)
{
    sqlite3* db = openRaw(path);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
        QStringLiteral("SELECT _pk, %1 FROM wide %2")
            .arg(rawColumns(), QString::fromLatin1(where))
            .toUtf8()
            .constData(),
        -1, &select, nullptr);
    std::vector<std::vector<QVariant>> result;
    while (sqlite3_step(select) == SQLITE_ROW) {
        std::vector<QVariant> values(AttributeCount);
        for (int a = 0; a < AttributeCount; ++a)
            values[a] = StoredValue::read(select, a + 1, kindOf(a));
        result.push_back(std::move(values));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return int(result.size());
}

struct Stores
{
    QTemporaryDir dir;
    QString persistence = dir.filePath(QStringLiteral("bench.store"));
    QString raw = dir.filePath(QStringLiteral("raw.sqlite"));
    Stores()
    {
        saveWithPersistence(persistence);
        saveWithRawSqlite(raw);
    }
};

Stores& stores()
{
    static Stores instance;
    return instance;
}

void removeStore(const QString& path)
{
    for (const char* suffix : { "", "-wal", "-shm" })
        QFile::remove(path + QString::fromLatin1(suffix));
}

void BM_Save_Persistence(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("save.store"));
    rows();
    for (auto _ : state) {
        saveWithPersistence(path);
        state.PauseTiming();
        removeStore(path);
        state.ResumeTiming();
    }
}

void BM_Save_RawSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("save.sqlite"));
    rows();
    for (auto _ : state) {
        saveWithRawSqlite(path);
        state.PauseTiming();
        removeStore(path);
        state.ResumeTiming();
    }
}

void BM_FetchAll_Persistence(benchmark::State& state)
{
    stores();
    for (auto _ : state) {
        auto container = openContainer(stores().persistence);
        auto fetched = container->mainContext().fetch<WideModel>();
        benchmark::DoNotOptimize(fetched->size());
    }
}

void BM_FetchAll_RawSqlite(benchmark::State& state)
{
    stores();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRaw(stores().raw, ""));
}

void BM_FilteredSorted_Persistence(benchmark::State& state)
{
    stores();
    for (auto _ : state) {
        auto container = openContainer(stores().persistence);
        FetchDescriptor<WideModel> descriptor;
        descriptor.predicate
            = Predicate::less(QStringLiteral("p1"), 200) && Predicate::equal(QStringLiteral("p3"), true);
        descriptor.sortBy = { { QStringLiteral("p4"), Qt::DescendingOrder } };
        auto fetched = container->mainContext().fetch(descriptor);
        benchmark::DoNotOptimize(fetched->size());
    }
}

void BM_FilteredSorted_RawSqlite(benchmark::State& state)
{
    stores();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRaw(stores().raw, "WHERE p1 < 200 AND p3 = 1 ORDER BY p4 DESC, _pk"));
}

// Reads of objects already fetched, as a screen or a rebuild makes them:
// seven typed accessors on each of the 10,000 objects, four times over.
void BM_FieldReads_Persistence(benchmark::State& state)
{
    stores();
    auto container = openContainer(stores().persistence);
    const QList<WideModel*> objects = container->mainContext().fetch<WideModel>().value();
    for (auto _ : state) {
        qsizetype sum = 0;
        for (int pass = 0; pass < 4; ++pass)
            for (const WideModel* object : objects)
                sum += useValues(object->id(), object->text(), object->number(), object->ratio(),
                    object->flag(), object->date(), object->optionalText());
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FieldReads_PlainStructs(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainRow>> plain;
    for (const auto& row : rows())
        plain.push_back(std::make_unique<PlainRow>(row));
    for (auto _ : state) {
        qsizetype sum = 0;
        for (int pass = 0; pass < 4; ++pass)
            for (const auto& row : plain)
                sum += useValues(row->id(), row->text(), row->number(), row->ratio(), row->flag(),
                    row->date(), row->optionalText());
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_Save_Persistence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchAll_Persistence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchAll_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredSorted_Persistence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredSorted_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldReads_Persistence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldReads_PlainStructs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* pair : { "Save", "FetchAll", "FilteredSorted" }) {
        const std::string name(pair);
        reporter.printRatio("Persistence / raw SQLite, " + name, "BM_" + name + "_Persistence",
            "BM_" + name + "_RawSqlite", 3);
    }
    reporter.printRatio("Typed field reads / the same values in plain structs", "BM_FieldReads_Persistence",
        "BM_FieldReads_PlainStructs", 3);
    benchmark::Shutdown();
    return 0;
}
