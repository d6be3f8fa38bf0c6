#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where the auth server sends the browser back after a browser sign-in. The
// program's packaging may name an address ("AuthRedirectURL", the setting
// VEYRUNE_AUTH_REDIRECT_URL); without a usable one, the "veyrune" address
// the desktop entry registers, which hands the callback to the running
// program.
namespace AuthRedirect {

inline const QUrl Fallback { QStringLiteral("veyrune://auth-callback") };

// The configured address when it is text that parses as an absolute URL,
// the fallback otherwise.
QUrl resolve(const std::optional<QString>& configured);

// The setting of this installation.
std::optional<QString> configured();

} // namespace AuthRedirect
