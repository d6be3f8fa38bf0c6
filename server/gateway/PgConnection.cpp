#include "PgConnection.h"

#include <poll.h>

#include <exception>
#include <optional>

PgConnection::PgConnection(const QByteArray& conninfo)
    : m_connection(PQconnectdb(conninfo.constData()), &PQfinish)
{
    configureSession();
}

// The reply writer reads values in these text forms.
void PgConnection::configureSession()
{
    constexpr auto Settings = "SET client_encoding = 'UTF8'; SET timezone = 'UTC'; SET datestyle = 'ISO';"
                              " SET intervalstyle = 'postgres'; SET extra_float_digits = 1";
    if (connected())
        exec(Settings);
}

bool PgConnection::connected() const
{
    return PQstatus(m_connection.get()) == CONNECTION_OK;
}

QString PgConnection::errorMessage() const
{
    return QString::fromUtf8(PQerrorMessage(m_connection.get())).trimmed();
}

void PgConnection::ensureConnected()
{
    if (!connected() || endedByServer()) {
        PQreset(m_connection.get());
        configureSession();
        return;
    }
    // A request that ended abnormally must not hand its open transaction,
    // with its role and claims, to the next one.
    if (PQtransactionStatus(m_connection.get()) != PQTRANS_IDLE)
        exec("ROLLBACK");
}

// A connection waiting in the pool is sent nothing until it asks, so
// anything to read on it is the server ending it: a database restarted, or
// its process stopped (by an administrator, or for memory on a loaded
// machine). libpq learns of that only from the next statement, which would
// fail the request that holds the connection; found here, the connection is
// made again first.
bool PgConnection::endedByServer() const
{
    pollfd socket { PQsocket(m_connection.get()), POLLIN, 0 };
    return ::poll(&socket, 1, 0) > 0;
}

void PgConnection::cancel()
{
    const std::unique_ptr<PGcancel, decltype(&PQfreeCancel)> request(
        PQgetCancel(m_connection.get()), &PQfreeCancel);
    char error[256] = {};
    if (request)
        PQcancel(request.get(), error, sizeof error);
}

PgResult PgConnection::exec(const QByteArray& sql)
{
    return PgResult(PQexec(m_connection.get(), sql.constData()));
}

PgResult PgConnection::exec(const QString& sql, const SqlParams& params)
{
    const QByteArray text = sql.toUtf8();
    const auto values = params.pointers();
    const auto lengths = params.lengths();
    return PgResult(PQexecParams(m_connection.get(), text.constData(), params.count(), params.types(),
        values.data(), lengths.data(), nullptr, 0));
}

PgResult PgConnection::exec(const QString& sql, const SqlParams& params, const RowSink& eachRow)
{
    PGconn* connection = m_connection.get();
    const QByteArray text = sql.toUtf8();
    const auto values = params.pointers();
    const auto lengths = params.lengths();
    if (!PQsendQueryParams(connection, text.constData(), params.count(), params.types(), values.data(),
            lengths.data(), nullptr, 0))
        return PgResult(PQmakeEmptyPGresult(connection, PGRES_FATAL_ERROR));
    PQsetSingleRowMode(connection);
    std::optional<PgResult> outcome;
    std::exception_ptr refused;
    // Every result is read, also after a failure, so the connection is ready
    // for its next statement.
    while (PGresult* next = PQgetResult(connection)) {
        PgResult result(next);
        if (PQresultStatus(next) != PGRES_SINGLE_TUPLE) {
            if (!outcome)
                outcome.emplace(std::move(result));
        } else if (!refused) {
            try {
                eachRow(result);
            } catch (...) {
                // The rows left would only be read to be dropped: the server
                // stops sending them.
                refused = std::current_exception();
                cancel();
            }
        }
    }
    if (refused)
        std::rethrow_exception(refused);
    return outcome ? std::move(*outcome) : PgResult(PQmakeEmptyPGresult(connection, PGRES_FATAL_ERROR));
}
