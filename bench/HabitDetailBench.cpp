// The habit screen's Log It on a habit with five years of daily logs, in a
// store of 100,000 logs over 1,000 habits, until the progress card shows the
// new streak, against the least that costs: inserting the same log and
// reading that habit's logs by their indexed habit column. And the sidebar's
// rows of 200 habits after one new log, each with what is left of its
// target, against reading the same logs and summing them per habit.
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/MainWindow/Sidebar/State/HabitCard.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

constexpr int HabitCount = 1'000;
constexpr int LogCount = 100'000;
constexpr int RowCount = 200;
constexpr int YearsOfLogs = 5;

UiEnvironment& environment()
{
    static UiEnvironment ui;
    return ui;
}

QList<LocalHabit*>& habits()
{
    static QList<LocalHabit*> made;
    return made;
}

const QUuid& user()
{
    static const QUuid id = QUuid::createUuid();
    return id;
}

// Habit 0 has a log on every day of five years; the rest of the logs are spread over the others.
void makeStore()
{
    ModelContext& context = environment().context();
    environment().signInOffline(user());
    const QDateTime now = Clock::now();
    for (int i = 0; i < HabitCount; ++i) {
        auto* habit = context.create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Habit %1").arg(i), std::nullopt, HabitType::positive);
        habit->setTargetValue(i % 5 + 1);
        habit->setTargetUnit(QStringLiteral("times"));
        habit->setTargetPer(i % 3 ? QStringLiteral("day") : QStringLiteral("week"));
        habits().append(habit);
    }
    const int longDays = 365 * YearsOfLogs;
    for (int day = 1; day <= longDays; ++day) {
        auto* log = context.create<LocalHabitLog>(
            QUuid::createUuid(), habits().first()->localId(), user(), now.addDays(-day));
        log->setCompleted(true);
    }
    for (int i = longDays; i < LogCount; ++i) {
        LocalHabit* habit = habits().at(1 + i % (HabitCount - 1));
        auto* log = context.create<LocalHabitLog>(
            QUuid::createUuid(), habit->localId(), user(), now.addDays(-(i / HabitCount) - 1));
        log->setCompleted(i % 4 != 0);
    }
    if (!context.save())
        qFatal("the benchmark's store does not save");
}

QList<LocalHabitLog*> logsOf(const LocalHabit& habit)
{
    return StoreRows::where<LocalHabitLog>(
        environment().context(), Predicate::equal(QStringLiteral("habitId"), habit.localId()));
}

void BM_LogIt_InsertAndRead(benchmark::State& state)
{
    ModelContext& context = environment().context();
    const LocalHabit& habit = *habits().first();
    for (auto _ : state) {
        auto* log = context.create<LocalHabitLog>(QUuid::createUuid(), habit.localId(), user(), Clock::now());
        log->setCompleted(true);
        if (!context.save())
            qFatal("the baseline does not save");
        benchmark::DoNotOptimize(logsOf(habit).size());
        state.PauseTiming();
        context.remove(log);
        (void)context.save();
        state.ResumeTiming();
    }
}

void BM_LogIt_Screen(benchmark::State& state)
{
    HabitDetail screen(environment().env(), habits().first()->localId());
    screen.resize(860, 1400);
    screen.show();
    auto* streak = screen.findChild<QLabel*>(QStringLiteral("currentStreak"));
    for (auto _ : state) {
        if (!screen.state().quickLog().logIt())
            qFatal("Log It wrote nothing");
        QCoreApplication::sendPostedEvents();
        // Outside an event loop the rows a rebuild let go are never deleted and
        // the queue grows with every round; delete them as the loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(streak->text());
    }
}

void BM_HabitRows_Plain(benchmark::State& state)
{
    const QDateTime now = Clock::now();
    for (auto _ : state) {
        qint64 total = 0;
        for (int i = 0; i < RowCount; ++i) {
            for (const LocalHabitLog* log : logsOf(*habits().at(i)))
                total += log->completed() && log->logDate() >= now.addDays(-7) ? log->value().value_or(1) : 0;
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_HabitRows_Cards(benchmark::State& state)
{
    const QDateTime now = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < RowCount; ++i) {
            const LocalHabit& habit = *habits().at(i);
            benchmark::DoNotOptimize(HabitCard::content(habit, logsOf(habit), now));
        }
    }
}

BENCHMARK(BM_LogIt_InsertAndRead)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_LogIt_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_HabitRows_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_HabitRows_Cards)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const PinnedClock clock(UiTest::now());
    benchmark::Initialize(&argc, argv);
    makeStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Habit screen's Log It / inserting the log and reading the habit's logs, "
                        "5 years of daily logs among 100,000",
        "BM_LogIt_Screen", "BM_LogIt_InsertAndRead", 3.0);
    reporter.printRatio("Habit rows of 200 habits / reading and summing their logs", "BM_HabitRows_Cards",
        "BM_HabitRows_Plain", 2.0);
    return 0;
}
