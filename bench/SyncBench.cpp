// The whole sync of 10,000 goals with 30,000 steps, next to bare gateway
// requests for the same rows:
//   * a first sync into an empty store (pull, push, pull, with the goal
//     domain's apply) against a bare client storing the same rows: the bare
//     pull, read the way the sync reads them (goals, then steps by goal id),
//     and the rows written into an empty store of the same schema with raw
//     SQLite in one transaction; target 1.5x;
//   * a sync of a store that already holds everything, with nothing changed
//     and with one goal changed by another client, against one bare request;
//     target 3x;
//   * the same quiet sync with every domain the program registers, against
//     the same request and aim: the reads that still go out on every sync
//     show here.
// Needs the local backend (./test or scripts/backend start, then source its
// env file); without it every case is skipped. The account is removed at the end.
#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "RawRowWrite.h"
#include "Support/RunToEnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int GoalCount = 10000;
constexpr int StepsPerGoal = 3;

// A device whose store already holds the account's rows.
struct SyncedDevice
{
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ModelContainer> container;
    StoreSyncing syncing;
    std::unique_ptr<SyncService> service;
};

struct Setup
{
    BenchAccount account;
    QList<QUuid> goalIds;
    SyncRegistry registry;
    SyncedDevice steady;
    SyncRegistry everyDomain;
    SyncedDevice steadyEveryDomain;
    QString error;
};

QJsonObject goalRow(const QUuid& userId, const QUuid& goalId, int g, const QDateTime& updatedAt)
{
    return QJsonObject { { "id", RecordCoding::uuidText(goalId) },
        { "user_id", RecordCoding::uuidText(userId) }, { "title", QStringLiteral("Goal %1").arg(g) },
        { "description", "Benchmark goal" }, { "status", "todo" }, { "priority", g % 5 },
        { "time_of_day_type", "evening" }, { "repeats_enabled", g % 2 == 0 }, { "repeats_per", "week" },
        { "updated_at", RecordCoding::dateText(updatedAt) } };
}

// The server's rows, written once by another client of the same account.
QString fillServer(Setup& s)
{
    const QDateTime base = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    QJsonArray goals;
    QJsonArray steps;
    for (int g = 0; g < GoalCount; ++g) {
        const QUuid goalId = QUuid::createUuid();
        s.goalIds.append(goalId);
        goals.append(goalRow(s.account.userId, goalId, g, base.addSecs(g)));
        for (int i = 0; i < StepsPerGoal; ++i)
            steps.append(QJsonObject { { "id", RecordCoding::uuidText(QUuid::createUuid()) },
                { "goal_id", RecordCoding::uuidText(goalId) },
                { "title", QStringLiteral("Step %1.%2").arg(g).arg(i) }, { "completed", false },
                { "order", i }, { "updated_at", RecordCoding::dateText(base.addSecs(g)) } });
    }
    if (QString failed = s.account.upload(QStringLiteral("goals"), goals); !failed.isEmpty())
        return failed;
    if (QString failed = s.account.upload(QStringLiteral("goal_steps"), steps); !failed.isEmpty())
        return failed;
    return BenchAccount::analyze();
}

QString openDevice(Setup& s, SyncedDevice& device, SyncRegistry& registry)
{
    device.defaults = std::make_unique<UserDefaults>(device.dir.filePath(QStringLiteral("settings.json")));
    auto container = ModelContainer::open(appSchema(), device.dir.filePath(QStringLiteral("bench.store")));
    if (!container)
        return container.error().message;
    device.container = std::move(container).value();
    device.service = std::make_unique<SyncService>(
        device.container->mainContext(), device.syncing, *device.defaults, *s.account.client, registry);
    return {};
}

Setup& setup()
{
    static Setup s;
    static const bool ready = [] {
        s.account = BenchAccount::signUp();
        if (!s.account.error.isEmpty()) {
            s.error = s.account.error;
            return false;
        }
        s.registry.add(std::make_shared<GoalSyncDomain>());
        // Nobody hears the notices here.
        registerSyncDomains(s.everyDomain, {});
        s.error = fillServer(s);
        if (s.error.isEmpty())
            s.error = openDevice(s, s.steady, s.registry);
        if (s.error.isEmpty())
            s.error = openDevice(s, s.steadyEveryDomain, s.everyDomain);
        if (s.error.isEmpty()) {
            runToEnd(s.steady.service->sync(SyncService::Force::Yes));
            runToEnd(s.steadyEveryDomain.service->sync(SyncService::Force::Yes));
        }
        return s.error.isEmpty();
    }();
    (void)ready;
    return s;
}

void BM_FirstSync(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    int goalsStored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<SyncedDevice>();
        if (const QString failed = openDevice(s, *device, s.registry); !failed.isEmpty()) {
            state.SkipWithError(failed.toStdString().c_str());
            return;
        }
        state.ResumeTiming();

        runToEnd(device->service->sync(SyncService::Force::Yes));

        // Closing the store is no part of the sync.
        state.PauseTiming();
        auto goals = device->container->mainContext().fetchCount<LocalGoal>();
        goalsStored = goals ? *goals : -1;
        device.reset();
        state.ResumeTiming();
    }
    state.counters["goals_stored"] = goalsStored;
}

// The same rows as a bare client reads them, the goals, then the steps by
// goal id, the chunks in flight together, and stores them: each row's columns
// that the models hold, written with raw SQLite in one transaction.
void BM_BarePullAndStore(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    BackendClient& client = *s.account.client;
    qsizetype rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        const QString path = dir->filePath(QStringLiteral("bench.store"));
        if (!ModelContainer::open(appSchema(), path)) {
            state.SkipWithError("the store does not open");
            return;
        }
        auto raw = std::make_unique<RawRowWrite>(path);
        state.ResumeTiming();
        auto goals = runToEnd(client.from(QStringLiteral("goals"))
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("user_id"), s.account.userId)
                                  .order(QStringLiteral("updated_at"))
                                  .rows());
        std::vector<QCoro::Task<BackendResult<QJsonArray>>> chunks;
        for (qsizetype start = 0; start < s.goalIds.size(); start += SyncQueries::IdChunkSize)
            chunks.push_back(client.from(QStringLiteral("goal_steps"))
                                 .select(QStringLiteral("*"))
                                 .in(QStringLiteral("goal_id"),
                                     SyncQueries::idValues(s.goalIds.mid(start, SyncQueries::IdChunkSize)))
                                 .rows());
        if (!goals) {
            state.SkipWithError("a bare read failed");
            return;
        }
        RawRowWrite::JsonRows goalRows { &LocalGoal::entityDescription(), *goals, {} };
        RawRowWrite::JsonRows stepRows { &LocalStep::entityDescription(), {}, {} };
        for (auto& chunk : chunks) {
            auto steps = runToEnd(std::move(chunk));
            if (!steps) {
                state.SkipWithError("a bare read failed");
                return;
            }
            for (const QJsonValue& step : *steps)
                stepRows.rows.append(step);
        }
        for (RawRowWrite::JsonRows* table : { &goalRows, &stepRows })
            if (!table->rows.isEmpty())
                table->columns = RawRowWrite::columnsOf(*table->entity, table->rows.first().toObject());
        raw->write({ goalRows, stepRows });
        rows = goalRows.rows.size() + stepRows.rows.size();
        state.PauseTiming();
        raw.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_SteadySync(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    for (auto _ : state)
        runToEnd(s.steady.service->sync(SyncService::Force::Yes));
}

void BM_SteadySyncEveryDomain(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    for (auto _ : state)
        runToEnd(s.steadyEveryDomain.service->sync(SyncService::Force::Yes));
}

void BM_SteadySyncOneChange(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Another device renames one goal.
        QJsonArray row;
        row.append(goalRow(s.account.userId, s.goalIds.first(), ++change, QDateTime::currentDateTimeUtc()));
        if (const QString failed = s.account.upload(QStringLiteral("goals"), row); !failed.isEmpty()) {
            state.SkipWithError(failed.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        runToEnd(s.steady.service->sync(SyncService::Force::Yes));
    }
}

// The reads a client without the engine would send to learn that nothing
// changed: each goal-domain table's rows changed since a moment ago (and the
// deletions of the three that soft-delete), in flight together as the sync's
// are, five at a time.
void BM_BareChangeReads(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    BackendClient& client = *s.account.client;
    const QDateTime since = QDateTime::currentDateTimeUtc();
    struct Read
    {
        const char* table;
        const char* column;
        bool own;
        std::optional<PostgrestFilter::IsValue> deleted;
    };
    const Read reads[] = { { "goals", "updated_at", true, {} }, { "categories", "updated_at", true, {} },
        { "tags", "updated_at", true, {} }, { "entity_type_colors", "updated_at", true, {} },
        { "goal_tags", "created_at", false, {} }, { "goal_categories", "created_at", false, {} },
        { "timer_sessions", "updated_at", true, {} }, { "goal_notifications", "updated_at", true, {} },
        { "goal_steps", "updated_at", false, PostgrestFilter::IsValue::Null },
        { "goal_notes", "updated_at", false, PostgrestFilter::IsValue::Null },
        { "participant_progress", "updated_at", false, PostgrestFilter::IsValue::Null },
        { "participant_settings", "updated_at", false, PostgrestFilter::IsValue::Null },
        { "goal_steps", "updated_at", false, PostgrestFilter::IsValue::NotNull },
        { "participant_progress", "updated_at", false, PostgrestFilter::IsValue::NotNull },
        { "participant_settings", "updated_at", false, PostgrestFilter::IsValue::NotNull } };
    for (auto _ : state) {
        std::vector<QCoro::Task<BackendResult<QJsonArray>>> inFlight;
        for (const Read& read : reads) {
            QueryBuilder query = client.from(QString::fromLatin1(read.table));
            query.select(QStringLiteral("*")).gte(QString::fromLatin1(read.column), since);
            if (read.own)
                query.eq(QStringLiteral("user_id"), s.account.userId);
            if (read.deleted)
                query.is(QStringLiteral("deleted_at"), *read.deleted);
            inFlight.push_back(query.rows());
        }
        inFlight.push_back(client.from(QStringLiteral("v_goal_partners_detailed"))
                               .select(QStringLiteral("goal_id,role"))
                               .eq(QStringLiteral("user_id"), s.account.userId)
                               .eq(QStringLiteral("status"), QStringLiteral("active"))
                               .rows());
        for (auto& read : inFlight) {
            if (!runToEnd(std::move(read))) {
                state.SkipWithError("a bare read failed");
                return;
            }
        }
    }
}

// One request of the size a settled sync sends: the goals changed since a
// moment ago, which are none.
void BM_BareRequest(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    for (auto _ : state) {
        auto goals = runToEnd(s.account.client->from(QStringLiteral("goals"))
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("user_id"), s.account.userId)
                                  .gte(QStringLiteral("updated_at"), QDateTime::currentDateTimeUtc())
                                  .rows());
        if (!goals) {
            state.SkipWithError("a bare read failed");
            return;
        }
    }
}

BENCHMARK(BM_FirstSync)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_BarePullAndStore)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SteadySync)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SteadySyncEveryDomain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(BM_SteadySyncOneChange)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(BM_BareChangeReads)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_BareRequest)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The sync's progress lines would drown the table.
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "First sync / bare client (the bare pull of the same rows, written with raw SQLite in "
        "one transaction)",
        "BM_FirstSync", "BM_BarePullAndStore", 1.5);
    reporter.printRatio("Sync with nothing changed / one bare request", "BM_SteadySync", "BM_BareRequest", 3);
    reporter.printRatio(
        "Sync with nothing changed / the bare change reads", "BM_SteadySync", "BM_BareChangeReads", 3);
    reporter.printRatio("Sync of every domain with nothing changed / one bare request",
        "BM_SteadySyncEveryDomain", "BM_BareRequest", 3);
    reporter.printRatio("Sync with one goal changed of 10,000 / one bare request", "BM_SteadySyncOneChange",
        "BM_BareRequest", 3);
    setup().account.remove();
    benchmark::Shutdown();
    return 0;
}
