#include "Support/SilentServer.h"

SilentServer::SilentServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &SilentServer::accept);
}

QString SilentServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void SilentServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_sockets.append(socket);
        if (m_trickleMs > 0) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket, interval = m_trickleMs] {
                if (socket->property("trickling").toBool())
                    return;
                socket->setProperty("trickling", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                auto* timer = new QTimer(socket);
                connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                timer->start(interval);
            });
        }
    }
}

int SilentServer::waitingRequests() const
{
    int count = 0;
    for (const auto& socket : m_sockets) {
        if (socket && socket->bytesAvailable() > 0 && socket->peek(1 << 16).contains("\r\n\r\n"))
            ++count;
    }
    return count;
}

void SilentServer::answerOne(const QByteArray& body, int status)
{
    for (const auto& socket : m_sockets) {
        if (!socket || !socket->peek(1 << 16).contains("\r\n\r\n"))
            continue;
        socket->readAll();
        socket->write("HTTP/1.1 " + QByteArray::number(status)
            + " Answer\r\nContent-Type: application/json\r\nCache-Control: "
              "max-age=3600\r\nConnection: close\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
        return;
    }
}

void SilentServer::trickle(int intervalMs)
{
    m_trickleMs = intervalMs;
}
