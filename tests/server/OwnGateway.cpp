#include "OwnGateway.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// A port found free may be taken before the gateway binds it, by any other
// process or connection on a busy machine: a refused bind tries another.
constexpr int BindAttempts = 20;

} // namespace

int freeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

OwnGateway::OwnGateway(const std::function<void(GatewayConfig&)>& adjust)
{
    const TestBackend& backend = TestBackend::require();
    GatewayConfig config;
    config.jwtSecret = backend.jwtSecret.toUtf8();
    config.databaseUrl = backend.databaseUrl.toUtf8();
    config.serviceDatabaseUrl = backend.databaseUrl.toUtf8();
    config.storageDir = m_storage.path();
    adjust(config);
    for (int attempt = 0; attempt < BindAttempts && !m_gateway; ++attempt) {
        config.port = freeLoopbackPort();
        auto gateway = std::make_unique<Gateway>(config);
        EXPECT_TRUE(gateway->prepare());
        if (gateway->bind()) {
            m_url = QStringLiteral("http://127.0.0.1:%1").arg(config.port);
            m_gateway = std::move(gateway);
        }
    }
    if (!m_gateway) {
        ADD_FAILURE() << "no loopback port could be bound";
        return;
    }
    m_thread = std::thread([this] { m_gateway->serve(); });
    httplib::Client health(m_url.toStdString());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!health.Get("/health") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

OwnGateway::~OwnGateway()
{
    if (!m_gateway)
        return;
    m_gateway->stop();
    m_thread.join();
}

TestBackend OwnGateway::backend() const
{
    TestBackend served = TestBackend::require();
    served.url = m_url;
    return served;
}
