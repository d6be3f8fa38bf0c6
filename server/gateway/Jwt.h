#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringView>

// HS256 JSON Web Tokens, the only kind this backend issues or accepts.
namespace Jwt {

// Who this backend's tokens come from, and whom a user's token is for: a
// token naming another issuer or audience was made for some other service
// that may share the secret, and grants nothing here.
inline constexpr QStringView Issuer { u"veyrune" };
inline constexpr QStringView Audience { u"authenticated" };

QByteArray sign(const QJsonObject& claims, const QByteArray& secret);

// The claims of a token signed with the secret, issued by this backend, for
// no audience or this backend's, valid at nowSecs (its expiry after it, any
// "not before" at or before it), and carrying one of the roles the database
// knows. Any other algorithm, "none" included, is refused.
Result<QJsonObject> verify(const QByteArray& token, const QByteArray& secret, qint64 nowSecs);

// The public API key: role anon, far-future expiry.
QByteArray mintAnonKey(const QByteArray& secret, qint64 nowSecs);

} // namespace Jwt
