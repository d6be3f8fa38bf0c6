// A first sync of 10,000 goals with 30,000 steps into an empty store (pull,
// push, pull, with the goal domain's apply), next to the bare gateway pull of
// the same rows (two reads, no decoding, no store). Needs the local backend
// (./test or scripts/backend start, then source its env file); without it
// every case is skipped. Target: the whole sync within 2x of the bare pull.
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/GoalSyncDomain.h"
#include "Veyrune/Sync/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "Support/RunToEnd.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int GoalCount = 10000;
constexpr int StepsPerGoal = 3;
constexpr int UploadBatch = 2000;

struct Setup
{
    std::unique_ptr<BackendClient> client;
    QUuid userId;
    QString error;
};

QString upload(BackendClient& client, const QString& table, const QJsonArray& rows)
{
    for (qsizetype start = 0; start < rows.size(); start += UploadBatch) {
        QJsonArray batch;
        for (qsizetype i = start; i < std::min(rows.size(), start + UploadBatch); ++i)
            batch.append(rows.at(i));
        auto written = runToEnd(client.from(table).upsert(batch, QStringLiteral("id")).execute());
        if (!written)
            return written.error().description();
    }
    return {};
}

// The server's rows, written once by another client of the same account.
QString fillServer(Setup& s)
{
    const QDateTime base = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    QJsonArray goals;
    QJsonArray steps;
    for (int g = 0; g < GoalCount; ++g) {
        const QString goalId = RecordCoding::uuidText(QUuid::createUuid());
        goals.append(QJsonObject { { "id", goalId }, { "user_id", RecordCoding::uuidText(s.userId) },
            { "title", QStringLiteral("Goal %1").arg(g) }, { "description", "Benchmark goal" },
            { "status", "todo" }, { "priority", g % 5 }, { "time_of_day_type", "evening" },
            { "repeats_enabled", g % 2 == 0 }, { "repeats_per", "week" },
            { "updated_at", RecordCoding::dateText(base.addSecs(g)) } });
        for (int i = 0; i < StepsPerGoal; ++i)
            steps.append(
                QJsonObject { { "id", RecordCoding::uuidText(QUuid::createUuid()) }, { "goal_id", goalId },
                    { "title", QStringLiteral("Step %1.%2").arg(g).arg(i) }, { "completed", false },
                    { "order", i }, { "updated_at", RecordCoding::dateText(base.addSecs(g)) } });
    }
    if (QString failed = upload(*s.client, QStringLiteral("goals"), goals); !failed.isEmpty())
        return failed;
    return upload(*s.client, QStringLiteral("goal_steps"), steps);
}

Setup& setup()
{
    static Setup instance = [] {
        Setup s;
        BenchAccount account = BenchAccount::signUp();
        s.client = std::move(account.client);
        s.userId = account.userId;
        if (!account.error.isEmpty()) {
            s.error = account.error;
            return s;
        }
        s.error = fillServer(s);
        return s;
    }();
    return instance;
}

void BM_FirstSync(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toStdString().c_str());
        return;
    }
    SyncRegistry registry;
    registry.add(std::make_shared<GoalSyncDomain>());
    int goalsStored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("settings.json")));
        auto container = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("bench.store")));
        if (!container) {
            state.SkipWithError(container.error().message.toStdString().c_str());
            return;
        }
        auto service
            = std::make_unique<SyncService>((*container)->mainContext(), defaults, *s.client, registry);
        state.ResumeTiming();

        runToEnd(service->sync(SyncService::Force::Yes));

        state.PauseTiming();
        auto goals = (*container)->mainContext().fetchCount<LocalGoal>();
        goalsStored = goals ? *goals : -1;
        service.reset();
        state.ResumeTiming();
    }
    state.counters["goals_stored"] = goalsStored;
}

void BM_BareGatewayPull(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toStdString().c_str());
        return;
    }
    qsizetype rows = 0;
    for (auto _ : state) {
        auto goals = runToEnd(s.client->from(QStringLiteral("goals"))
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("user_id"), s.userId)
                                  .order(QStringLiteral("updated_at"))
                                  .rows());
        auto steps
            = runToEnd(s.client->from(QStringLiteral("goal_steps")).select(QStringLiteral("*")).rows());
        if (!goals || !steps) {
            state.SkipWithError("a bare read failed");
            return;
        }
        rows = goals->size() + steps->size();
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_FirstSync)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareGatewayPull)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The sync's progress lines would drown the table.
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("First sync / bare gateway pull of the same rows",
        "BM_FirstSync/iterations:3/real_time", "BM_BareGatewayPull/iterations:3/real_time", 2);
    benchmark::Shutdown();
    return 0;
}
