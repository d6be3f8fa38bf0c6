#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A loopback HTTP server that accepts connections and answers only when told:
// a server that hangs, trickles, or holds requests back.
class SilentServer : public QObject
{
public:
    SilentServer();

    quint16 port() const { return m_server.serverPort(); }
    QString url() const;

    int connections() const { return int(m_sockets.size()); }
    // Requests whose head has fully arrived and that have no answer yet.
    int waitingRequests() const;
    // Answers the oldest waiting request with that status and body.
    void answerOne(const QByteArray& body = "{}", int status = 200);
    // Answers every request that arrives from now on after sending one header
    // line, then one byte every interval, never finishing.
    void trickle(int intervalMs);

private:
    void accept();

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    int m_trickleMs = 0;
};
