#include "BenchAccount.h"

#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include <QEventLoop>

#include <libpq-fe.h>

namespace {

// Runs one statement as the database's owner; answers why it failed.
QString runAsOwner(const QByteArray& sql, const QByteArray& parameter = {})
{
    const QByteArray url = qgetenv("VEYRUNE_DATABASE_URL");
    if (url.isEmpty())
        return QStringLiteral("VEYRUNE_DATABASE_URL is unset");
    PGconn* connection = PQconnectdb(url.constData());
    QString failure;
    if (PQstatus(connection) != CONNECTION_OK) {
        failure = QString::fromUtf8(PQerrorMessage(connection));
    } else {
        const char* values[] = { parameter.constData() };
        PGresult* result = PQexecParams(
            connection, sql.constData(), parameter.isNull() ? 0 : 1, nullptr, values, nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            failure = QString::fromUtf8(PQresultErrorMessage(result));
        PQclear(result);
    }
    PQfinish(connection);
    return failure;
}

} // namespace

BenchAccount BenchAccount::signUp()
{
    BenchAccount account;
    const QString url = qEnvironmentVariable("VEYRUNE_BACKEND_URL");
    if (url.isEmpty()) {
        account.error
            = QStringLiteral("VEYRUNE_BACKEND_URL is unset: start the local backend and source its env file");
        return account;
    }
    account.client = std::make_unique<BackendClient>(
        QUrl(url), qEnvironmentVariable("VEYRUNE_ANON_KEY"), std::make_shared<MemorySessionStore>());
    const QString email
        = QStringLiteral("bench-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    auto signedUp = runToEnd(account.client->auth().signUp(email, QStringLiteral("correct horse battery")));
    if (!signedUp) {
        account.error = signedUp.error().description();
        return account;
    }
    account.userId = signedUp->user.id;
    return account;
}

QString BenchAccount::upload(const QString& table, const QJsonArray& rows) const
{
    constexpr qsizetype Batch = 2000;
    for (qsizetype start = 0; start < rows.size(); start += Batch) {
        QJsonArray batch;
        for (qsizetype i = start; i < std::min(rows.size(), start + Batch); ++i)
            batch.append(rows.at(i));
        auto written = runToEnd(client->from(table).upsert(batch, QStringLiteral("id")).execute());
        if (!written)
            return written.error().description();
    }
    return {};
}

QString BenchAccount::analyze()
{
    return runAsOwner("ANALYZE");
}

void BenchAccount::remove() const
{
    if (!userId.isNull())
        (void)runAsOwner(
            "DELETE FROM auth.users WHERE id = $1", userId.toString(QUuid::WithoutBraces).toUtf8());
}

bool skippedFor(benchmark::State& state, const QString& setupError)
{
    if (setupError.isEmpty())
        return false;
    state.SkipWithError(setupError.toStdString().c_str());
    return true;
}

QNetworkRequest BenchAccount::restRequest(const QString& pathAndQuery) const
{
    QNetworkRequest request(
        QUrl(qEnvironmentVariable("VEYRUNE_BACKEND_URL") + QStringLiteral("/rest/v1/") + pathAndQuery));
    request.setRawHeader("apikey", qEnvironmentVariable("VEYRUNE_ANON_KEY").toUtf8());
    request.setRawHeader("Authorization", "Bearer " + client->auth().currentSession()->accessToken.toUtf8());
    return request;
}

bool BenchAccount::bareUpsert(
    QNetworkAccessManager& network, const QString& table, const QByteArray& body) const
{
    QNetworkRequest request = restRequest(table + QStringLiteral("?on_conflict=id"));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Prefer", "return=minimal,resolution=merge-duplicates");
    return awaitBody(network.post(request, body)).has_value();
}

std::optional<QByteArray> awaitBody(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // One of several replies under way may have finished while another was awaited.
    if (!reply->isFinished())
        loop.exec();
    std::optional<QByteArray> body;
    if (reply->error() == QNetworkReply::NoError)
        body = reply->readAll();
    reply->deleteLater();
    return body;
}
