#include "SharedBackend.h"

#include <httplib.h>

#include <QFile>
#include <QUrl>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

SharedBackend::SharedBackend(const std::function<void(GatewayConfig&)>& adjust)
    : m_gateway([&adjust](GatewayConfig& config) {
        config.confirmAddresses = true;
        config.behindProxy = true;
        if (adjust)
            adjust(config);
    })
    , m_direct(m_gateway.backend())
    , m_proxied(m_direct)
{
    startProxy();
}

SharedBackend::~SharedBackend()
{
    if (m_proxy <= 0)
        return;
    // nginx ends its workers when it is asked to stop.
    ::kill(m_proxy, SIGTERM);
    ::waitpid(m_proxy, nullptr, 0);
}

namespace {

// As the gateway's: a port found free may be taken before nginx binds it.
constexpr int ListenAttempts = 20;

} // namespace

void SharedBackend::startProxy()
{
    // As a root proxy's workers run as "nobody", who must reach its folder.
    ::chmod(QFile::encodeName(m_proxyDir.path()).constData(), 0755);
    QFile shipped(QStringLiteral(VEYRUNE_SOURCE_DIR "/server/proxy/nginx.conf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    const QString shippedText = QString::fromUtf8(shipped.readAll());
    for (int attempt = 0; attempt < ListenAttempts; ++attempt) {
        const ProxyStart started = launchProxy(shippedText);
        if (started != ProxyStart::portTaken)
            return;
    }
    FAIL() << "nginx found no free port";
}

// Starts nginx on a free port and waits for it to answer; portTaken when
// another took the port first, so that the caller tries another.
SharedBackend::ProxyStart SharedBackend::launchProxy(const QString& shipped)
{
    const int port = freeLoopbackPort();
    const QString configuration
        = QString(shipped)
              .replace(QStringLiteral("@LISTEN@"), QStringLiteral("127.0.0.1:%1").arg(port))
              .replace(
                  QStringLiteral("@GATEWAY@"), QStringLiteral("127.0.0.1:%1").arg(QUrl(m_direct.url).port()))
              .replace(QStringLiteral("@RUN_DIR@"), m_proxyDir.path());
    const QString configPath = m_proxyDir.filePath(QStringLiteral("nginx.conf"));
    QFile written(configPath);
    if (!written.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << configPath.toStdString();
        return ProxyStart::failed;
    }
    written.write(configuration.toUtf8());
    written.close();

    const QByteArray prefix = QFile::encodeName(m_proxyDir.path());
    const QByteArray config = QFile::encodeName(configPath);
    const QString errorLogPath = m_proxyDir.filePath(QStringLiteral("error.log"));
    QFile::remove(errorLogPath);
    const QByteArray errorLog = QFile::encodeName(errorLogPath);
    m_proxy = ::fork();
    if (m_proxy < 0) {
        ADD_FAILURE() << "fork failed";
        return ProxyStart::failed;
    }
    if (m_proxy == 0) {
        ::execlp("nginx", "nginx", "-p", prefix.constData(), "-c", config.constData(), "-e",
            errorLog.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    m_proxied.url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    httplib::Client health(m_proxied.url.toStdString());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        if (const auto reply = health.Get("/health"); reply && reply->status == 200)
            return ProxyStart::answering;
        int status = 0;
        if (::waitpid(m_proxy, &status, WNOHANG) == m_proxy) {
            m_proxy = -1;
            QFile log(errorLogPath);
            log.open(QIODevice::ReadOnly);
            const QByteArray said = log.readAll();
            if (said.contains("Address already in use"))
                return ProxyStart::portTaken;
            ADD_FAILURE() << "nginx ended (scripts/setup-deps installs it): " << said.toStdString();
            return ProxyStart::failed;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "nginx did not answer within a minute";
            return ProxyStart::failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}
