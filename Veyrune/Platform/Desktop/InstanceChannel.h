#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QList>
#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the program per user. The first launch becomes the
// instance and listens on a local socket in the user's runtime folder (which
// only that user can enter); a later launch, such as the desktop opening a
// "veyrune:" link, hands its URLs to it and ends.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        Primary, // this process is the instance and now listens
        HandedOver, // the running instance took the URLs; this process ends
    };

    // A connection may bring at most this much; the rest is ignored.
    static constexpr qint64 MaxMessageBytes = 64 * 1024;

    // directory: where the lock and the socket live (the XDG runtime folder by default).
    explicit InstanceChannel(QString directory = defaultDirectory(), QObject* parent = nullptr);
    ~InstanceChannel() override;

    static QString defaultDirectory();

    // Becomes the instance or hands `links` (possibly none) to the one that
    // runs. An error means neither worked; the program then runs on its own.
    Result<Role> start(const QStringList& links);
    // Whether the text is a link the channel carries: a URL with a scheme, on one line.
    static bool isLink(const QString& text);

Q_SIGNALS:
    // A later launch asked to be shown, with or without URLs.
    void activationRequested();
    // A link as its text came: the receiver reads it (QUrl would fold the
    // scheme and host to lower case).
    void urlReceived(const QString& link);

private:
    bool handOver(const QStringList& links);
    Result<void> listen();
    void receive(QLocalSocket* socket);

    QString m_directory;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
