// The sidebar's list after one edit in a store of 10,000 goals and 10,000
// tasks (the "All" view, which lists both): the lists computed again from
// their live queries, sorted and the differences applied to the list model,
// against fetching those same rows from the store in the same run. Rows the
// edit did not touch must not be rebuilt: a whole reset fails the case.
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarLists.h"
#include "Veyrune/MainWindow/State/MainWindowQueries.h"
#include "Veyrune/MainWindow/State/MainWindowSettings.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <limits>

namespace {

constexpr int ItemsPerKind = 10'000;

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    std::unique_ptr<MainWindowSettings> settings;
    std::unique_ptr<MainWindowQueries> queries;
    std::unique_ptr<SidebarLists> lists;
    std::unique_ptr<SidebarListModel> model;
    QList<LocalGoal*> goals;
    QDateTime clock = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    int inserted = 0;
    int removed = 0;
    int resets = 0;

    Fixture()
    {
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("bench.store")));
        if (!opened)
            qFatal("cannot open bench store: %s", qPrintable(opened.error().message));
        container = std::move(opened).value();
        ModelContext& context = container->mainContext();
        for (int i = 0; i < ItemsPerKind; ++i) {
            auto* goal = context.create<LocalGoal>(
                QUuid::createUuid(), QStringLiteral("Goal %1").arg(i), std::nullopt);
            goal->setManualRank(i % 50 == 0 ? std::nullopt : std::optional<qint64>(i));
            goal->setPriority(i % 10);
            goal->setUpdatedAt(clock.addSecs(-i));
            goals.append(goal);
            auto* task = context.create<LocalTask>(
                QUuid::createUuid(), QStringLiteral("Task %1").arg(i), std::nullopt);
            task->setManualRank(i);
            task->setTargetDate(clock.addDays(i % 30));
            task->setUpdatedAt(clock.addSecs(-i - 1));
        }
        if (!context.save())
            qFatal("bench save failed");
        settings = std::make_unique<MainWindowSettings>(defaults);
        queries = std::make_unique<MainWindowQueries>(context);
        // The "All" view in the manual order, nothing filtered or hidden, nobody signed in.
        lists = std::make_unique<SidebarLists>(
            *queries, *settings, [] { return SidebarInputs {}; }, [] { return std::optional<QUuid>(); });
        // Held whole, as a list shorter than the windowed ones or in an order the store does not
        // give is: what is timed is the edit's difference applied to held rows (a list read a
        // window at a time is read again whole at every change, as the scroll benchmark times).
        lists->setWindowedFrom(std::numeric_limits<qsizetype>::max());
        model = std::make_unique<SidebarListModel>(*lists, [](ItemKind) { return std::optional<QUuid>(); });
        QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, [this] { ++inserted; });
        QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved, [this] { ++removed; });
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, [this] { ++resets; });
        model->refresh();
        resets = 0;
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_Sidebar_RecomputeAfterOneEdit(benchmark::State& state)
{
    Fixture& f = fixture();
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // One goal renamed and moved in the manual order.
        LocalGoal* goal = f.goals.at(1 + (edit * 7919) % (ItemsPerKind - 1));
        goal->setTitle(QStringLiteral("Edited %1").arg(edit));
        goal->setManualRank(ItemsPerKind + edit);
        f.clock = f.clock.addSecs(1);
        goal->setUpdatedAt(f.clock);
        ++edit;
        if (!f.container->mainContext().save())
            qFatal("bench edit failed");
        state.ResumeTiming();
        f.model->refresh();
        benchmark::DoNotOptimize(f.model->rowCount());
    }
    if (f.resets > 0)
        state.SkipWithError("an edit reset the whole list");
    state.counters["rows inserted per edit"] = double(f.inserted) / double(edit);
    state.counters["rows removed per edit"] = double(f.removed) / double(edit);
}

// What the live queries read: every goal and task not deleted, newest change first.
void BM_Sidebar_FetchRows(benchmark::State& state)
{
    Fixture& f = fixture();
    ModelContext& context = f.container->mainContext();
    for (auto _ : state) {
        FetchDescriptor<LocalGoal> goals;
        goals.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
        goals.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
        FetchDescriptor<LocalTask> tasks;
        tasks.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
        tasks.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
        benchmark::DoNotOptimize(context.fetch(goals).value().size());
        benchmark::DoNotOptimize(context.fetch(tasks).value().size());
    }
}

BENCHMARK(BM_Sidebar_RecomputeAfterOneEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sidebar_FetchRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Sidebar list after one edit / fetching its rows", "BM_Sidebar_RecomputeAfterOneEdit",
        "BM_Sidebar_FetchRows", 2);
    benchmark::Shutdown();
    return 0;
}
