#include "BenchAccount.h"
#include "RatioReporter.h"

#include "Support/RunToEnd.h"

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/FeatureRequestCalls.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTemporaryDir>

// The feature board's load (1,000 requests, 10,000 votes of ten users) into
// a store that already holds them, against reading the same rows over bare
// HTTP: counting and comparing must stay a small part of the load.

namespace {

constexpr int Requests = 1000;
constexpr int Voters = 10;

struct Setup
{
    std::vector<BenchAccount> voters;
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> store;
    QString error;

    ~Setup()
    {
        for (const BenchAccount& voter : voters)
            voter.remove();
    }
};

QString load(Setup& s)
{
    for (int i = 0; i < Voters; ++i) {
        s.voters.push_back(BenchAccount::signUp());
        if (!s.voters.back().error.isEmpty())
            return s.voters.back().error;
    }
    const BenchAccount& author = s.voters.front();
    const QString now = Iso8601::format(QDateTime::currentDateTimeUtc());
    QJsonArray requests;
    QList<QString> ids;
    for (int i = 0; i < Requests; ++i) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        ids.append(id);
        requests.append(
            QJsonObject { { "id", id }, { "user_id", author.userId.toString(QUuid::WithoutBraces) },
                { "title", QStringLiteral("Idea %1").arg(i) }, { "description", "Why it would help" },
                { "created_at", now }, { "updated_at", now } });
    }
    if (QString failed = author.upload(QStringLiteral("feature_requests"), requests); !failed.isEmpty())
        return failed;
    for (const BenchAccount& voter : s.voters) {
        QJsonArray votes;
        for (const QString& id : ids)
            votes.append(QJsonObject { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
                { "feature_request_id", id }, { "user_id", voter.userId.toString(QUuid::WithoutBraces) },
                { "created_at", now } });
        if (QString failed = voter.upload(QStringLiteral("feature_request_votes"), votes); !failed.isEmpty())
            return failed;
    }
    auto store = ModelContainer::open(appSchema(), s.dir.filePath(QStringLiteral("bench.store")));
    if (!store)
        return store.error().message;
    s.store = std::move(store).value();
    // The first load fills the store; the measured ones find every row there.
    runToEnd(FeatureRequestCalls::fetch(*author.client, s.store->mainContext()));
    if (*s.store->mainContext().fetchCount<LocalFeatureRequest>() < Requests)
        return QStringLiteral("the first load stored too few requests");
    return BenchAccount::analyze();
}

// Made on first use and removed before the program ends, while the
// database library can still connect.
std::unique_ptr<Setup>& instance()
{
    static std::unique_ptr<Setup> made;
    return made;
}

Setup& setup()
{
    if (!instance()) {
        instance() = std::make_unique<Setup>();
        instance()->error = load(*instance());
    }
    return *instance();
}

void BM_ReloadBoard(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    for (auto _ : state)
        runToEnd(FeatureRequestCalls::fetch(*s.voters.front().client, s.store->mainContext()));
}

void BM_BareReads(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    QNetworkAccessManager network;
    const BenchAccount& reader = s.voters.front();
    for (auto _ : state) {
        const auto requests = awaitBody(network.get(reader.restRequest(
            QStringLiteral("feature_requests?select=*&deleted_at=is.null&order=created_at.desc.nullslast"))));
        const auto votes
            = awaitBody(network.get(reader.restRequest(QStringLiteral("feature_request_votes?select=*"))));
        if (!requests || !votes)
            state.SkipWithError("a bare read failed");
        benchmark::DoNotOptimize(votes);
    }
}

BENCHMARK(BM_ReloadBoard)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Feature board reload / bare reads, 1,000 requests and 10,000 votes",
        "BM_ReloadBoard", "BM_BareReads", 2);
    instance().reset();
    benchmark::Shutdown();
    return 0;
}
