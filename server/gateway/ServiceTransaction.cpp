#include "ServiceTransaction.h"

#include "ApiError.h"
#include "PostgresErrors.h"

namespace {
ApiError databaseFailure(const PgResult& result)
{
    // A value past its column's bound is the request's fault; the refusal
    // names the column and the bound, as the schema words it.
    if (result.sqlState() == u"22001" || result.sqlState() == u"23514")
        return ApiError { 400, QStringLiteral("validation_failed"), result.message(), {}, {} };
    if (const std::optional<int> wait = PostgresErrors::retryAfter(result))
        return ApiError { 429, QStringLiteral("over_email_send_rate_limit"), result.message(), {}, {}, wait };
    return ApiError { 500, QStringLiteral("unexpected_failure"),
        QStringLiteral("Database error (%1)").arg(result.sqlState()), {}, {} };
}
} // namespace

ServiceTransaction::ServiceTransaction(PgConnection& connection)
    : m_connection(connection)
{
    const PgResult begun = m_connection.exec("BEGIN");
    if (!begun.ok()) {
        m_open = false;
        throw databaseFailure(begun);
    }
}

ServiceTransaction::~ServiceTransaction()
{
    if (m_open)
        m_connection.exec("ROLLBACK");
}

PgResult ServiceTransaction::exec(const QString& sql, const SqlParams& params)
{
    PgResult result = m_connection.exec(sql, params);
    if (!result.ok())
        throw databaseFailure(result);
    return result;
}

void ServiceTransaction::commit()
{
    m_open = false;
    const PgResult committed = m_connection.exec("COMMIT");
    if (!committed.ok())
        throw databaseFailure(committed);
}

PgResult ServiceTransaction::run(PgConnection& connection, const QString& sql, const SqlParams& params)
{
    ServiceTransaction transaction(connection);
    PgResult result = transaction.exec(sql, params);
    transaction.commit();
    return result;
}
