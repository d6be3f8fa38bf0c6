#include "CannedBackend.h"

#include <QTcpSocket>

CannedBackend::CannedBackend()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &CannedBackend::accept);
}

QUrl CannedBackend::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void CannedBackend::answer(const QString& pathPrefix, const QByteArray& json, int status)
{
    m_answers.append({ pathPrefix, json, status });
}

QByteArray CannedBackend::bodyFor(const QByteArray& requestLine, int* status) const
{
    const QList<QByteArray> parts = requestLine.split(' ');
    const QString path = parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString();
    const Answer* best = nullptr;
    for (const Answer& candidate : m_answers) {
        if (path.startsWith(candidate.pathPrefix)
            && (!best || candidate.pathPrefix.size() > best->pathPrefix.size()))
            best = &candidate;
    }
    *status = best ? best->status : 404;
    return best ? best->json : QByteArrayLiteral(R"({"code":"PGRST205","message":"not canned"})");
}

void CannedBackend::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray head = socket->peek(socket->bytesAvailable());
            if (!head.contains("\r\n\r\n"))
                return;
            int status = 200;
            const QByteArray body = bodyFor(head.left(head.indexOf("\r\n")), &status);
            socket->readAll();
            socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Failed")
                + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}
