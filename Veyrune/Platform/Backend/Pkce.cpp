#include "Pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace Pkce {

QByteArray makeVerifier()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    static constexpr int alphabetSize = sizeof(alphabet) - 1;
    constexpr int length = 64;
    QByteArray verifier(length, Qt::Uninitialized);
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& c : verifier)
        c = alphabet[random->bounded(alphabetSize)];
    return verifier;
}

QByteArray challenge(const QByteArray& verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace Pkce
