#include "server/gateway/Gateway.h"
#include "server/gateway/GatewayLog.h"
#include "server/gateway/Jwt.h"

#include <QDateTime>
#include <QStringList>

#include <malloc.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

int mintAnonKey()
{
    const QByteArray secret = qgetenv("VEYRUNE_JWT_SECRET");
    if (secret.isEmpty()) {
        std::fputs("VEYRUNE_JWT_SECRET is not set\n", stderr);
        return 2;
    }
    std::puts(Jwt::mintAnonKey(secret, QDateTime::currentSecsSinceEpoch()).constData());
    return 0;
}

// SIGTERM and SIGINT are taken by a thread of their own, so stopping the
// server happens outside a signal handler.
std::thread stopOnSignal(Gateway& gateway)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return std::thread([&gateway, signals] {
        int received = 0;
        sigwait(&signals, &received);
        gateway.stop();
    });
}

// A pull of thousands of rows takes tens of megabytes for a moment (the rows
// from PostgreSQL, their JSON, the reply). Given back to the system after
// every reply, that memory page-faulted in anew on the next one, a third of
// the gateway's time; kept, it is reused.
void keepFreedMemory()
{
    constexpr int Largest = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, Largest);
    mallopt(M_TRIM_THRESHOLD, 8 * Largest);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--mint-anon-key")
        return mintAnonKey();

    QStringList missing;
    GatewayConfig config = GatewayConfig::fromEnvironment(&missing);
    if (!missing.isEmpty()) {
        std::fprintf(
            stderr, "settings missing or not valid: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    keepFreedMemory();
    // Stored objects (private attachments among them) and their folders are
    // this user's alone: files 0600, folders 0700.
    ::umask(077);
    Gateway gateway(std::move(config));
    std::thread signalThread = stopOnSignal(gateway);
    signalThread.detach();
    if (!gateway.prepare())
        return 1;
    return gateway.run() ? 0 : 1;
}
