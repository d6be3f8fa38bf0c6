#include "AuthRedirect.h"

namespace AuthRedirect {

QUrl resolve(const std::optional<QString>& configured)
{
    if (!configured)
        return Fallback;
    const QUrl url(configured->trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || configured->trimmed().isEmpty())
        return Fallback;
    return url;
}

std::optional<QString> configured()
{
    if (!qEnvironmentVariableIsSet("VEYRUNE_AUTH_REDIRECT_URL"))
        return std::nullopt;
    return qEnvironmentVariable("VEYRUNE_AUTH_REDIRECT_URL");
}

} // namespace AuthRedirect
