// Reading a pull's response text into records, without the network or the
// store: the 10,000 goal rows and 30,000 step rows of SyncBench's first sync,
// in the form the gateway writes them (every column of the table, nulls
// included, rows as json_agg separates them). Beside each, the same text
// parsed into a JSON document alone, which is what every read did before the
// rows were read from the bytes: reading the records should cost less than
// the document alone. Steady under callgrind; needs no backend.
#include "Veyrune/Backend/RemoteGoalRecords.h"

#include "RatioReporter.h"

#include <QJsonDocument>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

constexpr int GoalCount = 10000;
constexpr int StepsPerGoal = 3;

QByteArray idText()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

QByteArray stamp(int second)
{
    return QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC)
        .addSecs(second)
        .toString(Qt::ISODate)
        .replace(u'Z', QStringLiteral("+00:00"))
        .toLatin1();
}

QByteArray createdStamp(int second)
{
    return QByteArray(stamp(second)).insert(19, ".482913");
}

struct Responses
{
    QByteArray goals;
    QByteArray steps;
};

void appendRow(QByteArray& text, const QByteArray& row)
{
    text += text.isEmpty() ? "[" : ", \n ";
    text += row;
}

Responses makeResponses()
{
    Responses r;
    const QByteArray user = idText();
    for (int g = 0; g < GoalCount; ++g) {
        const QByteArray goal = idText();
        const QByteArray n = QByteArray::number(g);
        appendRow(r.goals,
            "{\"id\":\"" + goal + "\",\"user_id\":\"" + user + "\",\"title\":\"Goal " + n
                + "\",\"description\":\"Benchmark goal\",\"status\":\"todo\",\"start_date\":null,"
                  "\"target_date\":null,\"priority\":"
                + QByteArray::number(g % 5)
                + ",\"difficulty\":null,\"manual_rank\":null,\"priority_rank\":null,\"due_date_rank\":null,"
                  "\"category_id\":null,\"category_name\":null,\"next_due_day\":null,"
                  "\"target_duration_value\":null,\"target_duration_unit\":null,\"target_duration_per\":null,"
                  "\"target_duration_custom_unit\":null,\"repeats_enabled\":"
                + (g % 2 == 0 ? "true" : "false")
                + ",\"repeats_count\":null,\"repeats_per\":\"week\",\"repeats_mode\":null,"
                  "\"repeats_weekdays\":null,\"repeats_month_days\":null,\"repeats_ordinal\":null,"
                  "\"repeats_day_type\":null,\"repeats_months\":null,\"repeats_end_type\":null,"
                  "\"repeats_end_date\":null,\"repeats_end_occurrences\":null,\"series_id\":null,"
                  "\"occurrence_index\":null,\"time_of_day_type\":\"evening\",\"custom_start_time\":null,"
                  "\"custom_end_time\":null,\"block_times\":null,\"auto_reschedule_enabled\":false,"
                  "\"auto_reschedule_strategy\":null,\"auto_reschedule_on_miss\":false,"
                  "\"auto_reschedule_buffer_days\":null,\"started_at\":null,\"completed_at\":null,"
                  "\"created_at\":\""
                + createdStamp(g) + "\",\"updated_at\":\"" + stamp(g)
                + "\",\"deleted_at\":null,\"sync_stamp\":" + QByteArray::number(1000 + g) + "}");
        for (int i = 0; i < StepsPerGoal; ++i)
            appendRow(r.steps,
                "{\"id\":\"" + idText() + "\",\"goal_id\":\"" + goal + "\",\"title\":\"Step " + n + "."
                    + QByteArray::number(i) + "\",\"completed\":false,\"order\":" + QByteArray::number(i)
                    + ",\"priority\":null,\"due_date\":null,\"start_date\":null,\"target_duration_value\":"
                      "null,"
                      "\"target_duration_unit\":null,\"time_of_day\":null,\"status\":null,\"pending\":false,"
                      "\"created_at\":\""
                    + createdStamp(g) + "\",\"updated_at\":\"" + stamp(g)
                    + "\",\"deleted_at\":null,\"sync_stamp\":" + QByteArray::number(20000 + 3 * g + i) + "}");
    }
    r.goals += ']';
    r.steps += ']';
    return r;
}

const Responses& responses()
{
    static const Responses r = makeResponses();
    return r;
}

template <typename Record>
void decodeInto(benchmark::State& state, const QByteArray& text)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        const Result<QList<Record>> records = RecordCoding::decodeRows<Record>(text, u"bench");
        if (!records) {
            state.SkipWithError(records.error().message.toStdString().c_str());
            return;
        }
        rows = records->size();
    }
    state.counters["rows"] = double(rows);
}

void parseDocument(benchmark::State& state, const QByteArray& text)
{
    for (auto _ : state) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError) {
            state.SkipWithError("no document");
            return;
        }
        benchmark::DoNotOptimize(document);
    }
}

void BM_GoalRows(benchmark::State& state)
{
    decodeInto<RemoteGoalDTO>(state, responses().goals);
}

void BM_GoalDocument(benchmark::State& state)
{
    parseDocument(state, responses().goals);
}

void BM_StepRows(benchmark::State& state)
{
    decodeInto<RemoteStepDTO>(state, responses().steps);
}

void BM_StepDocument(benchmark::State& state)
{
    parseDocument(state, responses().steps);
}

BENCHMARK(BM_GoalRows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_GoalDocument)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_StepRows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_StepDocument)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Goal rows into records / the document alone", "BM_GoalRows", "BM_GoalDocument", 1);
    reporter.printRatio("Step rows into records / the document alone", "BM_StepRows", "BM_StepDocument", 1);
    benchmark::Shutdown();
    return 0;
}
