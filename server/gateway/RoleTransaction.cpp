#include "RoleTransaction.h"

#include "PostgresErrors.h"

namespace {

QByteArray beginAs(const QString& role)
{
    // The role name comes from a verified token and is one of three fixed names.
    if (role == u"service_role")
        return "BEGIN; SET LOCAL ROLE service_role";
    if (role == u"authenticated")
        return "BEGIN; SET LOCAL ROLE authenticated";
    return "BEGIN; SET LOCAL ROLE anon";
}

void check(PgConnection& connection, const PgResult& result, const Claims& claims)
{
    if (result.ok())
        return;
    connection.exec("ROLLBACK");
    throw PostgresErrors::fromResult(result, claims.role == u"anon");
}

template <typename Statement>
PgResult runAs(PgConnection& connection, const Claims& claims, const Statement& statement)
{
    check(connection, connection.exec(beginAs(claims.role)), claims);
    SqlParams settings;
    const QString claimsParam = settings.add(claims.json);
    const QString subjectParam = settings.add(claims.subject.toUtf8());
    const QString roleParam = settings.add(claims.role.toUtf8());
    const QString emailParam = settings.add(claims.email.toUtf8());
    const QString clientParam = settings.add(claims.clientAddress.toUtf8());
    const QString signedInParam = settings.add(QByteArray(claims.isUser() ? "on" : "off"));
    QString setup = QStringLiteral("SELECT set_config('request.jwt.claims', %1, true), "
                                   "set_config('request.jwt.claim.sub', %2, true), "
                                   "set_config('request.jwt.claim.role', %3, true), "
                                   "set_config('request.jwt.claim.email', %4, true), "
                                   "set_config('veyrune.client_address', %5, true), "
                                   "set_config('veyrune.client_signed_in', %6, true)")
                        .arg(claimsParam, subjectParam, roleParam, emailParam, clientParam, signedInParam);
    // The session is checked in the same round trip as the settings.
    if (claims.belongsToSession()) {
        if (!claims.namesSession()) {
            connection.exec("ROLLBACK");
            throw ApiErrors::unauthorized(QStringLiteral("JWT names no session"));
        }
        setup += QStringLiteral(", auth.session_is_live(%1::uuid, %2::uuid)")
                     .arg(settings.add(claims.sessionId.toUtf8()), subjectParam);
    }
    const PgResult configured = connection.exec(setup, settings);
    check(connection, configured, claims);
    if (claims.belongsToSession() && configured.text(0, 6) != u"t") {
        connection.exec("ROLLBACK");
        throw ApiErrors::unauthorized(QStringLiteral("JWT session has ended"));
    }
    PgResult result = [&] {
        try {
            return statement();
        } catch (...) {
            connection.exec("ROLLBACK");
            throw;
        }
    }();
    check(connection, result, claims);
    check(connection, connection.exec("COMMIT"), claims);
    return result;
}

} // namespace

namespace RoleTransaction {

PgResult run(PgConnection& connection, const Claims& claims, const QString& sql, const SqlParams& params)
{
    return runAs(connection, claims, [&] { return connection.exec(sql, params); });
}

PgResult run(PgConnection& connection, const Claims& claims, const QString& sql, const SqlParams& params,
    const PgConnection::RowSink& eachRow)
{
    return runAs(connection, claims, [&] { return connection.exec(sql, params, eachRow); });
}

} // namespace RoleTransaction
