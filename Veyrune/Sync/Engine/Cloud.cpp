#include "Cloud.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoreApplication>
#include <QThread>

namespace {

QString setting(const char* name, const char* builtIn)
{
    const QString overridden = qEnvironmentVariable(name);
    return overridden.isEmpty() ? QString::fromUtf8(builtIn) : overridden;
}

} // namespace

QUrl Cloud::url()
{
    static const QUrl value = [] {
        const QUrl parsed(setting("VEYRUNE_BACKEND_URL", VEYRUNE_BACKEND_URL), QUrl::StrictMode);
        if (!parsed.isValid() || parsed.isRelative())
            Log::line(
                u"[Cloud]", Log::Marker::Failed, QStringLiteral("The backend URL is not an absolute URL"));
        return parsed;
    }();
    return value;
}

QString Cloud::apiKey()
{
    static const QString value = setting("VEYRUNE_ANON_KEY", VEYRUNE_ANON_KEY);
    return value;
}

BackendClient& Cloud::client()
{
    // Never destroyed: a network manager torn down after the application
    // object at exit would crash.
    static BackendClient* const instance = [] {
        auto* client = new BackendClient(url(), apiKey());
        // Its requests run on the main thread, whichever thread asked first.
        if (QCoreApplication::instance()
            && QThread::currentThread() != QCoreApplication::instance()->thread())
            client->moveToThread(QCoreApplication::instance()->thread());
        return client;
    }();
    return *instance;
}
