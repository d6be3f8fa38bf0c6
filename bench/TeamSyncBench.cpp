// The team pull against reading the same rows with a bare HTTP client:
// 1,000 teams of the user with 10 members each, pulled by the team domain
// into an empty store (the two reads, decoding, matching and storing), next
// to the two GET requests alone. Needs the local backend (scripts/backend
// start, then source its env file); without it every case is skipped.
// Target: the pull within 2x of the bare reads. The account is removed at
// the end.
#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Team/TeamSyncDomain.h"

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "Support/RunToEnd.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int TeamCount = 1000;
constexpr int MembersPerTeam = 10;

struct Setup
{
    QTemporaryDir dir;
    BenchAccount account;
    std::unique_ptr<UserDefaults> defaults;
    QStringList teamIds;
    QString error;
};

QString text(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

Setup& setup()
{
    static Setup instance = [] {
        Setup s;
        s.account = BenchAccount::signUp();
        if (!s.account.error.isEmpty()) {
            s.error = s.account.error;
            return s;
        }
        s.defaults = std::make_unique<UserDefaults>(s.dir.filePath(QStringLiteral("settings.json")));
        QJsonArray teams;
        QJsonArray members;
        for (int t = 0; t < TeamCount; ++t) {
            const QString team = text(QUuid::createUuid());
            s.teamIds.append(team);
            teams.append(QJsonObject { { "id", team }, { "owner_id", text(s.account.userId) },
                { "name", QStringLiteral("Team %1").arg(t) },
                { "description", QStringLiteral("Bench team") } });
            // Invited by address: the members need no accounts of their own.
            for (int m = 0; m < MembersPerTeam; ++m)
                members.append(QJsonObject { { "id", text(QUuid::createUuid()) }, { "team_id", team },
                    { "email", QStringLiteral("member-%1-%2@example.test").arg(t).arg(m) },
                    { "role", "viewer" }, { "status", "pending" },
                    { "invited_by", text(s.account.userId) } });
        }
        s.error = s.account.upload(QStringLiteral("teams"), teams);
        if (s.error.isEmpty())
            s.error = s.account.upload(QStringLiteral("team_members"), members);
        if (s.error.isEmpty())
            s.error = BenchAccount::analyze();
        return s;
    }();
    return instance;
}

void BM_TeamPull(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    qsizetype members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        auto opened = ModelContainer::open(
            Schema::of<LocalTeam, LocalTeamMember>(), dir->filePath(QStringLiteral("bench.store")));
        if (!opened) {
            state.SkipWithError(opened.error().message.toStdString().c_str());
            return;
        }
        std::unique_ptr<ModelContainer> container = std::move(opened).value();
        ModelContext& store = container->mainContext();
        state.ResumeTiming();
        {
            SyncContext context { store, *s.account.client, *s.defaults, s.account.userId, std::nullopt, {},
                {} };
            TeamSyncDomain domain;
            runToEnd(domain.pull(context));
        }
        // Closing the store is no part of the pull.
        state.PauseTiming();
        const Result<int> count = store.fetchCount<LocalTeamMember>();
        members = count ? *count : 0;
        container.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["members"] = double(members);
}

void BM_BareReads(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    QNetworkAccessManager network;
    const QString teams = QStringLiteral("teams?select=*&owner_id=eq.") + text(s.account.userId);
    // In the pull's groups of a hundred teams, all under way together.
    QStringList members;
    for (qsizetype first = 0; first < s.teamIds.size(); first += 100)
        members.append(QStringLiteral("v_team_members?select=*&team_id=in.(")
            + s.teamIds.mid(first, 100).join(QLatin1Char(',')) + QLatin1Char(')'));
    qsizetype bytes = 0;
    for (auto _ : state) {
        QList<QNetworkReply*> replies { network.get(s.account.restRequest(teams)) };
        for (const QString& group : members)
            replies.append(network.get(s.account.restRequest(group)));
        bytes = 0;
        for (QNetworkReply* reply : replies) {
            const std::optional<QByteArray> rows = awaitBody(reply);
            if (!rows) {
                state.SkipWithError("a bare read failed");
                return;
            }
            bytes += rows->size();
        }
    }
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_TeamPull)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Team pull of 1,000 teams x 10 members / bare reads", "BM_TeamPull", "BM_BareReads", 2);
    setup().account.remove();
    benchmark::Shutdown();
    return 0;
}
