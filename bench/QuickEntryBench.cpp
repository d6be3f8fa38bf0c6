// A sentence submitted in the entry panel until its item is stored, against
// the parser alone on the same sentence: the panel's routing and the main
// window's creation with its save are what the ratio shows. The run ends with it.
#include "Support/NoSpecialDays.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/QuickEntry/State/QuickEntryState.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QApplication>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

namespace {

const QString Sentence
    = QStringLiteral("Renew the passport next Friday at 10am for 45 minutes, high priority");

void BM_QuickEntry_SentenceToStoredItem(benchmark::State& run)
{
    UiEnvironment ui;
    NoSpecialDays days;
    MainWindowState window(ui.env(), days, {});
    int made = 0;
    QuickEntryState entry(
        [&](const ScheduleIntent& intent) { return window.handleNaturalLanguageIntent(intent); });
    QObject::connect(&entry, &QuickEntryState::finished, [&made] { ++made; });
    for (auto _ : run) {
        entry.setInputText(Sentence);
        entry.submit();
    }
    run.counters["made"] = double(made);
}

void BM_QuickEntry_ParserAlone(benchmark::State& run)
{
    const NaturalLanguageParser parser;
    for (auto _ : run)
        benchmark::DoNotOptimize(parser.parse(Sentence).kind());
}

BENCHMARK(BM_QuickEntry_SentenceToStoredItem)->Unit(benchmark::kMicrosecond)->Repetitions(3);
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
    reporter.printRatio("A sentence in the entry panel until its item is stored / the parser alone",
        "BM_QuickEntry_SentenceToStoredItem", "BM_QuickEntry_ParserAlone", 2);
    benchmark::Shutdown();
    return 0;
}
