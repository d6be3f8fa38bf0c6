#pragma once

#include <QByteArray>

// Proof Key for Code Exchange (RFC 7636) for the browser sign-in.
namespace Pkce {

// 64 characters from the unreserved set, drawn from the system's CSPRNG.
QByteArray makeVerifier();

// base64url(SHA-256(verifier)) without padding, for code_challenge_method s256.
QByteArray challenge(const QByteArray& verifier);

} // namespace Pkce
