#include "RatioReporter.h"

#include "Veyrune/Holidays/State/HolidayGenerator.h"

#include <QCoreApplication>
#include <QHash>

// The holiday generator over a century of every country, against looking the
// same years up in a table made beforehand: generating is what a calendar
// page's rebuild costs, so it has to stay near a lookup's price.

namespace {

const QStringList& codes()
{
    static const QStringList all { "VEYRUNE", "US", "GB", "UK", "CA", "AU", "NZ", "FR", "DE", "IT", "ES",
        "NL", "BE", "CH", "AT", "SE", "NO", "DK", "FI", "IE", "PL", "PT", "JP", "CN", "IN", "MX", "BR", "AR",
        "KR", "SG" };
    return all;
}

constexpr int FirstYear = 2000;
constexpr int Years = 100;

QString keyOf(const QString& code, int year)
{
    return code + u'/' + QString::number(year);
}

void BM_GenerateCentury(benchmark::State& state)
{
    qsizetype records = 0;
    for (auto _ : state) {
        for (const QString& code : codes()) {
            for (int year = FirstYear; year < FirstYear + Years; ++year) {
                QList<Holiday> holidays = HolidayGenerator::generateHolidays(code, year);
                records += holidays.size();
                benchmark::DoNotOptimize(holidays);
            }
        }
    }
    state.counters["records"] = double(records) / double(state.iterations());
}

void BM_LookUpCentury(benchmark::State& state)
{
    QHash<QString, QList<Holiday>> prepared;
    for (const QString& code : codes()) {
        for (int year = FirstYear; year < FirstYear + Years; ++year)
            prepared.insert(keyOf(code, year), HolidayGenerator::generateHolidays(code, year));
    }
    qsizetype records = 0;
    for (auto _ : state) {
        for (const QString& code : codes()) {
            for (int year = FirstYear; year < FirstYear + Years; ++year) {
                // A copy the caller can change, as the generator hands out.
                QList<Holiday> holidays = prepared.value(keyOf(code, year));
                holidays.detach();
                records += holidays.size();
                benchmark::DoNotOptimize(holidays);
            }
        }
    }
    state.counters["records"] = double(records) / double(state.iterations());
}

BENCHMARK(BM_GenerateCentury)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_LookUpCentury)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Holidays generated / looked up, 100 years of every country", "BM_GenerateCentury",
        "BM_LookUpCentury", 5);
    benchmark::Shutdown();
    return 0;
}
