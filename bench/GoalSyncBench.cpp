// The goal push against the same upload done by hand: 5,000 pending goals with
// 20,000 steps pushed by the goal domain's push (selection, row building, the
// upserts and the clearing of the pending flags), next to posting the same two
// JSON bodies with a bare HTTP client. Needs the local backend (./test or
// scripts/backend start, then source its env file); without it every case is
// skipped. Target: the push within 1.5x of the bare posts. The account is
// removed at the end.
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Goal/GoalPush.h"
#include "Veyrune/Sync/Domains/Goal/GoalUploadRows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "Support/RunToEnd.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int GoalCount = 5000;
constexpr int StepsPerGoal = 4;

struct Setup
{
    QTemporaryDir dir;
    BenchAccount account;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ModelContainer> container;
    QByteArray goalsBody;
    QByteArray stepsBody;
    QString error;
};

template <typename T>
QList<T*> all(ModelContext& store)
{
    Result<QList<T*>> fetched = store.fetch<T>();
    return fetched ? fetched.value() : QList<T*> {};
}

void fillStore(Setup& setup)
{
    ModelContext& store = setup.container->mainContext();
    for (int g = 0; g < GoalCount; ++g) {
        auto* goal = store.insert(std::make_unique<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Goal %1").arg(g), QStringLiteral("Benchmark goal")));
        goal->setPriority(g % 5);
        goal->setTimeOfDayType(QStringLiteral("evening"));
        for (int s = 0; s < StepsPerGoal; ++s) {
            auto* step = store.insert(std::make_unique<LocalStep>(
                QUuid::createUuid(), goal->localId(), QStringLiteral("Step %1.%2").arg(g).arg(s), s));
            step->setGoal(goal);
        }
    }
    (void)store.save();
}

// The bodies the push sends, built once by the same row builders.
void buildBodies(Setup& setup)
{
    ModelContext& store = setup.container->mainContext();
    const QList<LocalGoal*> goals = all<LocalGoal>(store);
    const QHash<QUuid, QUuid> owners = GoalUploadRows::stepOwners(goals);
    QJsonArray goalRows;
    QJsonArray stepRows;
    for (LocalGoal* goal : goals) {
        goalRows.append(GoalUploadRows::goalUploadRow(*goal, setup.account.userId).toJson());
        for (LocalStep* step : goal->steps())
            stepRows.append(GoalUploadRows::stepUploadRow(*step, owners)->toJson());
    }
    setup.goalsBody = QJsonDocument(goalRows).toJson(QJsonDocument::Compact);
    setup.stepsBody = QJsonDocument(stepRows).toJson(QJsonDocument::Compact);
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
        auto opened = ModelContainer::open(
            Schema::of<LocalGoal, LocalStep, LocalTimeBlock, LocalGoalAppRef, LocalCategory, LocalTag,
                LocalEntityTypeColor, LocalGoalTag, LocalGoalCategory, LocalNote, LocalTimerSession,
                LocalGoalNotification, LocalParticipantProgress, LocalParticipantSettings>(),
            s.dir.filePath(QStringLiteral("bench.store")));
        if (!opened) {
            s.error = opened.error().message;
            return s;
        }
        s.container = std::move(opened).value();
        fillStore(s);
        buildBodies(s);
        return s;
    }();
    return instance;
}

void markEverythingPending(ModelContext& store)
{
    for (LocalGoal* goal : all<LocalGoal>(store))
        goal->setPending(true);
    for (LocalStep* step : all<LocalStep>(store))
        step->setPending(true);
    (void)store.save();
}

void BM_GoalPush(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    ModelContext& store = s.container->mainContext();
    for (auto _ : state) {
        state.PauseTiming();
        markEverythingPending(store);
        state.ResumeTiming();
        SyncContext context { store, *s.account.client, *s.defaults, s.account.userId, std::nullopt, {}, {} };
        GoalPush push(context);
        const BackendResult<void> result = runToEnd(push.run());
        if (!result)
            state.SkipWithError(result.error().description().toStdString().c_str());
    }
    int stillPending = 0;
    for (LocalGoal* goal : all<LocalGoal>(store))
        stillPending += goal->pending() ? 1 : 0;
    state.counters["goals_left_pending"] = stillPending;
}

void BM_BareHttpPost(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    QNetworkAccessManager network;
    for (auto _ : state) {
        if (!s.account.bareUpsert(network, QStringLiteral("goals"), s.goalsBody)
            || !s.account.bareUpsert(network, QStringLiteral("goal_steps"), s.stepsBody))
            state.SkipWithError("a bare post failed");
    }
    state.counters["body_bytes"] = double(s.goalsBody.size() + s.stepsBody.size());
}

BENCHMARK(BM_GoalPush)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_BareHttpPost)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The push's per-stage lines would drown the table.
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Goal push / bare HTTP posts of the same bodies", "BM_GoalPush", "BM_BareHttpPost", 1.5);
    setup().account.remove();
    benchmark::Shutdown();
    return 0;
}
