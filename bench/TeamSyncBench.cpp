// The team pull against a bare client storing the same rows: 1,000 teams of
// the user with 10 members each, pulled by the team domain into an empty
// store (the reads, decoding, matching and storing), next to the same GET
// requests sent with a bare HTTP client, their JSON parsed and the rows
// written into an empty store of the same schema with raw SQLite in one
// transaction. Needs the local backend (scripts/backend start, then source
// its env file); without it every case is skipped. Target: the pull within
// 2x of the bare client. The account is removed at the end.
#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Team/TeamSyncDomain.h"

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "RawRowWrite.h"
#include "Support/RunToEnd.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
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
            if (!runToEnd(domain.pull(context)).ok())
                state.SkipWithError("the pulled rows were not saved");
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

// The pull's reads: the teams, and the memberships in its eight pages by the first byte of their ids.
QStringList pullReads(const Setup& s)
{
    QStringList reads { QStringLiteral("teams?select=*&owner_id=eq.") + text(s.account.userId) };
    constexpr int Pages = 8;
    const auto start
        = [](int page) { return QUuid(uint(page * 256 / Pages) << 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
    for (int page = 0; page < Pages; ++page) {
        QString read = QStringLiteral("v_own_team_members?select=id,team_id,user_id,email,display_name,"
                                      "profile_picture_url,role,status,invited_by,created_at,updated_at");
        if (page > 0)
            read += QStringLiteral("&id=gte.") + text(start(page));
        if (page + 1 < Pages)
            read += QStringLiteral("&id=lt.") + text(start(page + 1));
        reads.append(read);
    }
    return reads;
}

void BM_BareClient(benchmark::State& state)
{
    Setup& s = setup();
    if (skippedFor(state, s.error))
        return;
    QNetworkAccessManager network;
    const QStringList reads = pullReads(s);
    qsizetype members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        const QString path = dir->filePath(QStringLiteral("bench.store"));
        if (!ModelContainer::open(Schema::of<LocalTeam, LocalTeamMember>(), path)) {
            state.SkipWithError("the store does not open");
            return;
        }
        auto raw = std::make_unique<RawRowWrite>(path);
        state.ResumeTiming();
        QList<QNetworkReply*> replies;
        for (const QString& read : reads)
            replies.append(network.get(s.account.restRequest(read)));
        RawRowWrite::JsonRows teams { &LocalTeam::entityDescription(), {}, {} };
        RawRowWrite::JsonRows memberships { &LocalTeamMember::entityDescription(), {}, {} };
        for (qsizetype i = 0; i < replies.size(); ++i) {
            const std::optional<QByteArray> body = awaitBody(replies[i]);
            if (!body) {
                state.SkipWithError("a bare read failed");
                return;
            }
            const QJsonArray rows = QJsonDocument::fromJson(*body).array();
            for (const QJsonValue& row : rows)
                (i == 0 ? teams : memberships).rows.append(row);
        }
        for (RawRowWrite::JsonRows* table : { &teams, &memberships })
            if (!table->rows.isEmpty())
                table->columns = RawRowWrite::columnsOf(*table->entity, table->rows.first().toObject());
        raw->write({ teams, memberships });
        members = memberships.rows.size();
        state.PauseTiming();
        raw.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["members"] = double(members);
}

BENCHMARK(BM_TeamPull)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_BareClient)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Log::discard();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Team pull of 1,000 teams x 10 members / bare client (the same reads, their JSON parsed "
        "and the rows written with raw SQLite in one transaction)",
        "BM_TeamPull", "BM_BareClient", 2);
    setup().account.remove();
    benchmark::Shutdown();
    return 0;
}
