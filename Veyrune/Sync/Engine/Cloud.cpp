#include "Cloud.h"

#include "Veyrune/Platform/Foundation/Log.h"

namespace {

QString setting(const char* name, const char* builtIn)
{
    const QString overridden = qEnvironmentVariable(name);
    return overridden.isEmpty() ? QString::fromUtf8(builtIn) : overridden;
}

} // namespace

QUrl Cloud::url()
{
    const QUrl parsed(setting("VEYRUNE_BACKEND_URL", VEYRUNE_BACKEND_URL), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative())
        Log::line(u"[Cloud]", Log::Marker::Failed, QStringLiteral("The backend URL is not an absolute URL"));
    return parsed;
}

QString Cloud::apiKey()
{
    return setting("VEYRUNE_ANON_KEY", VEYRUNE_ANON_KEY);
}
