#pragma once

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/SessionStore.h"

#include <QJsonObject>
#include <QString>

#include <memory>

// Clients of the local backend that ./test starts, and the few things the
// tests need to look at behind its back.
namespace LiveBackend {

// A client of the local backend; its session lives in store (memory by default).
std::unique_ptr<BackendClient> client(std::shared_ptr<SessionStore> store = {});

// An address no other test uses.
QString uniqueEmail();
inline const QString password = QStringLiteral("correct horse 1");

// A client signed in as a new account.
std::unique_ptr<BackendClient> signedInClient(std::shared_ptr<SessionStore> store = {});

// An access token for claims, signed with the backend's secret.
QString signedToken(const QJsonObject& claims);

// The first column of the first row of sql, run as the database superuser.
QString queryDatabase(const QString& sql);

} // namespace LiveBackend
