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

void SharedBackend::startProxy()
{
    // As a root proxy's workers run as "nobody", who must reach its folder.
    ::chmod(QFile::encodeName(m_proxyDir.path()).constData(), 0755);
    QFile shipped(QStringLiteral(VEYRUNE_SOURCE_DIR "/server/proxy/nginx.conf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    const int port = freeLoopbackPort();
    const QString configuration
        = QString::fromUtf8(shipped.readAll())
              .replace(QStringLiteral("@LISTEN@"), QStringLiteral("127.0.0.1:%1").arg(port))
              .replace(
                  QStringLiteral("@GATEWAY@"), QStringLiteral("127.0.0.1:%1").arg(QUrl(m_direct.url).port()))
              .replace(QStringLiteral("@RUN_DIR@"), m_proxyDir.path());
    const QString configPath = m_proxyDir.filePath(QStringLiteral("nginx.conf"));
    QFile written(configPath);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(configuration.toUtf8());
    written.close();

    const QByteArray prefix = QFile::encodeName(m_proxyDir.path());
    const QByteArray config = QFile::encodeName(configPath);
    const QByteArray errorLog = QFile::encodeName(m_proxyDir.filePath(QStringLiteral("error.log")));
    m_proxy = ::fork();
    ASSERT_GE(m_proxy, 0);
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
            return;
        int status = 0;
        if (::waitpid(m_proxy, &status, WNOHANG) == m_proxy) {
            m_proxy = -1;
            QFile log(QString::fromLocal8Bit(errorLog));
            log.open(QIODevice::ReadOnly);
            FAIL() << "nginx ended (scripts/setup-deps installs it): " << log.readAll().toStdString();
        }
        if (std::chrono::steady_clock::now() > deadline)
            FAIL() << "nginx did not answer within a minute";
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}
