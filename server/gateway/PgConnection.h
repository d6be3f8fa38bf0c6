#pragma once

#include "PgResult.h"
#include "SqlParams.h"

#include <QByteArray>

#include <libpq-fe.h>

#include <functional>
#include <memory>

// One libpq connection, used by one request at a time.
class PgConnection
{
public:
    explicit PgConnection(const QByteArray& conninfo);

    bool connected() const;
    QString errorMessage() const;
    // Reconnects after the server dropped the connection, whether a
    // statement met that or it happened while the connection waited, and
    // ends a transaction left open.
    void ensureConnected();

    PgResult exec(const QByteArray& sql);
    PgResult exec(const QString& sql, const SqlParams& params);
    // Hands each row to `eachRow` as it arrives, in a result of its own, so
    // that the caller works on the first rows while the server still sends
    // the rest. The result returned holds the statement's outcome and no rows.
    // What `eachRow` throws cancels the statement and is thrown once the
    // connection is ready again.
    using RowSink = std::function<void(const PgResult& row)>;
    PgResult exec(const QString& sql, const SqlParams& params, const RowSink& eachRow);

private:
    void configureSession();
    void cancel();
    bool endedByServer() const;

    std::unique_ptr<PGconn, decltype(&PQfinish)> m_connection;
};
