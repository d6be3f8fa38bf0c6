#include "LiveBackend.h"

#include "Collect.h"
#include "Support/TestBackend.h"

#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

namespace LiveBackend {

std::unique_ptr<BackendClient> client(std::shared_ptr<SessionStore> store)
{
    const TestBackend& backend = TestBackend::require();
    return std::make_unique<BackendClient>(QUrl(backend.url), backend.anonKey,
        store ? std::move(store) : std::make_shared<MemorySessionStore>());
}

QString uniqueEmail()
{
    return QStringLiteral("client-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128));
}

std::unique_ptr<BackendClient> signedInClient(std::shared_ptr<SessionStore> store)
{
    auto result = client(std::move(store));
    const BackendResult<SignUpResult> signUp = runToEnd(result->auth().signUp(uniqueEmail(), password));
    EXPECT_TRUE(signUp.ok()) << (signUp ? "" : signUp.error().description().toStdString());
    return result;
}

QString signedToken(const QJsonObject& claims)
{
    const auto part = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const QByteArray head = part(R"({"alg":"HS256","typ":"JWT"})") + '.'
        + part(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    const QByteArray signature = QMessageAuthenticationCode::hash(
        head, TestBackend::require().jwtSecret.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(head + '.' + part(signature));
}

QString queryDatabase(const QString& sql)
{
    // The address (with its password) goes through the environment: a
    // command line is readable by every local user.
    const QUrl database(TestBackend::require().databaseUrl);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"), database.host());
    environment.insert(QStringLiteral("PGPORT"), QString::number(database.port()));
    environment.insert(QStringLiteral("PGUSER"), database.userName());
    environment.insert(QStringLiteral("PGPASSWORD"), database.password());
    environment.insert(QStringLiteral("PGDATABASE"), database.path().mid(1));
    QProcess psql;
    psql.setProcessEnvironment(environment);
    psql.start(QStringLiteral("psql"),
        { QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"),
            QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), sql });
    psql.waitForFinished(30'000);
    EXPECT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
    return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}

} // namespace LiveBackend
