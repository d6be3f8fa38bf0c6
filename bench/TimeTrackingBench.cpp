// The time-tracking figures and chart of 100,000 sessions against one SQL
// query that sums the same rows per day on the store file, in the same run;
// and, for the record, loading those sessions from the store.
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/State/TimeTrackingFigures.h"
#include "Veyrune/Timers/State/TimerSessionLoading.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>

namespace {

constexpr int SessionCount = 100'000;

struct Fixture
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.store"));
    QUuid goalId = QUuid::createUuid();
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    QList<TrackedSession> sessions;

    Fixture()
    {
        auto opened = ModelContainer::open(appSchema(), path);
        if (!opened)
            qFatal("cannot open bench store: %s", qPrintable(opened.error().message));
        std::unique_ptr<ModelContainer> container = std::move(opened).value();
        ModelContext& context = container->mainContext();
        const QUuid userId = QUuid::createUuid();
        // Two years of sessions, several a day, newest last.
        for (int i = 0; i < SessionCount; ++i) {
            const QDateTime startedAt = now.addSecs(-qint64(SessionCount - i) * 631);
            auto* session = context.create<LocalTimerSession>(
                QUuid::createUuid(), goalId, std::nullopt, std::nullopt, userId, startedAt);
            session->setDurationSeconds(300 + (i * 37) % 3300);
            session->setIsPomodoroSession(i % 3 == 0);
            session->setPomodoroCyclesCompleted(i % 3 == 0 ? 1 + i % 4 : 0);
            session->setBreakTimeSeconds(i % 3 == 0 ? 300 : 0);
            session->setEndedAt(startedAt.addSecs(session->durationSeconds()));
        }
        if (!context.save())
            qFatal("bench save failed");
        sessions = TimerSessionLoading::loadLocalSessions(context, ItemKind::goal, goalId);
        if (sessions.size() != SessionCount)
            qFatal("bench load found %lld sessions", qlonglong(sessions.size()));
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_Figures_TimeTracking(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const TimeTrackingFigures figures
            = TimeTrackingFigures::compute(f.sessions, ChartTimeRange::Year, 0, f.now);
        benchmark::DoNotOptimize(figures.chartData.size());
    }
    state.SetItemsProcessed(state.iterations() * SessionCount);
}

// The same rows summed per local day by SQLite, straight from the store file.
void BM_Figures_SqlSum(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray goal = uuidText(f.goalId).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT strftime('%Y-%m-%d', startedAt / 1000, 'unixepoch', 'localtime') AS day, "
            "SUM(durationSeconds) FROM LocalTimerSession WHERE goalId = ? GROUP BY day",
            -1, &query, nullptr);
        sqlite3_bind_text(query, 1, goal.constData(), int(goal.size()), SQLITE_STATIC);
        qint64 total = 0;
        int days = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            total += sqlite3_column_int64(query, 1);
            ++days;
        }
        sqlite3_finalize(query);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(days);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * SessionCount);
}

// What the screen's fallback pays before the figures: its sessions read through the store.
void BM_LoadLocalSessions(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto opened = ModelContainer::open(appSchema(), f.path);
        const QList<TrackedSession> loaded
            = TimerSessionLoading::loadLocalSessions((*opened)->mainContext(), ItemKind::goal, f.goalId);
        benchmark::DoNotOptimize(loaded.size());
    }
}

BENCHMARK(BM_Figures_TimeTracking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Figures_SqlSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLocalSessions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Days are counted in a zone with daylight saving, as the tests do.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Time-tracking figures / one SQL sum of the same rows", "BM_Figures_TimeTracking",
        "BM_Figures_SqlSum", 2);
    benchmark::Shutdown();
    return 0;
}
