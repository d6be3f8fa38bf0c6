#include "BenchAccount.h"

#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Backend/MemorySessionStore.h"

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
