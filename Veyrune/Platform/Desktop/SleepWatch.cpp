#include "SleepWatch.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QDBusConnection>

namespace {
const QString LogindService = QStringLiteral("org.freedesktop.login1");
const QString LogindPath = QStringLiteral("/org/freedesktop/login1");
const QString LogindManager = QStringLiteral("org.freedesktop.login1.Manager");
constexpr QStringView logTag = u"[SleepWatch]";
} // namespace

SleepWatch::SleepWatch(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()
        || !bus.connect(LogindService, LogindPath, LogindManager, QStringLiteral("PrepareForSleep"), this,
            SLOT(prepareForSleep(bool))))
        Log::debug(logTag, {}, QStringLiteral("No system bus: a wake is noticed by the clock alone"));
}

void SleepWatch::prepareForSleep(bool start)
{
    Log::line(logTag, {},
        start ? QStringLiteral("The computer goes to sleep") : QStringLiteral("The computer woke"));
    if (!start)
        Q_EMIT woke();
}
