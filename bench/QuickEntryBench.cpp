// A sentence submitted in the entry panel until its item is stored (and
// committed, before the panel hears back), against the store's own limit:
// the parser alone on the same sentence plus the row the sentence stores,
// written by a plain SQLite insert-or-update and commit in the same store, so
// the ratio shows the panel's routing and the main window's creation and not
// SQLite's commit. A third case times the program's own store of a goal with
// the sentence's title. The store holds a fixed number of goals and tasks
// (none, and a thousand); each made item goes again while the clock is
// stopped, so every sentence meets the same store and the figure does not
// depend on how many rounds the run chose. The run ends with the ratios.
#include "Support/NoSpecialDays.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickEntry/State/QuickEntryState.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QApplication>
#include <QSet>

#include "RatioReporter.h"
#include "RawRowWrite.h"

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
        [&](const ScheduleIntent& intent) { return window.creation().createFromIntent(intent); });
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

// The goal the sentence stores, as values apart from the store: one sentence, kept, then taken back.
std::unique_ptr<LocalGoal> storedRow(SeededStore& store, MainWindowState& window)
{
    QuickEntryState entry(
        [&](const ScheduleIntent& intent) { return window.creation().createFromIntent(intent); });
    entry.setInputText(Sentence);
    entry.submit();
    std::unique_ptr<LocalGoal> row;
    const auto goals = store.ui.context().fetch<LocalGoal>();
    for (const LocalGoal* goal : goals.value())
        if (goal->title() != u"Item" && !goal->title().startsWith(u"Item ")) {
            row = std::make_unique<LocalGoal>(goal->localId(), goal->title(), goal->desc());
            RawRowWrite::copyValues(*goal, *row);
        }
    if (!row)
        qFatal("the sentence stored no goal");
    return row;
}

// The least a sentence can cost: its parse, and the row it stores written and
// committed by plain SQLite (inserted, as the program does; the row goes again
// while the clock is stopped).
void BM_QuickEntry_ParserAndRawWrite(benchmark::State& run)
{
    SeededStore store(run.range(0));
    NoSpecialDays days;
    MainWindowState window(store.ui.env(), days, {});
    const std::unique_ptr<LocalGoal> row = storedRow(store, window);
    const NaturalLanguageParser parser;
    RawRowWrite raw(store.ui.container().path());
    for (auto _ : run) {
        benchmark::DoNotOptimize(parser.parse(Sentence).kind());
        raw.write({ row.get() });
        store.restore(run);
    }
}

BENCHMARK(BM_QuickEntry_SentenceToStoredItem)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);
BENCHMARK(BM_QuickEntry_StoreAlone)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_QuickEntry_ParserAndRawWrite)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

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
        "A sentence in the entry panel until its item is stored, empty store / the parser and a "
        "raw SQLite write and commit of its row",
        "BM_QuickEntry_SentenceToStoredItem/0/repeats:3", "BM_QuickEntry_ParserAndRawWrite/0/repeats:3", 1.5);
    reporter.printRatio("The same with 1,000 goals and tasks in the store",
        "BM_QuickEntry_SentenceToStoredItem/1000/repeats:3", "BM_QuickEntry_ParserAndRawWrite/1000/repeats:3",
        1.5);
    // A sentence is at least its parse and its item's save, so the aims above
    // can hold only where these do.
    reporter.printRatio("Storing a goal through the store alone, empty store / the parser and the raw write",
        "BM_QuickEntry_StoreAlone/0/repeats:3", "BM_QuickEntry_ParserAndRawWrite/0/repeats:3", 1.5);
    reporter.printRatio("The same with 1,000 goals and tasks in the store",
        "BM_QuickEntry_StoreAlone/1000/repeats:3", "BM_QuickEntry_ParserAndRawWrite/1000/repeats:3", 1.5);
    benchmark::Shutdown();
    return 0;
}
