#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A private stand-in for the network between one test device and the shared
// local backend: it forwards each HTTP request to the backend, or, when told,
// refuses connections, answers 500, answers 401 (an expired token), or
// accepts a request and never answers.
// The shared backend itself is never stopped.
class LoopbackProxy : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Forward, Refuse, Answer500, Answer401, Hang };
    // Decides per request ("POST /rest/v1/goals?on_conflict=id"); a rule
    // that answers Forward lets the proxy's mode decide.
    using Rule = std::function<Mode(const QByteArray& requestLine)>;

    explicit LoopbackProxy(QUrl upstream, QObject* parent = nullptr);
    ~LoopbackProxy() override;

    QUrl url() const;
    void setMode(Mode mode);
    void setRule(Rule rule) { m_rule = std::move(rule); }
    int requestsSeen() const { return m_requests; }

private:
    void accept();
    void readRequest(QTcpSocket* client);
    void forward(QTcpSocket* client, QByteArray request);

    QUrl m_upstream;
    QTcpServer m_server;
    quint16 m_port = 0;
    Mode m_mode = Mode::Forward;
    Rule m_rule;
    int m_requests = 0;
};
