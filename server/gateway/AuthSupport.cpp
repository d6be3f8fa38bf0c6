#include "AuthSupport.h"

#include <QCryptographicHash>

namespace AuthSupport {

namespace {

constexpr qsizetype MinimumPasswordLength = 6;

}

ApiError authError(int status, const char* code, const QString& message)
{
    return ApiError { status, QString::fromLatin1(code), message, {}, {} };
}

QByteArray digest(const QByteArray& secret)
{
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256).toHex();
}

bool isStrongEnough(const QString& password)
{
    return password.size() >= MinimumPasswordLength;
}

} // namespace AuthSupport
