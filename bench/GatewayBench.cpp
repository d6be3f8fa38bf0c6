// Pulls 10,000 goal rows through the gateway, next to COPY (SELECT ...) TO
// STDOUT of the same rows over libpq, and prints how many times slower the
// gateway is (target: within 2x). Then times a one-row read on an idle
// gateway and while 60 clients hold slow bodies open (target: within 2x);
// another user's one-row read alone and while 16 clients read the goals with
// every embedded list (target: within 3x); and the owner's sign-in alone and
// while 64 client addresses guess its password (target: within 2x), and
// prints how the medians compare. Needs the local backend's environment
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
#include <functional>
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

struct Account
{
    std::string email;
    std::string accessToken;
    QString userId;
};

struct Fixture
{
    std::string url;
    std::string anonKey;
    std::string databaseUrl;
    std::string accessToken;
    QString userId;
    std::string email;
    // A second account with one goal: the user whose reads others' load must not stall.
    Account other;
};

constexpr auto BenchPassword = "benchmark password";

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

std::optional<Account> signUp(httplib::Client& client, const std::string& anonKey)
{
    const QString email
        = QStringLiteral("bench-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QJsonObject request { { "email", email }, { "password", BenchPassword } };
    const auto session = client.Post("/auth/v1/signup", { { "apikey", anonKey } },
        QJsonDocument(request).toJson().toStdString(), "application/json");
    if (!session || session->status != 200)
        return std::nullopt;
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(session->body)).object();
    return Account { email.toStdString(), reply.value(u"access_token").toString().toStdString(),
        reply.value(u"user").toObject().value(u"id").toString() };
}

bool storeGoals(httplib::Client& client, const std::string& anonKey, const Account& account, int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(goalRow(account.userId, i));
    const httplib::Headers user { { "apikey", anonKey }, { "Authorization", "Bearer " + account.accessToken },
        { "Prefer", "return=minimal" } };
    const auto inserted = client.Post("/rest/v1/goals", user,
        QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString(), "application/json");
    return inserted && inserted->status == 201;
}

std::optional<Fixture> prepare()
{
    Fixture f { qgetenv("VEYRUNE_BACKEND_URL").toStdString(), qgetenv("VEYRUNE_ANON_KEY").toStdString(),
        qgetenv("VEYRUNE_DATABASE_URL").toStdString(), {}, {}, {}, {} };
    if (f.url.empty() || f.anonKey.empty() || f.databaseUrl.empty())
        return std::nullopt;
    httplib::Client client(f.url);
    client.set_read_timeout(120, 0);
    const std::optional<Account> owner = signUp(client, f.anonKey);
    const std::optional<Account> other = signUp(client, f.anonKey);
    if (!owner || !other || !storeGoals(client, f.anonKey, *owner, GoalCount)
        || !storeGoals(client, f.anonKey, *other, 1))
        return std::nullopt;
    f.accessToken = owner->accessToken;
    f.userId = owner->userId;
    f.email = owner->email;
    f.other = *other;
    return f;
}

void removeFixture(const Fixture& f)
{
    PGconn* connection = PQconnectdb(f.databaseUrl.c_str());
    for (const QString& id : { f.userId, f.other.userId }) {
        const QByteArray sql = "DELETE FROM auth.users WHERE id = '" + id.toLatin1() + "'";
        PQclear(PQexec(connection, sql.constData()));
    }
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

// Medians of each timed case, by the load beside it (range(0)).
using TimesByLoad = std::map<int64_t, std::vector<double>>;

TimesByLoad& readMilliseconds()
{
    static TimesByLoad times;
    return times;
}

TimesByLoad& otherReadMilliseconds()
{
    static TimesByLoad times;
    return times;
}

TimesByLoad& signInMilliseconds()
{
    static TimesByLoad times;
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Threads that each run `work` again and again until the load is dropped.
class Load
{
public:
    Load(int count, std::function<void(int index)> work)
    {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this, work, i] {
                while (!m_done)
                    work(i);
            });
        }
    }
    ~Load()
    {
        m_done = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_done = false;
    std::vector<std::thread> m_threads;
};

// One account's one-row read of its own goals, timed into `times`; the
// benchmark is skipped when a read is not answered.
void timeOneRowReads(
    benchmark::State& state, const Fixture& f, const Account& reader, std::vector<double>& times)
{
    httplib::Client client(f.url);
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    const httplib::Headers headers { { "apikey", f.anonKey },
        { "Authorization", "Bearer " + reader.accessToken } };
    const std::string path
        = "/rest/v1/goals?select=id,title&user_id=eq." + reader.userId.toStdString() + "&limit=1";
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
    timeOneRowReads(
        state, f, Account { f.email, f.accessToken, f.userId }, readMilliseconds()[state.range(0)]);
}
BENCHMARK(BM_OneRowRead)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Clients that read all the owner's goals with every list a goal embeds,
// each on its own connection.
std::function<void(int)> heavyReads(const Fixture& f)
{
    const std::string path = "/rest/v1/goals?select=id,title,goal_apps(*),goal_notifications(*),"
                             "goal_categories(*),goal_tags(*)&user_id=eq."
        + f.userId.toStdString();
    const httplib::Headers headers { { "apikey", f.anonKey },
        { "Authorization", "Bearer " + f.accessToken } };
    return [url = f.url, path, headers](int) {
        thread_local httplib::Client client(url);
        client.set_read_timeout(60, 0);
        client.Get(path, headers);
    };
}

// Another user's one-row read, with range(0) heavy readers of the owner's beside it.
void BM_OtherUsersOneRowRead(benchmark::State& state)
{
    if (!fixture()) {
        state.SkipWithError("no local backend (source its env file)");
        return;
    }
    const Fixture& f = *fixture();
    std::optional<Load> load;
    if (state.range(0) > 0)
        load.emplace(int(state.range(0)), heavyReads(f));
    timeOneRowReads(state, f, f.other, otherReadMilliseconds()[state.range(0)]);
}
BENCHMARK(BM_OtherUsersOneRowRead)
    ->Arg(0)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// A client address of its own: all of 127/8 is this machine, and the
// gateway tells clients apart by their address.
std::string addressOfItsOwn(int i)
{
    return "127.77." + std::to_string(1 + i / 250) + "." + std::to_string(2 + i % 250);
}

// The status of a password sign-in sent from `from`, or 0 without an answer.
int signInFrom(const Fixture& f, const std::string& from, const std::string& password)
{
    const QByteArray body = QJsonDocument(QJsonObject { { "email", QString::fromStdString(f.email) },
                                              { "password", QString::fromStdString(password) } })
                                .toJson(QJsonDocument::Compact);
    const std::string request = "POST /auth/v1/token?grant_type=password HTTP/1.1\r\nHost: bench\r\napikey: "
        + f.anonKey + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body.toStdString();
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in gateway {};
    gateway.sin_family = AF_INET;
    gateway.sin_port = htons(uint16_t(std::stoi(f.url.substr(f.url.rfind(':') + 1))));
    inet_pton(AF_INET, "127.0.0.1", &gateway.sin_addr);
    std::string reply;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0
        && ::connect(socket, reinterpret_cast<sockaddr*>(&gateway), sizeof gateway) == 0
        && ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        char buffer[4096];
        ssize_t read = 0;
        while (
            reply.find("\r\n") == std::string::npos && (read = ::recv(socket, buffer, sizeof buffer, 0)) > 0)
            reply.append(buffer, size_t(read));
    }
    ::close(socket);
    // "HTTP/1.1 200 OK": the status stands after the first blank.
    return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0;
}

// Clients, each from an address of its own, that keep guessing the owner's
// password at an attacker's pace.
std::function<void(int)> guesses(const Fixture& f)
{
    return [&f](int index) {
        thread_local int guess = 0;
        signInFrom(f, addressOfItsOwn(index), "guess " + std::to_string(guess++));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
}

// The owner's sign-in from where they signed in before, with range(0)
// clients guessing the password meanwhile.
void BM_OwnerSignIn(benchmark::State& state)
{
    if (!fixture()) {
        state.SkipWithError("no local backend (source its env file)");
        return;
    }
    const Fixture& f = *fixture();
    const std::string home = addressOfItsOwn(1000);
    if (signInFrom(f, home, BenchPassword) != 200) {
        state.SkipWithError("the owner could not sign in");
        return;
    }
    std::optional<Load> load;
    if (state.range(0) > 0)
        load.emplace(int(state.range(0)), guesses(f));
    std::vector<double>& times = signInMilliseconds()[state.range(0)];
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const int status = signInFrom(f, home, BenchPassword);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (status != 200) {
            state.SkipWithError(("the owner's sign-in was answered " + std::to_string(status)).c_str());
            return;
        }
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_OwnerSignIn)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void printRatio(
    const char* what, const std::map<int64_t, std::vector<double>>& times, int64_t loaded, const char* target)
{
    if (times.contains(0) && times.contains(loaded) && median(times.at(0)) > 0)
        std::printf("%s: %.3f ms / %.3f ms = %.2fx (target: within %s)\n", what, median(times.at(loaded)),
            median(times.at(0)), median(times.at(loaded)) / median(times.at(0)), target);
}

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
        printRatio("one-row read, median beside 60 slow bodies / idle", readMilliseconds(), 60, "2x");
        printRatio("another user's one-row read, median beside 16 heavy readers / idle",
            otherReadMilliseconds(), 16, "3x");
        printRatio(
            "the owner's sign-in, median while 64 clients guess / alone", signInMilliseconds(), 64, "2x");
        removeFixture(*fixture());
    }
    benchmark::Shutdown();
    return 0;
}
