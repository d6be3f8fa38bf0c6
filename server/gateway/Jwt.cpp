#include "Jwt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QMessageAuthenticationCode>

namespace {

constexpr auto Base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encodePart(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(Base64Url);
}

QByteArray signature(const QByteArray& signingInput, const QByteArray& secret)
{
    return QMessageAuthenticationCode::hash(signingInput, secret, QCryptographicHash::Sha256);
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::optional<QJsonObject> decodePart(const QByteArray& part)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        part, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

bool knownRole(const QString& role)
{
    return role == u"anon" || role == u"authenticated" || role == u"service_role";
}

// "aud" may be one name or a list of them; absent, the token is for anyone
// who accepts its issuer.
bool forThisAudience(const QJsonObject& claims)
{
    const QJsonValue audience = claims.value(u"aud");
    if (audience.isUndefined())
        return true;
    if (audience.isString())
        return audience.toString() == Jwt::Audience;
    return audience.isArray() && audience.toArray().contains(Jwt::Audience.toString());
}

bool validYet(const QJsonObject& claims, qint64 nowSecs)
{
    const QJsonValue notBefore = claims.value(u"nbf");
    return notBefore.isUndefined() || (notBefore.isDouble() && notBefore.toDouble() <= double(nowSecs));
}

} // namespace

namespace Jwt {

QByteArray sign(const QJsonObject& claims, const QByteArray& secret)
{
    const QJsonObject header { { QStringLiteral("alg"), QStringLiteral("HS256") },
        { QStringLiteral("typ"), QStringLiteral("JWT") } };
    const QByteArray signingInput = encodePart(header) + '.' + encodePart(claims);
    return signingInput + '.' + signature(signingInput, secret).toBase64(Base64Url);
}

Result<QJsonObject> verify(const QByteArray& token, const QByteArray& secret, qint64 nowSecs)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return Error { QStringLiteral(
            "JWSError (CompactDecodeError Invalid number of parts: Expected 3 parts; got %1)")
                           .arg(parts.size()) };
    const auto header = decodePart(parts[0]);
    if (!header || header->value(u"alg").toString() != u"HS256")
        return Error { QStringLiteral("JWSError JWSInvalidSignature") };
    const auto givenSignature = QByteArray::fromBase64Encoding(
        parts[2], QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!givenSignature || !constantTimeEqual(*givenSignature, signature(parts[0] + '.' + parts[1], secret)))
        return Error { QStringLiteral("JWSError JWSInvalidSignature") };
    const auto claims = decodePart(parts[1]);
    if (!claims)
        return Error { QStringLiteral("JWSError JWSInvalidSignature") };
    // A token without an expiry would be good forever.
    const QJsonValue expiry = claims->value(u"exp");
    if (!expiry.isDouble())
        return Error { QStringLiteral("JWT has no expiry") };
    if (expiry.toDouble() <= double(nowSecs))
        return Error { QStringLiteral("JWT expired") };
    if (!validYet(*claims, nowSecs))
        return Error { QStringLiteral("JWT not yet valid") };
    if (claims->value(u"iss").toString() != Issuer)
        return Error { QStringLiteral("JWT issuer is not accepted") };
    if (!forThisAudience(*claims))
        return Error { QStringLiteral("JWT audience is not accepted") };
    if (!knownRole(claims->value(u"role").toString()))
        return Error { QStringLiteral("JWT role is not allowed") };
    return *claims;
}

QByteArray mintAnonKey(const QByteArray& secret, qint64 nowSecs)
{
    constexpr qint64 TenYears = 10LL * 365 * 24 * 3600;
    const QJsonObject claims {
        { QStringLiteral("iss"), Issuer.toString() },
        { QStringLiteral("role"), QStringLiteral("anon") },
        { QStringLiteral("iat"), double(nowSecs) },
        { QStringLiteral("exp"), double(nowSecs + TenYears) },
    };
    return sign(claims, secret);
}

} // namespace Jwt
