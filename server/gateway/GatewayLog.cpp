#include "GatewayLog.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <mutex>

namespace {
std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

namespace GatewayLog {

void info(const QString& message)
{
    std::lock_guard lock(logMutex());
    Log::line(u"[Gateway]", Log::Marker::Done, message);
}

void failure(const QString& what, const QString& message)
{
    std::lock_guard lock(logMutex());
    Log::line(u"[Gateway][ERROR]", Log::Marker::Failed, what + QStringLiteral(": ") + message);
}

} // namespace GatewayLog
