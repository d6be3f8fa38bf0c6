// The task push and the habit log pull against the same work done bare:
//   * 1,000 pending tasks with 3,000 steps pushed by the task domain's push
//     (selection, row building, the upserts and the clearing of what was
//     sent), next to posting the same two JSON bodies with a bare HTTP
//     client. Target: within 1.5x.
//   * 100,000 habit logs pulled into a store without them by the habit
//     domain's pull (the read, decoding and the apply with its save), next
//     to the bare read of the same rows. Target: within 2x.
// Needs the local backend (./test or scripts/backend start, then source its
// env file); without it every case is skipped.
#include "Veyrune/Backend/HabitRecords.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Habit/HabitPull.h"
#include "Veyrune/Sync/Domains/ItemUploadRows.h"
#include "Veyrune/Sync/Domains/Task/TaskPush.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimeZone>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "Support/RunToEnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int TaskCount = 1000;
constexpr int StepsPerTask = 3;
constexpr int HabitCount = 100;
constexpr int DaysPerHabit = 1000;

template <typename T>
QList<T*> all(ModelContext& store)
{
    Result<QList<T*>> fetched = store.fetch<T>();
    return fetched ? fetched.value() : QList<T*> {};
}

struct Setup
{
    QTemporaryDir dir;
    BenchAccount account;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ModelContainer> tasks;
    QByteArray tasksBody;
    QByteArray stepsBody;
    QString error;

    SyncContext cycle(ModelContext& store)
    {
        return SyncContext { store, *account.client, *defaults, account.userId, std::nullopt, {}, {} };
    }
};

void fillTasks(Setup& setup)
{
    ModelContext& store = setup.tasks->mainContext();
    for (int t = 0; t < TaskCount; ++t) {
        auto* task = store.insert(std::make_unique<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Task %1").arg(t), QStringLiteral("Benchmark task")));
        task->setPriority(t % 5);
        task->setTimeOfDayType(QStringLiteral("morning"));
        for (int s = 0; s < StepsPerTask; ++s) {
            auto* step = store.insert(std::make_unique<LocalTaskStep>(
                QUuid::createUuid(), task->localId(), QStringLiteral("Step %1.%2").arg(t).arg(s), s));
            step->setTask(task);
        }
    }
    (void)store.save();
    QJsonArray taskRows;
    QJsonArray stepRows;
    for (LocalTask* task : all<LocalTask>(store)) {
        taskRows.append(TaskPush::taskRow(*task, setup.account.userId).toJson());
        for (LocalTaskStep* step : task->steps())
            stepRows.append(ItemUploadRows::stepRow<TaskStepUpload>(*step).toJson());
    }
    setup.tasksBody = QJsonDocument(taskRows).toJson(QJsonDocument::Compact);
    setup.stepsBody = QJsonDocument(stepRows).toJson(QJsonDocument::Compact);
}

// The server's habits and their logs, one per habit and day, written once.
QString seedHabitLogs(Setup& setup)
{
    BackendClient& client = *setup.account.client;
    QJsonArray habits;
    QList<QUuid> habitIds;
    for (int h = 0; h < HabitCount; ++h) {
        habitIds.append(QUuid::createUuid());
        LocalHabit habit(
            habitIds.back(), QStringLiteral("Habit %1").arg(h), std::nullopt, HabitType::positive);
        HabitUpsert row;
        row.id = habit.localId();
        row.userId = setup.account.userId;
        row.title = habit.title();
        row.habitType = habit.habitTypeRaw();
        row.status = QStringLiteral("active");
        row.updatedAt = QDateTime::currentDateTimeUtc();
        habits.append(row.toJson());
    }
    const auto written
        = runToEnd(client.from(QStringLiteral("habits")).upsert(habits, QStringLiteral("id")).execute());
    if (!written)
        return written.error().description();
    const QDateTime firstDay(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (const QUuid& habitId : std::as_const(habitIds)) {
        QJsonArray logs;
        for (int d = 0; d < DaysPerHabit; ++d) {
            HabitLogRow log;
            log.id = QUuid::createUuid();
            log.habitId = habitId;
            log.userId = setup.account.userId;
            log.logDate = firstDay.addDays(d);
            log.completed = d % 3 != 0;
            log.value = d % 7;
            log.createdAt = log.logDate;
            log.updatedAt = log.logDate;
            logs.append(log.toJson());
        }
        const auto sent = runToEnd(client.from(QStringLiteral("habit_logs"))
                                       .upsert(logs, QStringLiteral("habit_id,user_id,log_date"))
                                       .execute());
        if (!sent)
            return sent.error().description();
    }
    return BenchAccount::analyze();
}

Setup& setup()
{
    static Setup instance = [] {
        Setup s;
        s.account = BenchAccount::signUp();
        if (!s.account.error.isEmpty()) {
            s.error = s.account.error;
            return s;
        }
        s.defaults = std::make_unique<UserDefaults>(s.dir.filePath(QStringLiteral("settings.json")));
        auto opened = ModelContainer::open(appSchema(), s.dir.filePath(QStringLiteral("tasks.store")));
        if (!opened) {
            s.error = opened.error().message;
            return s;
        }
        s.tasks = std::move(opened).value();
        fillTasks(s);
        s.error = seedHabitLogs(s);
        return s;
    }();
    return instance;
}

void markTasksPending(ModelContext& store)
{
    for (LocalTask* task : all<LocalTask>(store))
        task->setPending(true);
    for (LocalTaskStep* step : all<LocalTaskStep>(store))
        step->setPending(true);
    (void)store.save();
}

void BM_TaskPush(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    ModelContext& store = s.tasks->mainContext();
    for (auto _ : state) {
        state.PauseTiming();
        markTasksPending(store);
        state.ResumeTiming();
        SyncContext context = s.cycle(store);
        TaskPush push(context);
        const BackendResult<void> result = runToEnd(push.run());
        if (!result)
            state.SkipWithError(result.error().description().toStdString().c_str());
    }
    int stillPending = 0;
    for (LocalTaskStep* step : all<LocalTaskStep>(store))
        stillPending += step->pending() ? 1 : 0;
    state.counters["steps_left_pending"] = stillPending;
}

void BM_BareTaskPosts(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    QNetworkAccessManager network;
    for (auto _ : state) {
        if (!s.account.bareUpsert(network, QStringLiteral("tasks"), s.tasksBody)
            || !s.account.bareUpsert(network, QStringLiteral("task_steps"), s.stepsBody))
            state.SkipWithError("a bare post failed");
    }
    state.counters["body_bytes"] = double(s.tasksBody.size() + s.stepsBody.size());
}

void BM_HabitLogPull(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    int applied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("habits.store")));
        if (!opened) {
            state.SkipWithError(opened.error().message.toStdString().c_str());
            return;
        }
        std::unique_ptr<ModelContainer> container = std::move(opened).value();
        ModelContext& store = container->mainContext();
        state.ResumeTiming();
        SyncContext context = s.cycle(store);
        HabitPull pull(context, nullptr);
        if (!runToEnd(pull.run()).ok())
            state.SkipWithError("the pulled rows were not saved");
        state.PauseTiming();
        applied = int(all<LocalHabitLog>(store).size());
        container.reset();
        state.ResumeTiming();
    }
    state.counters["logs_applied"] = applied;
}

void BM_BareHabitLogRead(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    QNetworkAccessManager network;
    qsizetype rows = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> body = awaitBody(network.get(
            s.account.restRequest(QStringLiteral("habit_logs?select=*&user_id=eq.%1&deleted_at=is.null")
                                      .arg(s.account.userId.toString(QUuid::WithoutBraces)))));
        if (!body) {
            state.SkipWithError("the bare read failed");
            return;
        }
        rows = QJsonDocument::fromJson(*body).array().size();
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_TaskPush)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareTaskPosts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HabitLogPull)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareHabitLogRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The push's and pull's lines would drown the table.
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Task push / bare HTTP posts of the same bodies",
        "BM_TaskPush/iterations:3/real_time", "BM_BareTaskPosts/iterations:3/real_time", 1.5);
    reporter.printRatio("Habit log pull and apply / bare read of the same rows",
        "BM_HabitLogPull/iterations:3/real_time", "BM_BareHabitLogRead/iterations:3/real_time", 2);
    setup().account.remove();
    benchmark::Shutdown();
    return 0;
}
