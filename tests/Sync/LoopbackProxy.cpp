#include "LoopbackProxy.h"

#include <QPointer>
#include <QTcpSocket>

namespace {

// A whole answer that closes its connection. The length is counted, never
// written by hand: a body shorter than its declared length leaves the client's
// connection waiting for bytes that never come, and the client then fails the
// requests queued behind it as lost.
QByteArray closingAnswer(const QByteArray& statusLine, const QByteArray& body)
{
    return statusLine + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

const QByteArray ServerError = closingAnswer("HTTP/1.1 500 Internal Server Error",
    R"({"code":"XX000","message":"proxy failure","details":null,"hint":null})");

const QByteArray ExpiredToken = closingAnswer(
    "HTTP/1.1 401 Unauthorized", R"({"code":"PGRST301","message":"JWT expired","details":null,"hint":null})");

// Where the head of a request ends and how long its body is; -1 while incomplete.
qsizetype completeLength(const QByteArray& buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return -1;
    qsizetype bodyLength = 0;
    for (const QByteArray& line : buffer.left(headEnd).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.toLower().startsWith("content-length:"))
            bodyLength = trimmed.mid(15).trimmed().toLongLong();
    }
    const qsizetype total = headEnd + 4 + bodyLength;
    return buffer.size() >= total ? total : -1;
}

// The request with "Connection: close", so one upstream connection carries it alone.
QByteArray closingRequest(const QByteArray& request)
{
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    QList<QByteArray> lines = request.left(headEnd).split('\n');
    QByteArray head;
    for (const QByteArray& line : lines) {
        if (line.trimmed().toLower().startsWith("connection:"))
            continue;
        head += line.trimmed() + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    return head + request.mid(headEnd + 4);
}

} // namespace

LoopbackProxy::LoopbackProxy(QUrl upstream, QObject* parent)
    : QObject(parent)
    , m_upstream(std::move(upstream))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackProxy::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
    m_port = m_server.serverPort();
}

LoopbackProxy::~LoopbackProxy() = default;

QUrl LoopbackProxy::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void LoopbackProxy::setMode(Mode mode)
{
    m_mode = mode;
    // Refusing means nothing listens on the port any more.
    if (mode == Mode::Refuse && m_server.isListening())
        m_server.close();
    else if (mode != Mode::Refuse && !m_server.isListening())
        m_server.listen(QHostAddress::LocalHost, m_port);
}

void LoopbackProxy::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        client->setParent(this);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readRequest(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void LoopbackProxy::readRequest(QTcpSocket* client)
{
    QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
    const qsizetype length = completeLength(buffer);
    if (length < 0) {
        client->setProperty("buffer", buffer);
        return;
    }
    client->setProperty("buffer", buffer.mid(length));
    const QByteArray request = buffer.left(length);
    ++m_requests;
    const QByteArray requestLine = request.left(request.indexOf("\r\n"));
    Mode mode = m_rule ? m_rule(requestLine) : Mode::Forward;
    if (mode == Mode::Forward)
        mode = m_mode;
    switch (mode) {
    case Mode::Forward:
        forward(client, request);
        break;
    case Mode::Answer500:
        client->write(ServerError);
        client->disconnectFromHost();
        break;
    case Mode::Answer401:
        client->write(ExpiredToken);
        client->disconnectFromHost();
        break;
    case Mode::Refuse:
        client->abort();
        break;
    case Mode::Hang:
        break;
    }
}

void LoopbackProxy::forward(QTcpSocket* client, QByteArray request)
{
    auto* upstream = new QTcpSocket(this);
    QPointer<QTcpSocket> answerTo = client;
    connect(upstream, &QTcpSocket::connected, upstream,
        [upstream, request = closingRequest(request)] { upstream->write(request); });
    connect(upstream, &QTcpSocket::readyRead, upstream, [upstream, answerTo] {
        const QByteArray data = upstream->readAll();
        if (answerTo)
            answerTo->write(data);
    });
    auto finish = [upstream, answerTo] {
        if (answerTo) {
            answerTo->write(upstream->readAll());
            answerTo->disconnectFromHost();
        }
        upstream->deleteLater();
    };
    connect(upstream, &QTcpSocket::disconnected, upstream, finish);
    connect(upstream, &QTcpSocket::errorOccurred, upstream,
        [upstream, answerTo](QAbstractSocket::SocketError error) {
            // A closing upstream also reports disconnected(), which finishes the answer.
            if (error == QAbstractSocket::RemoteHostClosedError)
                return;
            if (answerTo)
                answerTo->abort();
            upstream->deleteLater();
        });
    upstream->connectToHost(m_upstream.host(), quint16(m_upstream.port()));
}
