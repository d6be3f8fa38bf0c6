#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QByteArray>
#include <QJsonObject>

// HS256 JSON Web Tokens, the only kind this backend issues or accepts.
namespace Jwt {

QByteArray sign(const QJsonObject& claims, const QByteArray& secret);

// The claims of a token signed with the secret, with an expiry that is after
// nowSecs, and carrying one of the roles the database knows. Any other algorithm, "none"
// included, is refused.
Result<QJsonObject> verify(const QByteArray& token, const QByteArray& secret, qint64 nowSecs);

// The public API key: role anon, far-future expiry.
QByteArray mintAnonKey(const QByteArray& secret, qint64 nowSecs);

} // namespace Jwt
