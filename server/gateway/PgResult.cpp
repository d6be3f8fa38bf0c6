#include "PgResult.h"

PgResult::PgResult(PGresult* result)
    : m_result(result, &PQclear)
{ }

bool PgResult::ok() const
{
    const ExecStatusType status = PQresultStatus(m_result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int PgResult::rows() const
{
    return PQntuples(m_result.get());
}

bool PgResult::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column);
}

QByteArray PgResult::bytes(int row, int column) const
{
    return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

QString PgResult::text(int row, int column) const
{
    return QString::fromUtf8(
        PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

int PgResult::columns() const
{
    return PQnfields(m_result.get());
}

QByteArray PgResult::columnName(int column) const
{
    return QByteArray(PQfname(m_result.get(), column));
}

Oid PgResult::columnType(int column) const
{
    return PQftype(m_result.get(), column);
}

QString PgResult::field(int code) const
{
    const char* value = PQresultErrorField(m_result.get(), code);
    return value ? QString::fromUtf8(value) : QString();
}

QString PgResult::sqlState() const
{
    const QString state = field(PG_DIAG_SQLSTATE);
    // A lost connection leaves no SQLSTATE; it reads as "connection failure".
    return state.isEmpty() && !ok() ? QStringLiteral("08006") : state;
}

QString PgResult::message() const
{
    const QString primary = field(PG_DIAG_MESSAGE_PRIMARY);
    return primary.isEmpty() ? QString::fromUtf8(PQresultErrorMessage(m_result.get())).trimmed() : primary;
}

QString PgResult::detail() const
{
    return field(PG_DIAG_MESSAGE_DETAIL);
}

QString PgResult::hint() const
{
    return field(PG_DIAG_MESSAGE_HINT);
}
