// Pulls 10,000 goal rows through the gateway, next to COPY (SELECT ...) TO
// STDOUT of the same rows over libpq, and prints how many times slower the
// gateway is (target: within 2x). Then times a one-row read on an idle
// gateway and while 60 clients hold slow bodies open, and prints how the
// medians compare (target: within 2x). Needs the local backend's environment
// (VEYRUNE_BACKEND_URL, VEYRUNE_ANON_KEY, VEYRUNE_DATABASE_URL).

#include <benchmark/benchmark.h>

#include <httplib.h>
#include <libpq-fe.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int GoalCount = 10000;

// The goal pull's column list, with its timestamp casts.
constexpr auto GoalColumns
    = "id,user_id,title,description,status,start_date,target_date,priority,difficulty,manual_rank,"
      "priority_rank,due_date_rank,category_id,next_due_day:next_due_day::timestamptz,"
      "deleted_at:deleted_at::timestamptz,target_duration_value,target_duration_unit,target_duration_per,"
      "repeats_enabled,repeats_count,repeats_per,series_id,occurrence_index,time_of_day_type,"
      "custom_start_time,custom_end_time,target_duration_custom_unit,started_at:started_at::timestamptz,"
      "completed_at:completed_at::timestamptz,updated_at";
constexpr auto CopyColumns
    = "id,user_id,title,description,status,start_date,target_date,priority,difficulty,manual_rank,"
      "priority_rank,due_date_rank,category_id,next_due_day::timestamptz,deleted_at::timestamptz,"
      "target_duration_value,target_duration_unit,target_duration_per,repeats_enabled,repeats_count,"
      "repeats_per,series_id,occurrence_index,time_of_day_type,custom_start_time,custom_end_time,"
      "target_duration_custom_unit,started_at::timestamptz,completed_at::timestamptz,updated_at";

struct Fixture
{
    std::string url;
    std::string anonKey;
    std::string databaseUrl;
    std::string accessToken;
    QString userId;
};

std::optional<Fixture>& fixture()
{
    static std::optional<Fixture> instance;
    return instance;
}

double& meanSeconds(const char* which)
{
    static double gateway = 0;
    static double copy = 0;
    return std::string_view(which) == "gateway" ? gateway : copy;
}

QJsonObject goalRow(const QString& userId, int i)
{
    return {
        { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
        { "user_id", userId },
        { "title", QStringLiteral("Benchmark goal %1").arg(i) },
        { "description", QStringLiteral("A goal with a description of moderate length, number %1").arg(i) },
        { "status", "active" },
        { "priority", i % 5 },
        { "start_date", "2026-01-05T10:00:00.123456+00:00" },
        { "next_due_day", "2026-01-06T00:00:00+00:00" },
        { "repeats_enabled", i % 2 == 0 },
        { "target_duration_value", 30 },
        { "target_duration_unit", "minutes" },
    };
}

std::optional<Fixture> prepare()
{
    Fixture f { qgetenv("VEYRUNE_BACKEND_URL").toStdString(), qgetenv("VEYRUNE_ANON_KEY").toStdString(),
        qgetenv("VEYRUNE_DATABASE_URL").toStdString(), {}, {} };
    if (f.url.empty() || f.anonKey.empty() || f.databaseUrl.empty())
        return std::nullopt;
    httplib::Client client(f.url);
    client.set_read_timeout(120, 0);
    const httplib::Headers anon { { "apikey", f.anonKey } };
    const QJsonObject signUp {
        { "email", QStringLiteral("bench-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128)) },
        { "password", "benchmark password" }
    };
    const auto session = client.Post(
        "/auth/v1/signup", anon, QJsonDocument(signUp).toJson().toStdString(), "application/json");
    if (!session || session->status != 200)
        return std::nullopt;
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(session->body)).object();
    f.accessToken = reply.value(u"access_token").toString().toStdString();
    f.userId = reply.value(u"user").toObject().value(u"id").toString();

    QJsonArray rows;
    for (int i = 0; i < GoalCount; ++i)
        rows.append(goalRow(f.userId, i));
    const httplib::Headers user { { "apikey", f.anonKey }, { "Authorization", "Bearer " + f.accessToken },
        { "Prefer", "return=minimal" } };
    const auto inserted = client.Post("/rest/v1/goals", user,
        QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString(), "application/json");
    if (!inserted || inserted->status != 201)
        return std::nullopt;
    return f;
}

void removeFixture(const Fixture& f)
{
    PGconn* connection = PQconnectdb(f.databaseUrl.c_str());
    const QByteArray sql = "DELETE FROM auth.users WHERE id = '" + f.userId.toLatin1() + "'";
    PQclear(PQexec(connection, sql.constData()));
    PQfinish(connection);
}

void BM_GatewayPullsGoals(benchmark::State& state)
{
    if (!fixture()) {
        state.SkipWithError("no local backend (source its env file)");
        return;
    }
    const Fixture& f = *fixture();
    httplib::Client client(f.url);
    client.set_keep_alive(true);
    client.set_read_timeout(120, 0);
    const httplib::Headers headers { { "apikey", f.anonKey },
        { "Authorization", "Bearer " + f.accessToken } };
    const std::string path = std::string("/rest/v1/goals?select=") + GoalColumns + "&user_id=eq."
        + f.userId.toStdString() + "&order=updated_at.asc";
    size_t bytes = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto reply = client.Get(path, headers);
        if (!reply || reply->status != 200) {
            // With its cause: a refusal seen once on a busy machine must tell which it was.
            const std::string cause = reply
                ? "HTTP " + std::to_string(reply->status) + " " + reply->body.substr(0, 300)
                : "no reply: " + httplib::to_string(reply.error());
            state.SkipWithError(("the gateway refused the pull (" + cause + ")").c_str());
            return;
        }
        bytes = reply->body.size();
        benchmark::DoNotOptimize(reply->body.data());
    }
    meanSeconds("gateway") = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
        / double(state.iterations());
    state.counters["rows"] = GoalCount;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GatewayPullsGoals)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CopyPullsGoals(benchmark::State& state)
{
    if (!fixture()) {
        state.SkipWithError("no local backend (source its env file)");
        return;
    }
    const Fixture& f = *fixture();
    PGconn* connection = PQconnectdb(f.databaseUrl.c_str());
    const std::string sql = std::string("COPY (SELECT ") + CopyColumns
        + " FROM public.goals WHERE user_id = '" + f.userId.toStdString()
        + "' ORDER BY updated_at) TO STDOUT";
    size_t bytes = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PQclear(PQexec(connection, sql.c_str()));
        bytes = 0;
        char* buffer = nullptr;
        int length = 0;
        while ((length = PQgetCopyData(connection, &buffer, 0)) > 0) {
            bytes += size_t(length);
            PQfreemem(buffer);
        }
        PQclear(PQgetResult(connection));
    }
    meanSeconds("copy") = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
        / double(state.iterations());
    state.counters["rows"] = GoalCount;
    state.counters["bytes"] = double(bytes);
    PQfinish(connection);
}
BENCHMARK(BM_CopyPullsGoals)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Connections that each declare a body of 100,000 bytes and send it a byte
// a second; one the gateway cuts is opened again at once.
class SlowBodies
{
public:
    SlowBodies(const Fixture& f, int count)
        : m_head("POST /rest/v1/goals HTTP/1.1\r\nHost: bench\r\napikey: " + f.anonKey
            + "\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n[")
        , m_port(std::stoi(f.url.substr(f.url.rfind(':') + 1)))
    {
        for (int i = 0; i < count; ++i)
            m_sockets.push_back(open());
        m_trickle = std::thread([this] { trickle(); });
    }
    ~SlowBodies()
    {
        m_done = true;
        m_trickle.join();
        for (const int socket : m_sockets)
            ::close(socket);
    }

private:
    int open() const
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(m_port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            ::send(socket, m_head.data(), m_head.size(), MSG_NOSIGNAL);
        return socket;
    }

    void trickle()
    {
        while (!m_done) {
            for (int& socket : m_sockets) {
                // A refusal, or a close, is the gateway cutting the body.
                pollfd descriptor { socket, POLLIN, 0 };
                if (::poll(&descriptor, 1, 0) != 0 || ::send(socket, "{", 1, MSG_NOSIGNAL) != 1) {
                    ::close(socket);
                    socket = open();
                }
            }
            for (int tenth = 0; tenth < 10 && !m_done; ++tenth)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    const std::string m_head;
    const int m_port;
    std::vector<int> m_sockets;
    std::atomic<bool> m_done = false;
    std::thread m_trickle;
};

std::map<int64_t, std::vector<double>>& readMilliseconds()
{
    static std::map<int64_t, std::vector<double>> times;
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A one-row read, with range(0) slow bodies open beside it.
void BM_OneRowRead(benchmark::State& state)
{
    if (!fixture()) {
        state.SkipWithError("no local backend (source its env file)");
        return;
    }
    const Fixture& f = *fixture();
    std::optional<SlowBodies> attack;
    if (state.range(0) > 0)
        attack.emplace(f, int(state.range(0)));
    httplib::Client client(f.url);
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    const httplib::Headers headers { { "apikey", f.anonKey },
        { "Authorization", "Bearer " + f.accessToken } };
    const std::string path
        = "/rest/v1/goals?select=id,title&user_id=eq." + f.userId.toStdString() + "&limit=1";
    std::vector<double>& times = readMilliseconds()[state.range(0)];
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const auto reply = client.Get(path, headers);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (!reply || reply->status != 200) {
            state.SkipWithError("the gateway did not answer the read");
            return;
        }
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_OneRowRead)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fixture() = prepare();
    benchmark::RunSpecifiedBenchmarks();
    if (fixture()) {
        if (meanSeconds("gateway") > 0 && meanSeconds("copy") > 0)
            std::printf("gateway / COPY time for %d goal rows: %.2fx (target: within 2x)\n", GoalCount,
                meanSeconds("gateway") / meanSeconds("copy"));
        const auto& reads = readMilliseconds();
        if (reads.contains(0) && reads.contains(60) && median(reads.at(0)) > 0)
            std::printf("one-row read, median beside 60 slow bodies / idle: %.3f ms / %.3f ms = %.2fx "
                        "(target: within 2x)\n",
                median(reads.at(60)), median(reads.at(0)), median(reads.at(60)) / median(reads.at(0)));
        removeFixture(*fixture());
    }
    benchmark::Shutdown();
    return 0;
}
