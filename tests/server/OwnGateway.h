#pragma once

#include "Support/TestBackend.h"

#include "server/gateway/Gateway.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <thread>

// A loopback port that nothing listens on now.
int freeLoopbackPort();

// A gateway of its own over the local backend's database, run in this
// process with settings the test chooses (as a shared deployment would set
// them), for as long as this lives.
class OwnGateway
{
public:
    explicit OwnGateway(const std::function<void(GatewayConfig&)>& adjust);
    ~OwnGateway();
    OwnGateway(const OwnGateway&) = delete;
    OwnGateway& operator=(const OwnGateway&) = delete;

    // The local backend as this gateway serves it.
    TestBackend backend() const;
    // The folder it keeps stored files in.
    QString storageDir() const { return m_storage.path(); }

private:
    QTemporaryDir m_storage;
    QString m_url;
    std::unique_ptr<Gateway> m_gateway;
    std::thread m_thread;
};
