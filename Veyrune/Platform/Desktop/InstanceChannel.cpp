#include "InstanceChannel.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

constexpr int ConnectTimeoutMs = 2000;
// The instance that holds the lock may still be starting its server.
constexpr int HandOverAttempts = 10;
constexpr int HandOverPauseMs = 100;

QString lockPath(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("veyrune.lock"));
}

QString socketPath(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("veyrune.socket"));
}

} // namespace

InstanceChannel::InstanceChannel(QString directory, QObject* parent)
    : QObject(parent)
    , m_directory(std::move(directory))
{ }

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool InstanceChannel::isLink(const QString& text)
{
    if (text.contains(u'\n') || text.contains(u'\r'))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty();
}

Result<InstanceChannel::Role> InstanceChannel::start(const QStringList& links)
{
    if (m_directory.isEmpty() || !QDir().mkpath(m_directory))
        return Error { QStringLiteral("No runtime folder for the instance channel.") };
    auto lock = std::make_unique<QLockFile>(lockPath(m_directory));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        if (auto listening = listen(); !listening)
            return listening.error();
        return Role::Primary;
    }
    for (int attempt = 0; attempt < HandOverAttempts; ++attempt) {
        if (handOver(links))
            return Role::HandedOver;
        QThread::msleep(HandOverPauseMs);
    }
    return Error { QStringLiteral("The running instance does not answer.") };
}

bool InstanceChannel::handOver(const QStringList& links)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(m_directory));
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    QByteArray message;
    for (const QString& link : links) {
        if (isLink(link))
            message += link.toUtf8() + '\n';
    }
    socket.write(message);
    if (!message.isEmpty() && !socket.waitForBytesWritten(ConnectTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(ConnectTimeoutMs);
}

Result<void> InstanceChannel::listen()
{
    const QString path = socketPath(m_directory);
    // Holding the lock proves no instance uses a socket left at this path.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path))
        return Error { QStringLiteral("The instance channel cannot listen: ") + m_server->errorString() };
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            receive(socket);
    });
    return {};
}

void InstanceChannel::receive(QLocalSocket* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
        const QByteArray chunk = socket->readAll();
        if (buffer->size() < MaxMessageBytes)
            buffer->append(chunk.left(MaxMessageBytes - buffer->size()));
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
        buffer->append(socket->readAll().left(qMax<qint64>(0, MaxMessageBytes - buffer->size())));
        socket->deleteLater();
        Q_EMIT activationRequested();
        for (const QByteArray& line : buffer->split('\n')) {
            const QString link = QString::fromUtf8(line.trimmed());
            if (isLink(link))
                Q_EMIT urlReceived(link);
        }
    });
}
