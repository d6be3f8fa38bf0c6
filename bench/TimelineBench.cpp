// The timeline panel and the tray dropdown against bare work on the same
// data: a day of 200 blocks laid out and painted by the strip next to one
// QPainter pass over the same rectangles and texts; the seven days rebuilt
// over 1,000 goals and tasks each, 5,000 steps and 5,000 blocks next to
// reading those rows; and the item covering now among 100,000 blocks next to
// a bare scan of their dates. The run ends with the ratios.
#include "Veyrune/MenuBar/State/TimeBlockRow.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timeline/State/TimelineDays.h"
#include "Veyrune/Timeline/TimelineStrip.h"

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

QDateTime now()
{
    return LocalCalendar::at(QDate(2026, 3, 2), QTime(9, 30), berlin);
}

// Items of one day at random working hours, some overlapping.
QList<CalendarEventItem> dayOf(int count)
{
    std::mt19937 random(7);
    QList<CalendarEventItem> items;
    for (int i = 0; i < count; ++i) {
        const QDateTime start = LocalCalendar::at(
            QDate(2026, 3, 2), QTime(6 + int(random() % 14), int(random() % 4) * 15), berlin);
        items.append(CalendarEventItem::goal({ QUuid::createUuid(), QStringLiteral("Block %1").arg(i), start,
            start.addSecs(900 + int(random() % 4) * 900), QColor(0x2E, 0x7D, 0xD2), std::nullopt, {}, false,
            false, QUuid::createUuid() }));
    }
    return items;
}

void BM_Timeline_StripDayOf200Blocks(benchmark::State& run)
{
    TimelineStrip strip;
    strip.setLook({ 80.0, false, false });
    strip.resize(strip.sizeHint());
    const QList<CalendarEventItem> items = dayOf(200);
    // The selected day's waking hours, as the panel shows them.
    const QRect day(
        int(TimelineGeometry(QDate(2026, 3, 2), berlin).x(now().addSecs(-4 * 3600))), 0, 14 * 200, 80);
    QImage image(day.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : run) {
        strip.setItems(items);
        image.fill(Qt::white);
        strip.render(&image, QPoint(), QRegion(day));
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Timeline_StripBarePainter(benchmark::State& run)
{
    TimelineStrip strip;
    strip.setLook({ 80.0, false, false });
    const QList<CalendarEventItem> items = dayOf(200);
    strip.setItems(items);
    const QRect day(
        int(TimelineGeometry(QDate(2026, 3, 2), berlin).x(now().addSecs(-4 * 3600))), 0, 14 * 200, 80);
    QList<std::pair<QRectF, CalendarEventItem>> shapes;
    for (const CalendarEventItem& item : items)
        if (const auto rect = strip.itemRect(item.id()))
            shapes.append({ *rect, item });
    QImage image(day.size(), QImage::Format_ARGB32_Premultiplied);
    run.counters["shapes"] = double(shapes.size());
    for (auto _ : run) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-day.topLeft());
        for (const auto& [rect, item] : shapes) {
            painter.fillRect(rect, item.color());
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, item.displayTitle());
            if (const auto range = item.timeRangeText(false, berlin))
                painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, *range);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// 1,000 goals and 1,000 tasks over the week, 5,000 goal steps and 5,000 blocks.
struct Store
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<UserDefaults> defaults;

    Store()
    {
        container
            = std::move(ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")))).value();
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("settings.json")));
        defaults->set(QStringLiteral("profile.wakeTime"), QStringLiteral("07:00"));
        defaults->set(QStringLiteral("profile.bedTime"), QStringLiteral("23:00"));
        ModelContext& context = container->mainContext();
        std::mt19937 random(11);
        const auto when = [&] {
            return LocalCalendar::at(QDate(2026, 2, 27).addDays(int(random() % 7)),
                QTime(7 + int(random() % 12), int(random() % 4) * 15), berlin);
        };
        QList<QUuid> goals;
        for (int i = 0; i < 1000; ++i) {
            auto* goal = context.create<LocalGoal>(
                QUuid::createUuid(), QStringLiteral("Goal %1").arg(i), std::nullopt);
            goal->setStartDate(when());
            goals.append(goal->localId());
            auto* task = context.create<LocalTask>(
                QUuid::createUuid(), QStringLiteral("Task %1").arg(i), std::nullopt);
            task->setStartDate(when());
        }
        for (int i = 0; i < 5000; ++i) {
            auto* step = context.create<LocalStep>(
                QUuid::createUuid(), goals[i % 1000], QStringLiteral("Step %1").arg(i), i / 1000);
            step->setStartDate(when());
            const QDateTime start = when();
            context.create<LocalTimeBlock>(QUuid::createUuid(), goals[int(random() % 1000)],
                QStringLiteral("goal"), start, start.addSecs(1800), 1, 2, start, false);
        }
        (void)context.save();
    }
};

Store& store()
{
    static Store shared;
    return shared;
}

void BM_Timeline_SevenDayRebuild(benchmark::State& run)
{
    Store& data = store();
    const TimelineDays days(data.container->mainContext(), *data.defaults, berlin);
    qsizetype items = 0;
    for (auto _ : run) {
        items = days.build(now()).size();
        benchmark::DoNotOptimize(items);
    }
    run.counters["items"] = double(items);
}

// Reading a row: fetching it and the values the timeline looks at.
template <typename T, typename Read>
qsizetype readAll(ModelContext& context, Read read)
{
    qsizetype count = 0;
    const auto rows = context.fetch<T>();
    for (const T* row : rows.value())
        count += read(*row);
    return count;
}

qsizetype readItem(const auto& item)
{
    return item.title().size() + (item.startDate() ? 1 : 0) + (item.targetDate() ? 1 : 0)
        + (item.status() ? 1 : 0) + (item.categoryId() ? 1 : 0);
}

void BM_Timeline_ReadTheRows(benchmark::State& run)
{
    ModelContext& context = store().container->mainContext();
    for (auto _ : run) {
        qsizetype read = readAll<LocalGoal>(context, [](const auto& goal) {
            return readItem(goal);
        }) + readAll<LocalTask>(context, [](const auto& task) {
            return readItem(task);
        }) + readAll<LocalStep>(context, [](const LocalStep& step) {
            return step.title().size() + (step.completed() ? 1 : 0) + (step.startDate() ? 1 : 0)
                + (step.goalId().isNull() ? 0 : 1);
        }) + readAll<LocalTimeBlock>(context, [](const LocalTimeBlock& block) {
            return block.entityType().size() + (block.entityId().isNull() ? 0 : 1)
                + (block.startDate() < block.endDate() ? 1 : 0);
        });
        benchmark::DoNotOptimize(read);
    }
}

QList<TimeBlockRow> blockRows(int count)
{
    std::mt19937 random(3);
    QList<TimeBlockRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDateTime start = now().addSecs(qint64(int(random() % 2000000)) - 1000000);
        rows.append({ QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("goal"), start,
            start.addSecs(600), start.addSecs(-int(random() % 10000)) });
    }
    return rows;
}

void BM_MenuBar_CurrentItemAmong100000Blocks(benchmark::State& run)
{
    const QList<TimeBlockRow> rows = blockRows(100000);
    const QDateTime at = now();
    for (auto _ : run) {
        auto covering = coveringBlock(rows, at);
        benchmark::DoNotOptimize(covering);
    }
}

void BM_MenuBar_BareScanOfBlockDates(benchmark::State& run)
{
    const QList<TimeBlockRow> rows = blockRows(100000);
    const QDateTime at = now();
    for (auto _ : run) {
        qsizetype covering = 0;
        for (const TimeBlockRow& row : rows)
            covering += row.startDate <= at && at <= row.endDate ? 1 : 0;
        benchmark::DoNotOptimize(covering);
    }
}

BENCHMARK(BM_Timeline_StripDayOf200Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Timeline_StripBarePainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Timeline_SevenDayRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Timeline_ReadTheRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuBar_CurrentItemAmong100000Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuBar_BareScanOfBlockDates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TZ", "Europe/Berlin");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tzset();
    QApplication app(argc, argv);
    Log::discard();
    Clock::setNow(now());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Strip: a day of 200 blocks laid out and painted / bare painting",
        "BM_Timeline_StripDayOf200Blocks", "BM_Timeline_StripBarePainter", 2);
    reporter.printRatio(
        "Seven-day rebuild / reading the rows", "BM_Timeline_SevenDayRebuild", "BM_Timeline_ReadTheRows", 3);
    reporter.printRatio("Current item among 100,000 blocks / bare scan of their dates",
        "BM_MenuBar_CurrentItemAmong100000Blocks", "BM_MenuBar_BareScanOfBlockDates", 2);
    benchmark::Shutdown();
    return 0;
}
