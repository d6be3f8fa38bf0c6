// The calendar's painted views against bare painting: a week of 500
// overlapping timed blocks laid out and painted by the time grid, and a month
// of 2,000 items laid out and painted by the month view, each next to one
// QPainter pass over the same rectangles and texts. The run ends with the ratios.
//
// Then the calendar over a store of a person's years (bench/MixedStore: goals,
// tasks and events as 5:3:2, done ones, categories, tags, notes), of
// VEYRUNE_BENCH_ITEMS items (100,000 unless set; kept in VEYRUNE_BENCH_STORE_DIR
// when set, so that a large one is filled once), each step timed on a store
// opened afresh with the resident peak it reaches: the calendar opened on its
// month, its week, its year as it was built before (every item of the year
// made, as objects) and as it is counted now, and a save (Quick Create's) while
// the year shows, with what follows it, before (the year built again, the
// hidden unscheduled panel's list read again) and now.
#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/MonthView.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Unscheduled/State/UnscheduledCollection.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "MixedStore.h"
#include "PeakMemory.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

const QTimeZone berlin("Europe/Berlin");

// A store of tasks spread over the days from 2 March 2026 at random working hours, with a screen state over
// it.
struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CalendarScreenState> state;

    Fixture(int count, int days, CalendarViewMode mode)
    {
        Clock::setNow(LocalCalendar::at(QDate(2026, 3, 2), QTime(9, 30), berlin));
        container
            = std::move(ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")))).value();
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("settings.json")));
        ModelContext& context = container->mainContext();
        std::mt19937 random(7);
        for (int i = 0; i < count; ++i) {
            auto* task = context.create<LocalTask>(
                QUuid::createUuid(), QStringLiteral("Task %1").arg(i), std::nullopt);
            const QDateTime start = LocalCalendar::at(QDate(2026, 3, 2).addDays(int(random() % days)),
                QTime(7 + int(random() % 12), int(random() % 4) * 15), berlin);
            task->setStartDate(start);
            task->setTargetDate(start.addSecs(1800 + int(random() % 6) * 900));
        }
        (void)context.save();
        state = std::make_unique<CalendarScreenState>(context, *defaults);
        state->setCalendar(Qt::Monday, berlin);
        state->setSelectedDate(Clock::now());
        state->setViewMode(mode);
        state->rebuild();
    }
};

QImage canvas(const QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The bare painting of rectangles with a title in each.
template <typename Rects>
void paintBare(QImage& image, const Rects& rects)
{
    QPainter painter(&image);
    for (const auto& shape : rects) {
        painter.fillRect(shape.rect, shape.item.color());
        painter.drawText(shape.rect, Qt::AlignLeft | Qt::AlignTop, shape.item.displayTitle());
    }
}

void BM_Calendar_WeekOf500Blocks(benchmark::State& run)
{
    Fixture fixture(500, 7, CalendarViewMode::week);
    TimeGridView grid(*fixture.state);
    grid.resize(1200, int(24 * grid.hourHeight()));
    QImage image = canvas(grid);
    for (auto _ : run) {
        Q_EMIT fixture.state->itemsChanged();
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    run.counters["blocks"] = double(grid.blocks().size());
}

void BM_Calendar_WeekBarePainter(benchmark::State& run)
{
    Fixture fixture(500, 7, CalendarViewMode::week);
    TimeGridView grid(*fixture.state);
    grid.resize(1200, int(24 * grid.hourHeight()));
    QImage image = canvas(grid);
    for (auto _ : run) {
        paintBare(image, grid.blocks());
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Calendar_MonthOf2000Items(benchmark::State& run)
{
    Fixture fixture(2000, 31, CalendarViewMode::month);
    MonthView month(*fixture.state);
    month.resize(1200, month.heightForWidth(1200));
    QImage image = canvas(month);
    for (auto _ : run) {
        Q_EMIT fixture.state->itemsChanged();
        month.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    run.counters["chips"] = double(month.chips().size());
}

void BM_Calendar_MonthBarePainter(benchmark::State& run)
{
    Fixture fixture(2000, 31, CalendarViewMode::month);
    MonthView month(*fixture.state);
    month.resize(1200, month.heightForWidth(1200));
    QImage image = canvas(month);
    for (auto _ : run) {
        paintBare(image, month.chips());
        benchmark::DoNotOptimize(image.constBits());
    }
}

int personItems()
{
    bool ok = false;
    const int items = qEnvironmentVariableIntValue("VEYRUNE_BENCH_ITEMS", &ok);
    return ok && items > 0 ? items : 100'000;
}

QString personStore()
{
    static QTemporaryDir made;
    static const QString path = [] {
        const QString folder = qEnvironmentVariable("VEYRUNE_BENCH_STORE_DIR", made.path());
        const int items = personItems();
        const QString file = QStringLiteral("%1/person-%2.store").arg(folder).arg(items);
        if (QFileInfo::exists(file))
            return file;
        // In parts, each saved by a store opened for it, so that filling never holds them all.
        constexpr int PartItems = 100'000;
        for (int first = 0; first < items; first += PartItems) {
            const int part = std::min(PartItems, items - first);
            auto opened = SharedStore::open(file);
            if (!opened)
                qFatal("%s", qPrintable(opened.error().message));
            MixedStore::fillItems((*opened)->mainContext(), part / 2, part * 3 / 10, part / 5, first);
            if (!(*opened)->mainContext().save())
                qFatal("the benchmark's store does not save");
        }
        return file;
    }();
    return path;
}

// The person's store opened afresh, with a calendar over it in `mode`, built.
struct Person
{
    std::unique_ptr<ModelContainer> container;
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CalendarScreenState> state;

    explicit Person(std::optional<CalendarViewMode> mode)
    {
        container = std::move(ModelContainer::open(appSchema(), personStore())).value();
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("settings.json")));
        if (!mode)
            return;
        state = std::make_unique<CalendarScreenState>(container->mainContext(), *defaults);
        state->setViewMode(*mode);
        state->rebuild();
    }
};

// One step on a store opened afresh (not timed), with the resident peak it reaches.
template <typename Step>
void personStep(benchmark::State& run, std::optional<CalendarViewMode> opened, Step step)
{
    double peak = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto person = std::make_unique<Person>(opened);
        PeakMemory::reset();
        run.ResumeTiming();
        step(*person);
        run.PauseTiming();
        peak = std::max(peak, PeakMemory::residentMiB());
        person.reset();
        run.ResumeTiming();
    }
    run.counters["items"] = personItems();
    run.counters["MiB"] = peak;
}

// The year as the calendar built it before: every item of it made, from its records as objects.
void buildYear(Person& person)
{
    const VisibleRange year
        = visibleRange(CalendarViewMode::year, Clock::now(), Qt::Monday, QTimeZone::systemTimeZone());
    ModelContext& context = person.container->mainContext();
    const CalendarSources sources = CalendarSources::fetch(context, year);
    benchmark::DoNotOptimize(CalendarItemBuilder(sources, CalendarColors::read(sources.categories, context),
        CalendarSettings(), QTimeZone::systemTimeZone())
                                 .build(year, CalendarFilterSelection::everything()));
}

void quickCreate(Person& person)
{
    ModelContext& context = person.container->mainContext();
    context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Call the bank"), std::nullopt)
        ->setStartDate(Clock::now().addDays(1));
    (void)context.save();
}

void BM_Person_OpenCalendar(benchmark::State& run)
{
    personStep(run, std::nullopt, [](Person& person) {
        CalendarScreenState state(person.container->mainContext(), *person.defaults);
        state.rebuild();
        benchmark::DoNotOptimize(state.items().size());
    });
}

void BM_Person_Week(benchmark::State& run)
{
    personStep(run, CalendarViewMode::month, [](Person& person) {
        person.state->setViewMode(CalendarViewMode::week);
        person.state->rebuild();
    });
}

void BM_Person_YearBuiltBefore(benchmark::State& run)
{
    personStep(run, CalendarViewMode::month, buildYear);
}

void BM_Person_YearCounted(benchmark::State& run)
{
    personStep(run, CalendarViewMode::month, [](Person& person) {
        person.state->setViewMode(CalendarViewMode::year);
        person.state->rebuild();
    });
}

void BM_Person_SaveInYearBefore(benchmark::State& run)
{
    personStep(run, CalendarViewMode::year, [](Person& person) {
        quickCreate(person);
        buildYear(person);
        ModelContext& context = person.container->mainContext();
        benchmark::DoNotOptimize(UnscheduledCollection::unscheduledItems(
            UnscheduledCollection::listedSources(context), UnscheduledSort::type));
    });
}

void BM_Person_SaveInYear(benchmark::State& run)
{
    personStep(run, CalendarViewMode::year, [](Person& person) {
        quickCreate(person);
        person.state->rebuild();
    });
}

BENCHMARK(BM_Calendar_WeekOf500Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar_WeekBarePainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar_MonthOf2000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar_MonthBarePainter)->Unit(benchmark::kMillisecond);
// A person's step is a few hundred milliseconds at most on a large store: three rounds each.
BENCHMARK(BM_Person_OpenCalendar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Person_Week)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Person_YearBuiltBefore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Person_YearCounted)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Person_SaveInYearBefore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Person_SaveInYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TZ", "Europe/Berlin");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tzset();
    QApplication app(argc, argv);
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Week of 500 blocks laid out and painted / bare painting",
        "BM_Calendar_WeekOf500Blocks", "BM_Calendar_WeekBarePainter", 2);
    reporter.printRatio("Month of 2,000 items laid out and painted / bare painting",
        "BM_Calendar_MonthOf2000Items", "BM_Calendar_MonthBarePainter", 2);
    reporter.printRatio("A person's year counted / built item by item as before", "BM_Person_YearCounted",
        "BM_Person_YearBuiltBefore", 0.1);
    reporter.printRatio("A save while the year shows, and what follows it / as before",
        "BM_Person_SaveInYear", "BM_Person_SaveInYearBefore", 0.1);
    benchmark::Shutdown();
    return 0;
}
