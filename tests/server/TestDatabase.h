#pragma once

#include <QJsonDocument>
#include <QJsonObject>

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A plain connection to the local backend's database, for tests of the
// schema itself: statements as the superuser, or one statement as the
// gateway would run a request.

struct QueryResult
{
    bool ok = false;
    std::string sqlState;
    std::string message;
    std::vector<std::vector<std::string>> rows;
    long affected = 0;

    std::string value(size_t row = 0, size_t column = 0) const
    {
        return row < rows.size() && column < rows[row].size() ? rows[row][column] : std::string();
    }
};

// What runs as the superuser around a probe, inside its transaction:
// `setup` before it, `check` after it (its result lands in `checked`).
struct Around
{
    std::vector<std::string> setup;
    std::string check;
    QueryResult* checked = nullptr;

    static Around before(std::vector<std::string> statements)
    {
        Around around;
        around.setup = std::move(statements);
        return around;
    }
};

class Database
{
public:
    explicit Database(const std::string& url)
        : m_conn(PQconnectdb(url.c_str()), &PQfinish)
    {
        PQsetNoticeReceiver(m_conn.get(), &Database::receiveNotice, this);
    }
    // The notice receiver holds `this`.
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool connected() const { return PQstatus(m_conn.get()) == CONNECTION_OK; }
    std::string error() const { return PQerrorMessage(m_conn.get()); }

    QueryResult run(const std::string& sql, const std::vector<std::string>& params = {})
    {
        std::vector<const char*> values;
        for (const auto& p : params)
            values.push_back(p.c_str());
        std::unique_ptr<PGresult, decltype(&PQclear)> res(
            PQexecParams(
                m_conn.get(), sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
            &PQclear);
        QueryResult out;
        const auto status = PQresultStatus(res.get());
        out.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!out.ok) {
            const char* state = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
            out.sqlState = state ? state : "";
            out.message = PQresultErrorMessage(res.get());
            return out;
        }
        for (int r = 0; r < PQntuples(res.get()); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < PQnfields(res.get()); ++c)
                row.emplace_back(PQgetvalue(res.get(), r, c));
            out.rows.push_back(std::move(row));
        }
        const std::string tuples = PQcmdTuples(res.get());
        out.affected = tuples.empty() ? 0 : std::stol(tuples);
        return out;
    }

    enum class Finish { Rollback, Commit };

    // Runs one statement as the gateway would for a request: in its own
    // transaction, as role `role`, with the JWT claims of `userId` (none for
    // anon). Rolled back unless asked otherwise, so probes leave nothing behind.
    QueryResult runAs(const std::string& role, const std::string& userId, const std::string& email,
        const std::string& sql, Finish finish = Finish::Rollback, const Around& around = {})
    {
        run("BEGIN");
        for (const std::string& statement : around.setup) {
            const QueryResult setup = run(statement);
            EXPECT_TRUE(setup.ok) << setup.message;
        }
        const QJsonObject claims = userId.empty()
            ? QJsonObject { { "role", "anon" } }
            : QJsonObject { { "sub", QString::fromStdString(userId) }, { "role", "authenticated" },
                  { "email", QString::fromStdString(email) } };
        run("SET LOCAL ROLE " + role);
        run("SELECT set_config('request.jwt.claims', $1, true), set_config('request.jwt.claim.sub', $2, "
            "true)",
            { QJsonDocument(claims).toJson(QJsonDocument::Compact).toStdString(), userId });
        QueryResult result = run(sql);
        if (around.checked) {
            run("RESET ROLE");
            *around.checked = run(around.check);
        }
        run(finish == Finish::Commit && result.ok ? "COMMIT" : "ROLLBACK");
        return result;
    }

    // While collecting, the server's notices (RAISE NOTICE, auto_explain's
    // plans) are kept for the test instead of going to stderr.
    void collectNotices(bool on) { m_collecting = on; }
    std::vector<std::string> takeNotices() { return std::exchange(m_notices, {}); }

private:
    static void receiveNotice(void* self, const PGresult* notice)
    {
        auto* db = static_cast<Database*>(self);
        const char* text = PQresultErrorMessage(notice);
        if (db->m_collecting)
            db->m_notices.emplace_back(text);
        else
            std::fputs(text, stderr);
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn;
    bool m_collecting = false;
    std::vector<std::string> m_notices;
};
