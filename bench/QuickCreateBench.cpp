// A sentence typed into the quick-create title one character at a time (one
// reading per change, as the sheet does) and Create, until the item and its
// blocks are stored, in a store of 10,000 goals and 10,000 tasks; against the
// parser alone reading the same prefixes in the same run.
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ItemsPerKind = 10'000;
const QString Sentence = QStringLiteral("Team sync tomorrow at 3pm for 45 minutes split into 3 blocks");

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;

    Fixture()
    {
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("bench.store")));
        if (!opened)
            qFatal("cannot open bench store: %s", qPrintable(opened.error().message));
        container = std::move(opened).value();
        ModelContext& context = container->mainContext();
        for (int i = 0; i < ItemsPerKind; ++i) {
            context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Goal %1").arg(i), std::nullopt);
            context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Task %1").arg(i), std::nullopt);
        }
        if (!context.save())
            qFatal("bench save failed");
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void prepare()
{
    Log::discard();
    Clock::setNow(QDateTime(QDate(2026, 4, 15), QTime(8, 0), Qt::UTC));
}

void BM_QuickCreate_TypeAndCreate(benchmark::State& state)
{
    prepare();
    ModelContext& context = fixture().container->mainContext();
    for (auto _ : state) {
        QuickCreateState sheet(context, Clock::now());
        for (qsizetype length = 1; length <= Sentence.size(); ++length)
            sheet.setTitle(Sentence.left(length));
        sheet.chooseType(QuickCreateEntityType::event);
        const Result<QUuid> made = sheet.create();
        if (!made)
            state.SkipWithError("create failed");
        benchmark::DoNotOptimize(made);
    }
}

void BM_QuickCreate_ParserAlone(benchmark::State& state)
{
    prepare();
    const NaturalLanguageParser parser;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= Sentence.size(); ++length)
            benchmark::DoNotOptimize(parser.parse(Sentence.left(length)));
    }
}

BENCHMARK(BM_QuickCreate_TypeAndCreate)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_QuickCreate_ParserAlone)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Quick create typed and created / parser alone on the same prefixes",
        "BM_QuickCreate_TypeAndCreate", "BM_QuickCreate_ParserAlone", 2);
    benchmark::Shutdown();
    return 0;
}
