// Auto-scheduling against reading its input: 200 tasks and goals placed into
// two weeks that hold 500 time blocks, next to one pass that reads those 500
// blocks from the store and sorts them by start. The run ends with the ratio.
#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/AutoScheduler.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int blockCount = 500;
constexpr int taskCount = 150;
constexpr int goalCount = 50;
constexpr qint64 daysAhead = 14;

const QTimeZone berlin("Europe/Berlin");
// Sunday evening before two working weeks.
const QDateTime searchStart = LocalCalendar::at(QDate(2026, 3, 1), QTime(20, 0), berlin);

// The store with the blocks, and the items to place, made once.
struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::vector<std::unique_ptr<LocalTask>> tasks;
    std::vector<std::unique_ptr<LocalGoal>> goals;
    QList<LocalTask*> taskList;
    QList<LocalGoal*> goalList;

    Fixture()
    {
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("bench.store")));
        if (!opened.ok())
            qFatal("cannot open the bench store: %s", qPrintable(opened.error().message));
        container = std::move(opened).value();
        std::mt19937 random(2026);
        const auto between
            = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        ModelContext& context = container->mainContext();
        for (int i = 0; i < blockCount; ++i) {
            const QDate day = QDate(2026, 3, 2).addDays(between(0, 13));
            const QDateTime start = LocalCalendar::at(day, QTime(between(7, 21), between(0, 3) * 15), berlin);
            context.create<LocalTimeBlock>(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("task"),
                start, start.addSecs(60 * between(15, 90)), 1, 1, start, false);
        }
        if (!context.save().ok())
            qFatal("cannot save the bench blocks");

        static const QList<std::optional<QString>> timesOfDay { std::nullopt, std::nullopt,
            QStringLiteral("morning"), QStringLiteral("afternoon"), QStringLiteral("evening") };
        const auto fill = [&](auto& item) {
            item.setPriority(between(0, 5) == 0 ? std::nullopt : std::optional<qint64>(between(1, 5)));
            item.setTargetDurationValue(between(2, 8) * 15);
            item.setTargetDurationUnit(QStringLiteral("minutes"));
            item.setTimeOfDayType(timesOfDay[between(0, int(timesOfDay.size()) - 1)]);
        };
        for (int i = 0; i < taskCount; ++i) {
            tasks.push_back(std::make_unique<LocalTask>(
                QUuid::createUuid(), QStringLiteral("task %1").arg(i), std::nullopt));
            fill(*tasks.back());
            taskList.append(tasks.back().get());
        }
        for (int i = 0; i < goalCount; ++i) {
            goals.push_back(std::make_unique<LocalGoal>(
                QUuid::createUuid(), QStringLiteral("goal %1").arg(i), std::nullopt));
            fill(*goals.back());
            goalList.append(goals.back().get());
        }
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

QList<LocalTimeBlock*> sortedBlocks()
{
    auto blocks = fixture().container->mainContext().fetch<LocalTimeBlock>();
    if (!blocks)
        qFatal("cannot read the bench blocks");
    std::sort(blocks->begin(), blocks->end(),
        [](const LocalTimeBlock* a, const LocalTimeBlock* b) { return a->startDate() < b->startDate(); });
    return *blocks;
}

void BM_ReadAndSortBlocks(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sortedBlocks().size());
}

void BM_ScheduleTwoWeeks(benchmark::State& state)
{
    Fixture& data = fixture();
    Log::setSink([](const QString&) {});
    Clock::setNow(searchStart);
    const AutoScheduler scheduler({}, berlin);
    qsizetype placed = 0;
    for (auto _ : state) {
        QList<CalendarEventItem> existing;
        for (const LocalTimeBlock* block : sortedBlocks()) {
            existing.append(CalendarEventItem::event({ .id = block->localId(),
                .title = {},
                .startDate = block->startDate(),
                .endDate = block->endDate(),
                .color = {},
                .categoryId = std::nullopt,
                .tagIds = {},
                .isRecurring = false,
                .isAutoScheduled = false,
                .original = block->entityId() }));
        }
        placed = scheduler.schedule(data.taskList, data.goalList, existing, searchStart, daysAhead).size();
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = double(placed);
    Clock::reset();
    Log::setSink({});
}

BENCHMARK(BM_ReadAndSortBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleTwoWeeks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Scheduling 200 items / reading and sorting 500 blocks", "BM_ScheduleTwoWeeks",
        "BM_ReadAndSortBlocks", 10);
    benchmark::Shutdown();
    return 0;
}
