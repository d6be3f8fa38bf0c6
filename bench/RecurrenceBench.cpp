// Expanding 1,000 repeat rules over one year: the occurrence generator against
// libical expanding the same rules (as RRULEs in the same zone, to UTC instants)
// in the same run. The run ends with the ratio.
#include "Scheduling/IcalOracle.h"

#include "Veyrune/Scheduling/RecurrenceCalculator.h"

#include <QCoreApplication>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <random>

namespace {

constexpr int RuleCount = 1000;
const QTimeZone berlin("Europe/Berlin");
const QDateTime rangeStart(QDate(2026, 1, 1), QTime(0, 0), berlin);
const QDateTime rangeEnd(QDate(2026, 12, 31), QTime(23, 59, 59), berlin);

struct Rule
{
    RecurrencePattern pattern;
    QDateTime start;
    icalrecurrencetype ical;
};

// The mix a planner holds: mostly daily and weekly rules, some monthly and
// yearly ones, a quarter of them ending by count or date.
std::vector<Rule> makeRules()
{
    std::mt19937 random(7);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<Rule> rules;
    for (int i = 0; i < RuleCount; ++i) {
        Rule r;
        RecurrencePattern& p = r.pattern;
        p.enabled = true;
        p.count = 1 + pick(2);
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            p.per = "day";
            break;
        case 3:
        case 4:
        case 5:
            p.per = "week";
            p.weekdays = QSet<int> { 1 + pick(5), 1 + pick(5) };
            break;
        case 6:
        case 7:
            p.per = "month";
            if (pick(2) == 0)
                p.monthDays = QSet<int> { 1 + pick(28), 15 };
            else {
                p.ordinal = pick(2) == 0 ? "last" : "second";
                p.dayType = pick(2) == 0 ? "friday" : "weekday";
            }
            break;
        default:
            p.per = "year";
            p.months = QSet<int> { 1 + pick(12), 1 + pick(12) };
            break;
        }
        if (pick(8) == 0) {
            p.endType = "after_occurrences";
            p.endOccurrences = 20 + pick(200);
        } else if (pick(8) == 0) {
            p.endType = "on_date";
            p.endDate = QDateTime(QDate(2026, 3, 1).addDays(pick(300)), QTime(12, 0), Qt::UTC);
        }
        r.start = QDateTime(QDate(2025, 6, 1).addDays(pick(400)), QTime(6 + pick(15), 15 * pick(4)), berlin);
        r.ical = icalrecurrencetype_from_string(IcalOracle::rrule(p, r.start, berlin).toUtf8().constData());
        rules.push_back(r);
    }
    return rules;
}

const std::vector<Rule>& rules()
{
    static const std::vector<Rule> all = makeRules();
    return all;
}

void BM_OneYear_Veyrune(benchmark::State& state)
{
    for (auto _ : state) {
        qsizetype total = 0;
        for (const Rule& r : rules())
            total
                += RecurrenceCalculator::occurrences(r.start, r.pattern, rangeStart, rangeEnd, berlin).size();
        benchmark::DoNotOptimize(total);
        state.counters["occurrences"] = double(total);
    }
}

void BM_OneYear_Libical(benchmark::State& state)
{
    icaltimezone* zone = icaltimezone_get_builtin_timezone("Europe/Berlin");
    const time_t first = rangeStart.toSecsSinceEpoch();
    const time_t last = rangeEnd.toSecsSinceEpoch();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const Rule& r : rules()) {
            icaltimetype start = icaltime_from_timet_with_zone(r.start.toSecsSinceEpoch(), 0, zone);
            start.zone = zone;
            icalrecur_iterator* iterator = icalrecur_iterator_new(r.ical, start);
            QList<QDateTime> found;
            for (icaltimetype t = icalrecur_iterator_next(iterator); !icaltime_is_null_time(t);
                 t = icalrecur_iterator_next(iterator)) {
                const time_t instant = icaltime_as_timet_with_zone(t, zone);
                if (instant > last)
                    break;
                if (instant >= first)
                    found.append(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC));
            }
            icalrecur_iterator_free(iterator);
            total += found.size();
        }
        benchmark::DoNotOptimize(total);
        state.counters["occurrences"] = double(total);
    }
}

BENCHMARK(BM_OneYear_Veyrune)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneYear_Libical)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Recurrence / libical, 1,000 rules over a year", "BM_OneYear_Veyrune", "BM_OneYear_Libical", 1);
    benchmark::Shutdown();
    return 0;
}
