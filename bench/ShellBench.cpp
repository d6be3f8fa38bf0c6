// A cold start of the program to its first shown main window, and on to a
// settled one (every list filled, nothing left for the event loop), against
// opening the same store and fetching its rows with the store alone: the
// difference is the shell's own cost (the program's services, the window, the
// sidebar's lists, the Unscheduled list, the first paint). Two stores: today's
// 10,000 goals and 5,000 undated tasks, and a mixed one of 100,000 items
// (goals, tasks, events, habits with logs; a fifth of the goals, tasks and
// events undated). The settled start prints its peak resident memory.
#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Shell/VeyruneApp.h"
#include "Veyrune/Unscheduled/State/UnscheduledCollection.h"
#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"
#include "Veyrune/Unscheduled/UnscheduledListView.h"

#include "BenchProgram.h"
#include "MixedStore.h"
#include "PeakMemory.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Today's store.
constexpr int GoalCount = 10'000;
constexpr int TaskCount = 5'000;

enum Store { today, mixed };

const QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString storePath(Store store)
{
    return folder().filePath(store == today ? QStringLiteral("today.store") : QStringLiteral("mixed.store"));
}

// How many rows the Unscheduled list holds once filled, per store.
qsizetype& unscheduledCount(Store store)
{
    static qsizetype counts[2] = { 0, 0 };
    return counts[store];
}

void makeTodayStore(ModelContext& context)
{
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
}

void makeStore(Store store)
{
    auto opened = SharedStore::open(storePath(store));
    if (!opened)
        qFatal("%s", qPrintable(opened.error().message));
    ModelContext& context = (*opened)->mainContext();
    if (store == today)
        makeTodayStore(context);
    else
        MixedStore::fill(context);
    if (!context.save())
        qFatal("the benchmark's store does not save");
    unscheduledCount(store)
        = UnscheduledCollection::unscheduledItems(CalendarSources::fetch(context), UnscheduledSort::type)
              .size();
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
    const auto store = Store(state.range(0));
    for (auto _ : state) {
        auto opened = SharedStore::open(storePath(store));
        ModelContext& context = (*opened)->mainContext();
        qsizetype rows = fetchListed<LocalGoal>(context) + fetchListed<LocalTask>(context);
        if (store == mixed)
            rows += fetchListed<LocalEvent>(context) + fetchListed<LocalHabit>(context)
                + context.fetch<LocalHabitLog>().value().size();
        benchmark::DoNotOptimize(rows);
    }
}

double& settledPeak(Store store)
{
    static double peaks[2] = { 0, 0 };
    return peaks[store];
}

// Runs the event loop until it has nothing left to do and, where it shows, the Unscheduled list holds its
// rows. The dispatcher says it is about to block before every pass it may wait in, work ready or not (a
// list laying out its rows in batches is never idle by that word), so a pass that found nothing to
// handle is what ends it; while the list still waits for its rows, the loop waits for what comes next.
void settle(VeyruneApp& program, Store store)
{
    auto* panel = program.mainWindow()->findChild<UnscheduledItemsPanel*>();
    const auto filled = [panel, store] {
        return !panel || !panel->isVisible() || panel->list().rows().rowCount() == unscheduledCount(store);
    };
    QEventLoop loop;
    for (;;) {
        while (loop.processEvents(QEventLoop::AllEvents)) { }
        if (filled())
            return;
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// One start to the first shown window, or on to a settled one; false when the window did not open signed
// in. `timed`: the run whose timer leaves out the end of the program's polling; an untimed settled start
// keeps its peak memory.
bool startOnce(Surroundings& around, Store store, bool settled, benchmark::State* timed)
{
    BenchProgram started(around, storePath(store));
    VeyruneApp& program = *started.program;
    if (!program.contentView())
        return false;
    // The window as the user first sees it: laid out and painted.
    benchmark::DoNotOptimize(program.mainWindow()->grab());
    if (settled) {
        settle(program, store);
        benchmark::DoNotOptimize(program.mainWindow()->grab());
        if (!timed)
            settledPeak(store) = std::max(settledPeak(store), PeakMemory::residentMiB());
    }
    if (timed)
        timed->PauseTiming();
    program.gate().stopPolling();
    if (timed)
        timed->ResumeTiming();
    return true;
}

// The peak is read from one untimed start that begins from the memory the process holds: giving the
// freed memory back before each timed start made every one of them fault its heap in again, a cost the
// store alone, timed without it, never paid.
void coldStart(benchmark::State& state, bool settled)
{
    const auto store = Store(state.range(0));
    Surroundings around(folder().path());
    if (settled) {
        PeakMemory::reset();
        if (!startOnce(around, store, true, nullptr))
            state.SkipWithError("the main window did not open signed in");
    }
    for (auto _ : state) {
        if (!startOnce(around, store, settled, &state))
            state.SkipWithError("the main window did not open signed in");
    }
    if (settled)
        state.counters["peak_MiB"] = settledPeak(store);
}

void BM_ColdStart_Program(benchmark::State& state)
{
    coldStart(state, false);
}

void BM_ColdStart_Settled(benchmark::State& state)
{
    coldStart(state, true);
}

BENCHMARK(BM_ColdStart_StoreAlone)->Arg(today)->Arg(mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStart_Program)->Arg(today)->Arg(mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStart_Settled)->Arg(today)->Arg(mixed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeStore(today);
    makeStore(mixed);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Program / store alone, 10,000 goals and 5,000 undated tasks, cold start to the first "
        "shown main window",
        "BM_ColdStart_Program/0", "BM_ColdStart_StoreAlone/0", 1.5);
    reporter.printRatio(
        "Program / store alone, 100,000 mixed items, cold start to the first shown main window",
        "BM_ColdStart_Program/1", "BM_ColdStart_StoreAlone/1", 1.5);
    reporter.printRatio(
        "Program / store alone, 10,000 goals and 5,000 undated tasks, cold start to a settled "
        "window",
        "BM_ColdStart_Settled/0", "BM_ColdStart_StoreAlone/0", 1.5);
    reporter.printRatio("Program / store alone, 100,000 mixed items, cold start to a settled window",
        "BM_ColdStart_Settled/1", "BM_ColdStart_StoreAlone/1", 1.5);
    reporter.printTime(
        "Program, 100,000 mixed items, cold start to a settled window", "BM_ColdStart_Settled/1", 2'000);
    for (const Store store : { today, mixed })
        if (settledPeak(store) > 0)
            std::printf("Peak resident memory, %s, settled window: %.0f MiB%s\n",
                store == today ? "10,000 goals and 5,000 undated tasks" : "100,000 mixed items",
                settledPeak(store), store == mixed ? " (target: within 250 MiB)" : "");
    return 0;
}
