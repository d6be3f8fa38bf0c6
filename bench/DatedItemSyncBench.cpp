// The event and appointment sync next to bare requests for the same rows:
//   * the pull and apply of 10,000 events with 20,000 steps and 10,000
//     attendees into an empty store, against the same requests read raw
//     (the events, the partner links and attended events, then the steps,
//     attendees and notes by event id, the chunks in flight together);
//     target 2x;
//   * the push of 1,000 pending appointments (selection, row building, the
//     upsert, the clearing of the pending flags, the child tables' reads),
//     against one bare post of the same body; target 1.5x.
// Needs the local backend (./test or scripts/backend start, then source its
// env file); without it every case is skipped. The account is removed at the end.
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemPull.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemPush.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "Support/RunToEnd.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int EventCount = 10000;
constexpr int StepsPerEvent = 2;
constexpr int AttendeesPerEvent = 1;
constexpr int AppointmentCount = 1000;

struct Store
{
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ModelContainer> container;
    QString error;

    Store()
    {
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("settings.json")));
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("bench.store")));
        if (opened)
            container = std::move(opened).value();
        else
            error = opened.error().message;
    }
    ModelContext& context() { return container->mainContext(); }
};

struct Setup
{
    BenchAccount account;
    QList<QUuid> eventIds;
    Store pushStore;
    QByteArray appointmentsBody;
    QString error;
};

// The server's events, written once by another client of the same account.
QString fillServer(Setup& s)
{
    const QDateTime base = QDateTime(QDate(2027, 1, 1), QTime(8, 0), Qt::UTC);
    const QString user = RecordCoding::uuidText(s.account.userId);
    QJsonArray events;
    QJsonArray steps;
    QJsonArray attendees;
    for (int e = 0; e < EventCount; ++e) {
        const QUuid id = QUuid::createUuid();
        s.eventIds.append(id);
        const QString eventId = RecordCoding::uuidText(id);
        const QString changed = RecordCoding::dateText(base.addSecs(e));
        events.append(QJsonObject { { "id", eventId }, { "user_id", user },
            { "title", QStringLiteral("Event %1").arg(e) }, { "description", "Benchmark event" },
            { "location", "Room 1" }, { "priority", e % 5 },
            { "start_date", RecordCoding::dateText(base.addDays(e % 300)) },
            { "repeats_enabled", e % 2 == 0 }, { "updated_at", changed } });
        for (int i = 0; i < StepsPerEvent; ++i)
            steps.append(QJsonObject { { "id", RecordCoding::uuidText(QUuid::createUuid()) },
                { "event_id", eventId }, { "title", QStringLiteral("Step %1.%2").arg(e).arg(i) },
                { "order", i }, { "updated_at", changed } });
        for (int i = 0; i < AttendeesPerEvent; ++i)
            attendees.append(QJsonObject { { "id", RecordCoding::uuidText(QUuid::createUuid()) },
                { "event_id", eventId }, { "name", QStringLiteral("Guest %1").arg(e) },
                { "email", QStringLiteral("guest%1@example.test").arg(e) }, { "updated_at", changed } });
    }
    for (const auto& [table, rows] :
        { std::pair { QStringLiteral("events"), events }, std::pair { QStringLiteral("event_steps"), steps },
            std::pair { QStringLiteral("event_attendees"), attendees } }) {
        if (QString failed = s.account.upload(table, rows); !failed.isEmpty())
            return failed;
    }
    return BenchAccount::analyze();
}

// 1,000 appointments as the new-appointment sheet leaves them, and the body
// the push sends for them, built once by the same row builder.
void fillPushStore(Setup& s)
{
    ModelContext& store = s.pushStore.context();
    QJsonArray rows;
    for (int a = 0; a < AppointmentCount; ++a) {
        auto* appointment = store.insert(
            std::make_unique<LocalAppointment>(QUuid::createUuid(), QStringLiteral("Appointment %1").arg(a),
                QStringLiteral("Check-up"), QStringLiteral("Clinic"), std::nullopt));
        appointment->setStartDate(QDateTime(QDate(2027, 5, 1), QTime(9, 0), Qt::UTC).addSecs(a * 1800));
        appointment->setPriority(a % 5);
        rows.append(DatedItemRows<AppointmentKind>::itemUpload(*appointment, s.account.userId).toJson());
    }
    (void)store.save();
    s.appointmentsBody = QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

Setup& setup()
{
    static Setup s;
    static const bool ready = [] {
        s.account = BenchAccount::signUp();
        s.error = s.account.error;
        if (s.error.isEmpty())
            s.error = s.pushStore.error;
        if (s.error.isEmpty())
            s.error = fillServer(s);
        if (s.error.isEmpty())
            fillPushStore(s);
        return s.error.isEmpty();
    }();
    (void)ready;
    return s;
}

SyncContext contextOf(Store& store, Setup& s)
{
    return SyncContext { store.context(), *s.account.client, *store.defaults, s.account.userId, std::nullopt,
        {}, CancellationToken {} };
}

void BM_EventPullAndApply(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Store>();
        SyncContext context = contextOf(*store, s);
        state.ResumeTiming();

        DatedItemPull<EventKind> pull(context, {});
        if (!runToEnd(pull.run()).ok())
            state.SkipWithError("the pulled rows were not saved");

        state.PauseTiming();
        const auto steps = store->context().fetchCount<LocalEventStep>();
        const auto attendees = store->context().fetchCount<LocalEventAttendee>();
        stored = (steps ? *steps : -1) + (attendees ? *attendees : -1);
        store.reset();
        state.ResumeTiming();
    }
    state.counters["child_rows_stored"] = stored;
}

// The same requests as the pull, their rows read and nothing kept.
void BM_BareEventPull(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    BackendClient& client = *s.account.client;
    qsizetype rows = 0;
    for (auto _ : state) {
        std::vector<QCoro::Task<BackendResult<QJsonArray>>> reads;
        reads.push_back(client.from(QStringLiteral("events"))
                            .select(QStringLiteral("*"))
                            .eq(QStringLiteral("user_id"), s.account.userId)
                            .rows());
        reads.push_back(client.from(QStringLiteral("v_event_partners_detailed"))
                            .select(QStringLiteral("event_id,role"))
                            .eq(QStringLiteral("user_id"), s.account.userId)
                            .eq(QStringLiteral("status"), QStringLiteral("active"))
                            .rows());
        reads.push_back(client.from(QStringLiteral("event_attendees"))
                            .select(QStringLiteral("event_id"))
                            .eq(QStringLiteral("user_id"), s.account.userId)
                            .rows());
        for (const char* table : { "event_steps", "event_attendees", "event_notes" }) {
            for (qsizetype start = 0; start < s.eventIds.size(); start += SyncQueries::IdChunkSize)
                reads.push_back(
                    client.from(QString::fromLatin1(table))
                        .select(QStringLiteral("*"))
                        .in(QStringLiteral("event_id"),
                            SyncQueries::idValues(s.eventIds.mid(start, SyncQueries::IdChunkSize)))
                        .rows());
        }
        rows = 0;
        bool failed = false;
        for (auto& read : reads) {
            auto answer = runToEnd(std::move(read));
            failed = failed || !answer;
            rows += answer ? answer->size() : 0;
        }
        if (failed) {
            state.SkipWithError("a bare read failed");
            return;
        }
    }
    state.counters["rows"] = double(rows);
}

void markEverythingPending(ModelContext& store)
{
    auto appointments = store.fetch<LocalAppointment>();
    for (LocalAppointment* appointment : appointments ? *appointments : QList<LocalAppointment*> {})
        appointment->setPending(true);
    (void)store.save();
}

void BM_AppointmentPush(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    ModelContext& store = s.pushStore.context();
    for (auto _ : state) {
        state.PauseTiming();
        markEverythingPending(store);
        SyncContext context = contextOf(s.pushStore, s);
        state.ResumeTiming();
        DatedItemPush<AppointmentKind> push(context);
        const BackendResult<void> result = runToEnd(push.run());
        if (!result)
            state.SkipWithError(result.error().description().toStdString().c_str());
    }
    auto pending = store.fetch<LocalAppointment>();
    int stillPending = 0;
    for (const LocalAppointment* appointment : pending ? *pending : QList<LocalAppointment*> {})
        stillPending += appointment->pending() ? 1 : 0;
    state.counters["left_pending"] = stillPending;
}

void BM_BareAppointmentPost(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    const QJsonArray rows = QJsonDocument::fromJson(s.appointmentsBody).array();
    for (auto _ : state) {
        auto written = runToEnd(s.account.client->from(QStringLiteral("appointments"))
                                    .upsert(rows, QStringLiteral("id"))
                                    .execute());
        if (!written)
            state.SkipWithError(written.error().description().toStdString().c_str());
    }
    state.counters["body_bytes"] = double(s.appointmentsBody.size());
}

BENCHMARK(BM_EventPullAndApply)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_BareEventPull)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_AppointmentPush)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_BareAppointmentPost)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The pull's and push's progress lines would drown the table.
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Pull and apply of 10,000 events with 30,000 steps and attendees / bare pull",
        "BM_EventPullAndApply", "BM_BareEventPull", 2);
    reporter.printRatio("Push of 1,000 pending appointments / bare post of the same body",
        "BM_AppointmentPush", "BM_BareAppointmentPost", 1.5);
    setup().account.remove();
    benchmark::Shutdown();
    return 0;
}
