// A cold start of the program to its first shown main window, over a store of
// 10,000 goals and 5,000 tasks, against opening the same store and fetching
// those rows with the store alone: the difference is the shell's own cost
// (the program's services, the window, the sidebar's lists, the first paint).
#include "Support/OfflineSession.h"
#include "Support/RecordingSpeaker.h"
#include "Support/RunToEnd.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationServer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Shell/VeyruneApp.h"
#include "Veyrune/Sync/SyncRegistry.h"
#include "Veyrune/Theme/DialogPrompter.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int GoalCount = 10'000;
constexpr int TaskCount = 5'000;

class SilentServer : public NotificationServer
{
public:
    void notify(const DesktopNotification&, Shown shown) override { shown(std::nullopt); }
    void close(uint) override { }
};

const QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString storePath()
{
    return folder().filePath(QStringLiteral("default.store"));
}

void makeStore()
{
    auto opened = SharedStore::open(storePath());
    if (!opened)
        qFatal("%s", qPrintable(opened.error().message));
    ModelContext& context = (*opened)->mainContext();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < GoalCount; ++i) {
        auto* goal = context.insert(std::make_unique<LocalGoal>(QUuid::createUuid(),
            QStringLiteral("Goal %1").arg(i), QStringLiteral("Why goal %1 matters").arg(i)));
        goal->setUpdatedAt(start.addSecs(-i));
        goal->setManualRank(i % 50 == 0 ? std::optional<qint64>() : std::optional<qint64>(i));
        goal->setTargetDate(start.addDays(i % 90));
        goal->setStatus(i % 7 == 0 ? QStringLiteral("done") : QStringLiteral("todo"));
    }
    for (int i = 0; i < TaskCount; ++i) {
        auto* task = context.insert(
            std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("Task %1").arg(i), std::nullopt));
        task->setUpdatedAt(start.addSecs(-i));
    }
    if (!context.save())
        qFatal("the benchmark's store does not save");
}

template <typename Item>
qsizetype fetchListed(ModelContext& context)
{
    FetchDescriptor<Item> listed;
    listed.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
    listed.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
    return context.fetch(listed).value().size();
}

void BM_ColdStart_StoreAlone(benchmark::State& state)
{
    for (auto _ : state) {
        auto opened = SharedStore::open(storePath());
        ModelContext& context = (*opened)->mainContext();
        benchmark::DoNotOptimize(fetchListed<LocalGoal>(context) + fetchListed<LocalTask>(context));
    }
}

void BM_ColdStart_Program(benchmark::State& state)
{
    const QUuid user = QUuid::createUuid();
    UserDefaults defaults(folder().filePath(QStringLiteral("settings.json")));
    NotificationCenter center;
    SilentServer server;
    DialogPrompter prompter;
    // A start measures no speech: the computer reads as one without speech-dispatcher.
    RecordingSpeaker speaker;
    speaker.available = false;
    for (auto _ : state) {
        auto opened = SharedStore::open(storePath());
        auto sessions = std::make_shared<MemorySessionStore>();
        runToEnd(sessions->save(offlineSession(user)));
        BackendClient backend(QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), sessions);
        runToEnd(backend.auth().restoreSession());
        SyncRegistry registry;
        VeyruneApp program({ **opened, defaults, backend, center, server, speaker, registry, prompter,
            folder().filePath(QStringLiteral("images")) });
        program.showMainWindow();
        if (!program.contentView())
            state.SkipWithError("the main window did not open signed in");
        // The window as the user first sees it: laid out and painted.
        benchmark::DoNotOptimize(program.mainWindow()->grab());
        state.PauseTiming();
        program.gate().stopPolling();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ColdStart_StoreAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStart_Program)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Program / store alone, cold start to the first shown main window",
        "BM_ColdStart_Program", "BM_ColdStart_StoreAlone", 1.5);
    return 0;
}
