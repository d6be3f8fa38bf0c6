#include "PgConnection.h"

PgConnection::PgConnection(const QByteArray& conninfo)
    : m_connection(PQconnectdb(conninfo.constData()), &PQfinish)
{ }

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
    if (!connected())
        PQreset(m_connection.get());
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
