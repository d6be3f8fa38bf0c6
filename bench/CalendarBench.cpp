// The calendar's painted views against bare painting: a week of 500
// overlapping timed blocks laid out and painted by the time grid, and a month
// of 2,000 items laid out and painted by the month view, each next to one
// QPainter pass over the same rectangles and texts. The run ends with the ratios.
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

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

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

BENCHMARK(BM_Calendar_WeekOf500Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar_WeekBarePainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar_MonthOf2000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar_MonthBarePainter)->Unit(benchmark::kMillisecond);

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
    benchmark::Shutdown();
    return 0;
}
