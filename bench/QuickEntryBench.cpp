// A sentence submitted in the entry panel until its item is stored, against
// the parser alone on the same sentence: the panel's routing and the main
// window's creation with its save are what the ratio shows. A third case
// times only the store's share: a goal with the sentence's title made and
// saved. The store holds
// a fixed number of goals and tasks (none, and a thousand); each made item goes
// again while the clock is stopped, so every sentence meets the same store
// and the figure does not depend on how many rounds the run chose. The run
// ends with the ratios.
#include "Support/NoSpecialDays.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/State/QuickEntryState.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QApplication>
#include <QSet>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

namespace {

const QString Sentence
    = QStringLiteral("Renew the passport next Friday at 10am for 45 minutes, high priority");

// The sentence makes a goal; tasks are the store's other common kind.
template <typename Model>
void removeAllBut(ModelContext& context, const QSet<QUuid>& kept)
{
    const auto objects = context.fetch<Model>();
    if (!objects)
        return;
    for (Model* object : *objects)
        if (!kept.contains(object->localId()))
            context.remove(object);
}

template <typename Model>
void seed(ModelContext& context, int64_t count, QSet<QUuid>& kept)
{
    for (int64_t i = 0; i < count; ++i) {
        const QUuid id = QUuid::createUuid();
        context.create<Model>(id, QStringLiteral("Item %1").arg(i), std::nullopt);
        kept.insert(id);
    }
}

// A store of `count` goals and tasks that every timed round meets as it was:
// what a round made goes again while the clock is stopped.
class SeededStore
{
public:
    explicit SeededStore(int64_t count)
    {
        seed<LocalGoal>(ui.context(), count / 2, m_kept);
        seed<LocalTask>(ui.context(), count / 2, m_kept);
        (void)ui.context().save();
    }

    void restore(benchmark::State& run)
    {
        run.PauseTiming();
        removeAllBut<LocalGoal>(ui.context(), m_kept);
        removeAllBut<LocalTask>(ui.context(), m_kept);
        (void)ui.context().save();
        // Between two sentences the program's event loop turns, as it does while the user types.
        QCoreApplication::processEvents();
        run.ResumeTiming();
    }

    UiEnvironment ui;

private:
    QSet<QUuid> m_kept;
};

void BM_QuickEntry_SentenceToStoredItem(benchmark::State& run)
{
    SeededStore store(run.range(0));
    NoSpecialDays days;
    MainWindowState window(store.ui.env(), days, {});
    int made = 0;
    QuickEntryState entry(
        [&](const ScheduleIntent& intent) { return window.handleNaturalLanguageIntent(intent); });
    QObject::connect(&entry, &QuickEntryState::finished, [&made] { ++made; });
    for (auto _ : run) {
        entry.setInputText(Sentence);
        entry.submit();
        store.restore(run);
    }
    run.counters["made"] = double(made);
}

// The least a sentence can cost beyond its parse: the item it makes, stored.
void BM_QuickEntry_StoreAlone(benchmark::State& run)
{
    SeededStore store(run.range(0));
    for (auto _ : run) {
        store.ui.context().insert(std::make_unique<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Renew the passport"), std::nullopt));
        (void)store.ui.context().save();
        store.restore(run);
    }
}

void BM_QuickEntry_ParserAlone(benchmark::State& run)
{
    const NaturalLanguageParser parser;
    for (auto _ : run)
        benchmark::DoNotOptimize(parser.parse(Sentence).kind());
}

BENCHMARK(BM_QuickEntry_SentenceToStoredItem)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);
BENCHMARK(BM_QuickEntry_StoreAlone)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_QuickEntry_ParserAlone)->Unit(benchmark::kMicrosecond)->Repetitions(3);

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
    reporter.printRatio(
        "A sentence in the entry panel until its item is stored, empty store / the parser alone",
        "BM_QuickEntry_SentenceToStoredItem/0/repeats:3", "BM_QuickEntry_ParserAlone", 2);
    reporter.printRatio("The same with 1,000 goals and tasks in the store / the parser alone",
        "BM_QuickEntry_SentenceToStoredItem/1000/repeats:3", "BM_QuickEntry_ParserAlone", 2);
    // A sentence is at least its parse and its item's save, so the aims above
    // can hold only where these do.
    reporter.printRatio("Storing a goal alone, empty store / the parser alone",
        "BM_QuickEntry_StoreAlone/0/repeats:3", "BM_QuickEntry_ParserAlone", 1);
    reporter.printRatio("Storing a goal alone with 1,000 goals and tasks in the store / the parser alone",
        "BM_QuickEntry_StoreAlone/1000/repeats:3", "BM_QuickEntry_ParserAlone", 1);
    benchmark::Shutdown();
    return 0;
}
