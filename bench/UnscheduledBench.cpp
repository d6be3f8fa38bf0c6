// Auto-Schedule All against the store's own limit: 200 unscheduled tasks in a
// store that holds 5,000 dated items over the year. The measured run is the
// panel's whole action (the listed items, the week's records read from the
// store and the calendar's busy list built from them, the placement, the
// writes, the undo record and one save, committed before it returns); the
// baseline hands the same items and the same busy list, made beforehand,
// straight to AutoScheduler::schedule and writes the rows the run leaves with
// a plain SQLite insert-or-update and commit in the same store. A third case
// times the program's save of those rows alone, and two more the panel's first
// look: its list read from the store, and the same list from every record of
// the store as the panel once read it. The run ends with the ratios.
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/AutoScheduler.h"
#include "Veyrune/Unscheduled/State/AutoScheduleRun.h"
#include "Veyrune/Unscheduled/State/UnscheduledCollection.h"

#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include "RatioReporter.h"
#include "RawRowWrite.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

const QTimeZone berlin("Europe/Berlin");

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<UserDefaults> defaults;
    QDateTime now = LocalCalendar::at(QDate(2026, 3, 2), QTime(7, 0), berlin);

    Fixture()
    {
        Clock::setNow(now);
        container
            = std::move(ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")))).value();
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("settings.json")));
        defaults->set(QStringLiteral("profile.wakeTime"), QStringLiteral("07:00"));
        defaults->set(QStringLiteral("profile.bedTime"), QStringLiteral("23:00"));
        ModelContext& context = container->mainContext();
        std::mt19937 random(11);
        for (int i = 0; i < 5000; ++i) {
            auto* task = context.create<LocalTask>(
                QUuid::createUuid(), QStringLiteral("Dated %1").arg(i), std::nullopt);
            const QDateTime start = LocalCalendar::at(QDate(2026, 1, 1).addDays(int(random() % 365)),
                QTime(8 + int(random() % 10), int(random() % 4) * 15), berlin);
            task->setStartDate(start);
            task->setTargetDate(start.addSecs(1800));
        }
        for (int i = 0; i < 200; ++i) {
            auto* task = context.create<LocalTask>(
                QUuid::createUuid(), QStringLiteral("Open %1").arg(i), std::nullopt);
            task->setTargetDurationValue(15);
            task->setTargetDurationUnit(QStringLiteral("minutes"));
            task->setPriority(1 + int(random() % 10));
        }
        (void)context.save();
    }

    ModelContext& context() { return container->mainContext(); }
    QString storePath() const { return dir.filePath(QStringLiteral("app.store")); }
};

// The rows Auto-Schedule All leaves, as values apart from the store: one run, kept, then undone.
std::vector<std::unique_ptr<LocalTask>> placedRows(Fixture& fixture, const CalendarSources& sources)
{
    const StoreWrite writer(fixture.context(), QStringLiteral("[Bench]"), AfterSave::NextSync);
    const QList<AutoScheduleRun::Change> placements
        = AutoScheduleRun::run(writer, sources, *fixture.defaults, fixture.now).changes;
    QHash<QUuid, LocalTask*> tasks;
    for (LocalTask* task : sources.tasks)
        tasks.insert(task->localId(), task);
    std::vector<std::unique_ptr<LocalTask>> rows;
    for (const AutoScheduleRun::Change& placement : placements) {
        const LocalTask* placed = tasks.value(placement.id);
        auto row = std::make_unique<LocalTask>(placed->localId(), placed->title(), placed->desc());
        RawRowWrite::copyValues(*placed, *row);
        rows.push_back(std::move(row));
    }
    AutoScheduleRun::undo(writer, placements);
    return rows;
}

void BM_Unscheduled_AutoScheduleAll(benchmark::State& run)
{
    Fixture fixture;
    const StoreWrite writer(fixture.context(), QStringLiteral("[Bench]"), AfterSave::NextSync);
    qsizetype placed = 0;
    // The panel's records, as its last refresh read them.
    const CalendarSources sources = UnscheduledCollection::listedSources(fixture.context());
    for (auto _ : run) {
        const AutoScheduleRun::Outcome outcome
            = AutoScheduleRun::run(writer, sources, *fixture.defaults, fixture.now);
        placed = outcome.changes.size();
        run.PauseTiming();
        AutoScheduleRun::undo(writer, outcome.changes);
        run.ResumeTiming();
    }
    run.counters["placed"] = double(placed);
}

// The least Auto-Schedule All can cost beyond the scheduler: what the run
// writes, without finding what to write.
void BM_Unscheduled_SaveAlone(benchmark::State& run)
{
    Fixture fixture;
    const StoreWrite writer(fixture.context(), QStringLiteral("[Bench]"), AfterSave::NextSync);
    const CalendarSources sources = UnscheduledCollection::listedSources(fixture.context());
    const QList<AutoScheduleRun::Change> placements
        = AutoScheduleRun::run(writer, sources, *fixture.defaults, fixture.now).changes;
    AutoScheduleRun::undo(writer, placements);
    QHash<QUuid, LocalTask*> tasks;
    for (LocalTask* task : sources.tasks)
        tasks.insert(task->localId(), task);
    for (auto _ : run) {
        for (const AutoScheduleRun::Change& placement : placements) {
            LocalTask* task = tasks.value(placement.id);
            task->setStartDate(placement.writtenStartDate);
            task->setTargetDate(placement.writtenTargetDate);
            task->setIsAutoScheduled(true);
            task->setUpdatedAt(Clock::now());
            task->setPending(true);
        }
        benchmark::DoNotOptimize(fixture.context().save().ok());
        run.PauseTiming();
        AutoScheduleRun::undo(writer, placements);
        run.ResumeTiming();
    }
    run.counters["written"] = double(placements.size());
}

// The least Auto-Schedule All can cost: the scheduler on the same items and
// busy list, and the rows it leaves written and committed by plain SQLite.
void BM_Unscheduled_SchedulerAndRawWrite(benchmark::State& run)
{
    Fixture fixture;
    const CalendarSources sources = CalendarSources::fetch(fixture.context());
    const std::vector<std::unique_ptr<LocalTask>> placed = placedRows(fixture, sources);
    QList<const PersistentModel*> rows;
    for (const auto& row : placed)
        rows.append(row.get());
    QList<LocalTask*> open;
    const UnscheduledCollection::BlockedRecords blocked(sources.timeBlocks);
    for (LocalTask* task : sources.tasks)
        if (UnscheduledCollection::isUnscheduled(*task, blocked))
            open.append(task);
    const QList<CalendarEventItem> busy
        = AutoScheduleRun::busyItems(sources, *fixture.defaults, fixture.context(), fixture.now);
    const AutoScheduler scheduler(AutoSchedulingPreferences::fromSettings(*fixture.defaults));
    RawRowWrite raw(fixture.storePath());
    for (auto _ : run) {
        const QList<ScheduledResult> results = scheduler.schedule(open, {}, busy, fixture.now, 7);
        benchmark::DoNotOptimize(results.size());
        raw.write(rows);
    }
    run.counters["written"] = double(rows.size());
}

// The panel's first look: its records read from a store opened afresh (so
// nothing is held from an earlier read) and the list built from them; "whole"
// reads every record of the store, as the panel once did.
enum class Read { listed, whole };

template <Read How>
void BM_Unscheduled_List(benchmark::State& run)
{
    Fixture fixture;
    qsizetype listed = 0;
    for (auto _ : run) {
        run.PauseTiming();
        std::unique_ptr<ModelContainer> opened
            = std::move(ModelContainer::open(appSchema(), fixture.storePath())).value();
        run.ResumeTiming();
        ModelContext& context = opened->mainContext();
        const CalendarSources sources = How == Read::listed ? UnscheduledCollection::listedSources(context)
                                                            : CalendarSources::fetch(context);
        listed = UnscheduledCollection::unscheduledItems(sources, UnscheduledSort::type).size();
        run.PauseTiming();
        opened.reset();
        run.ResumeTiming();
    }
    run.counters["listed"] = double(listed);
}

// The run and its baseline each commit to disk, whose time swings with whatever else
// writes on the machine: their ratio is a median over nine rounds each.
constexpr int CommitRounds = 9;
BENCHMARK(BM_Unscheduled_AutoScheduleAll)->Unit(benchmark::kMillisecond)->Repetitions(CommitRounds);
BENCHMARK(BM_Unscheduled_SaveAlone)->Unit(benchmark::kMillisecond)->Repetitions(CommitRounds);
BENCHMARK(BM_Unscheduled_SchedulerAndRawWrite)->Unit(benchmark::kMillisecond)->Repetitions(CommitRounds);
BENCHMARK(BM_Unscheduled_List<Read::listed>)
    ->Name("BM_Unscheduled_ListRead")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);
BENCHMARK(BM_Unscheduled_List<Read::whole>)
    ->Name("BM_Unscheduled_WholeStoreRead")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TZ", "Europe/Berlin");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tzset();
    QGuiApplication app(argc, argv);
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Auto-Schedule All of 200 items in a store of 5,000 / the scheduler and a raw SQLite "
                        "write and commit of its rows",
        "BM_Unscheduled_AutoScheduleAll", "BM_Unscheduled_SchedulerAndRawWrite", 1.5);
    // The run is the scheduler plus the program's save, so the aim above can
    // hold only where the save comes near the raw write.
    reporter.printRatio(
        "Writing and saving its placements through the store / the scheduler and the raw write",
        "BM_Unscheduled_SaveAlone", "BM_Unscheduled_SchedulerAndRawWrite", 1.5);
    reporter.printRatio("The panel's list read from the store / the same list from every record of the store",
        "BM_Unscheduled_ListRead", "BM_Unscheduled_WholeStoreRead", 0.5);
    benchmark::Shutdown();
    return 0;
}
