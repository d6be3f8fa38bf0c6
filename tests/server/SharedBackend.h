#pragma once

#include "OwnGateway.h"

#include <QTemporaryDir>

#include <sys/types.h>

#include <functional>

// The form a shared backend runs in, as scripts/backend starts it: a gateway
// of its own with address confirmation on and clients told apart by the
// proxy, behind nginx run from the project's configuration (in the
// foreground, as this process's child, with its own folder, on a free port),
// for as long as this lives.
class SharedBackend
{
public:
    explicit SharedBackend(const std::function<void(GatewayConfig&)>& adjust = {});
    ~SharedBackend();
    SharedBackend(const SharedBackend&) = delete;
    SharedBackend& operator=(const SharedBackend&) = delete;

    // The backend as clients reach it: through the proxy.
    const TestBackend& backend() const { return m_proxied; }
    // The gateway itself, behind the proxy.
    const TestBackend& gateway() const { return m_direct; }

private:
    enum class ProxyStart { answering, portTaken, failed };
    void startProxy();
    ProxyStart launchProxy(const QString& shipped);

    OwnGateway m_gateway;
    TestBackend m_direct;
    TestBackend m_proxied;
    QTemporaryDir m_proxyDir;
    pid_t m_proxy = -1;
};
