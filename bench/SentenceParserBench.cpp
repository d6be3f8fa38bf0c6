// The sentence parser against the least any reader of the same sentences does:
// splitting them into words with one QRegularExpression. Both read the same
// 10,000 varied sentences; the run ends with the ratio. A second case parses
// ever longer sentences to show the time grows linearly with their length.
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int SentenceCount = 10'000;

const QStringList openings { "remind me to call", "read", "practice", "finish the report for",
    "Meeting at Cafe Nord with", "drink", "pay", "gym with", "write", "dentist appointment with",
    "I want to learn", "book flights for" };
const QStringList objects { "mom", "the bank", "20 pages", "8 glasses", "piano", "the landlord and the nurse",
    "rent", "my thesis", "3 km", "the team, the coach & the client", "spanish", "the trip" };
const QStringList details { "tomorrow at 5pm", "every day at 9am", "twice a week", "on the 1st and 15th",
    "split into 3 blocks starting at 9am with 10 minute break", "next friday", "in 2 weeks", "daily",
    "at 9am and 4:30pm", "half past seven", "mon-fri", "priority 7", "by end of week", "on christmas",
    "march 15th, 2027", "for 30 minutes", "and run shortcut Focus Mode", "every other week", "in the evening",
    "high priority" };

QStringList variedSentences(int count)
{
    std::mt19937 random(20260415);
    const auto pick = [&random](const QStringList& list) {
        return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)];
    };
    QStringList sentences;
    for (int i = 0; i < count; ++i) {
        QString sentence = pick(openings) + u' ' + pick(objects);
        const int detailCount = std::uniform_int_distribution<int>(0, 3)(random);
        for (int d = 0; d < detailCount; ++d)
            sentence += u' ' + pick(details);
        sentences.append(sentence);
    }
    return sentences;
}

const QStringList& sentences()
{
    static const QStringList list = variedSentences(SentenceCount);
    return list;
}

// Quiet and pinned, so the parser does the same work on every run.
void prepare()
{
    Log::setSink([](const QString&) {});
    Clock::setNow(QDateTime(QDate(2026, 4, 15), QTime(8, 0), Qt::UTC));
}

void BM_Sentences_Parser(benchmark::State& state)
{
    prepare();
    const NaturalLanguageParser parser(QTimeZone("Europe/Berlin"));
    for (auto _ : state) {
        for (const QString& sentence : sentences())
            benchmark::DoNotOptimize(parser.parse(sentence));
    }
}

void BM_Sentences_WordSplit(benchmark::State& state)
{
    const QRegularExpression words(QStringLiteral("\\w+"));
    for (auto _ : state) {
        for (const QString& sentence : sentences()) {
            qsizetype count = 0;
            for (const QRegularExpressionMatch& match : words.globalMatch(sentence))
                count += match.capturedLength();
            benchmark::DoNotOptimize(count);
        }
    }
}

void BM_SentenceLength_Parser(benchmark::State& state)
{
    prepare();
    const NaturalLanguageParser parser(QTimeZone("Europe/Berlin"));
    QString sentence;
    for (const QString& part : sentences()) {
        if (sentence.size() >= state.range(0))
            break;
        sentence += part + u' ';
    }
    sentence.truncate(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(sentence));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Sentences_Parser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sentences_WordSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentenceLength_Parser)
    ->RangeMultiplier(4)
    ->Range(64, 16384)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Sentence parser / word-splitting regular expression", "BM_Sentences_Parser",
        "BM_Sentences_WordSplit", 20);
    benchmark::Shutdown();
    return 0;
}
