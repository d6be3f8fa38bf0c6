// The calendar and the timeline panel over a store with years of items: the
// shell benchmarks' mixed store of 100,000 (goals, tasks and events a year
// around today, habits with logs), every third goal, task and event with two
// tags. The calendar's week, month and year are
// each read as the screen reads them, its range only, and built into items,
// next to the same build from every live record of the store; the timeline
// builds its seven days. Each case opens the store afresh, so that no read
// finds the rows of the one before it in memory (the opening is not timed).
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/Predicate.h"
#include "Veyrune/Timeline/State/TimelineDays.h"

#include "MixedStore.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

namespace {

// A month holds six times a week's items, and building them is most of its time.
constexpr double WeekAim = 0.2;
constexpr double MonthAim = 0.5;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Two of twelve tags on every third record of a kind, so that the calendar's tags are read
// from links of years of items, as a tagging user's store holds them.
template <typename Record, typename Link>
void tagSome(ModelContext& context)
{
    static const QList<QUuid> tags = [] {
        QList<QUuid> made;
        for (int i = 0; i < 12; ++i)
            made.append(QUuid::createUuid());
        return made;
    }();
    const QUuid user = QUuid::createUuid();
    QList<QUuid> ids;
    if (!context.reader().readValues(Record::entityDescription(), Predicate::all(),
            { QStringLiteral("localId") },
            [&ids](const QVariantList& row) { ids.append(row.front().toUuid()); }))
        qFatal("the benchmark's store does not read");
    for (qsizetype i = 0; i < ids.size(); i += 3)
        for (const QUuid& tag : { tags[i % 12], tags[(i + 5) % 12] }) {
            if constexpr (std::is_same_v<Link, LocalEventTag>)
                context.create<Link>(ids[i], tag, user, std::nullopt);
            else
                context.create<Link>(ids[i], tag, std::nullopt);
        }
}

QString storePath()
{
    static const QString path = [] {
        const QString made = folder().filePath(QStringLiteral("mixed.store"));
        auto opened = SharedStore::open(made);
        if (!opened)
            qFatal("%s", qPrintable(opened.error().message));
        MixedStore::fill((*opened)->mainContext());
        tagSome<LocalGoal, LocalGoalTag>((*opened)->mainContext());
        tagSome<LocalTask, LocalTaskTag>((*opened)->mainContext());
        tagSome<LocalEvent, LocalEventTag>((*opened)->mainContext());
        if (!(*opened)->mainContext().save())
            qFatal("the benchmark's store does not save");
        return made;
    }();
    return path;
}

std::unique_ptr<ModelContainer> opened()
{
    auto container = ModelContainer::open(appSchema(), storePath());
    if (!container)
        qFatal("%s", qPrintable(container.error().message));
    return std::move(container).value();
}

enum class Read { range, whole };

template <CalendarViewMode Mode, Read How>
void BM_Calendar(benchmark::State& run)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const VisibleRange range = visibleRange(Mode, Clock::now(), Qt::Monday, zone);
    qsizetype items = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto container = opened();
        ModelContext& context = container->mainContext();
        run.ResumeTiming();
        const CalendarSources sources
            = How == Read::range ? CalendarSources::fetch(context, range) : CalendarSources::fetch(context);
        const CalendarItemBuilder builder(
            sources, CalendarColors::read(sources.categories, context), CalendarSettings(), zone);
        items = builder.build(range, CalendarFilterSelection::everything()).size();
        run.PauseTiming();
        container.reset();
        run.ResumeTiming();
    }
    run.counters["items"] = double(items);
}

void BM_Timeline_SevenDays(benchmark::State& run)
{
    UserDefaults defaults(folder().filePath(QStringLiteral("settings.json")));
    qsizetype items = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto container = opened();
        run.ResumeTiming();
        items = TimelineDays(container->mainContext(), defaults).build(Clock::now()).size();
        run.PauseTiming();
        container.reset();
        run.ResumeTiming();
    }
    run.counters["items"] = double(items);
}

BENCHMARK(BM_Calendar<CalendarViewMode::week, Read::range>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar<CalendarViewMode::week, Read::whole>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar<CalendarViewMode::month, Read::range>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar<CalendarViewMode::month, Read::whole>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar<CalendarViewMode::year, Read::range>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar<CalendarViewMode::year, Read::whole>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Timeline_SevenDays)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Calendar week of 100,000 items, its range read / the whole store read",
        "BM_Calendar<CalendarViewMode::week, Read::range>",
        "BM_Calendar<CalendarViewMode::week, Read::whole>", WeekAim);
    reporter.printRatio("Calendar month of 100,000 items, its range read / the whole store read",
        "BM_Calendar<CalendarViewMode::month, Read::range>",
        "BM_Calendar<CalendarViewMode::month, Read::whole>", MonthAim);
    benchmark::Shutdown();
    return 0;
}
