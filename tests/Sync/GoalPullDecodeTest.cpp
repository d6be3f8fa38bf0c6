#include "GoalSyncTestSupport.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalGoal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Forwards each request to the backend over a connection of its own and hands
// the whole answer back, after `rewrite` has had the body of the answers whose
// request line it picks.
class RewritingProxy : public QObject
{
public:
    using Rewrite = std::function<QByteArray(const QByteArray& requestLine, const QByteArray& body)>;

    RewritingProxy(QUrl upstream, Rewrite rewrite)
        : m_upstream(std::move(upstream))
        , m_rewrite(std::move(rewrite))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                client->setParent(this);
                connect(client, &QTcpSocket::readyRead, this, [this, client] { readRequest(client); });
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

private:
    static qsizetype contentLength(const QByteArray& head)
    {
        for (const QByteArray& line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                return line.mid(15).trimmed().toLongLong();
        }
        return 0;
    }

    static QByteArrayList headerLines(const QByteArray& head)
    {
        QByteArrayList lines;
        for (const QByteArray& line : head.split('\n'))
            lines.append(line.endsWith('\r') ? line.chopped(1) : line);
        return lines;
    }

    void readRequest(QTcpSocket* client)
    {
        QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0 || buffer.size() < headEnd + 4 + contentLength(buffer.left(headEnd))) {
            client->setProperty("buffer", buffer);
            return;
        }
        client->setProperty("buffer", QByteArray());
        const QByteArray body = buffer.mid(headEnd + 4);
        const QByteArrayList lines = headerLines(buffer.left(headEnd));
        QByteArrayList kept;
        for (const QByteArray& line : lines) {
            const QByteArray lower = line.toLower();
            if (!lower.startsWith("connection:") && !lower.startsWith("accept-encoding:"))
                kept.append(line);
        }
        kept.append("Connection: close");
        const QByteArray requestLine = lines.front();
        auto* upstream = new QTcpSocket(this);
        QPointer<QTcpSocket> answerTo = client;
        auto answer = std::make_shared<QByteArray>();
        connect(upstream, &QTcpSocket::connected, upstream,
            [upstream, request = kept.join("\r\n") + "\r\n\r\n" + body] { upstream->write(request); });
        connect(upstream, &QTcpSocket::readyRead, upstream,
            [upstream, answer] { answer->append(upstream->readAll()); });
        connect(
            upstream, &QTcpSocket::disconnected, upstream, [this, upstream, answerTo, answer, requestLine] {
                answer->append(upstream->readAll());
                upstream->deleteLater();
                if (!answerTo)
                    return;
                const qsizetype split = answer->indexOf("\r\n\r\n");
                const QByteArrayList headLines = headerLines(answer->left(split));
                const QByteArray newBody = m_rewrite(requestLine, answer->mid(split + 4));
                QByteArrayList out;
                for (const QByteArray& line : headLines) {
                    if (!line.toLower().startsWith("content-length:"))
                        out.append(line);
                }
                out.append("Content-Length: " + QByteArray::number(newBody.size()));
                answerTo->write(out.join("\r\n") + "\r\n\r\n" + newBody);
                answerTo->disconnectFromHost();
            });
        upstream->connectToHost(m_upstream.host(), quint16(m_upstream.port()));
    }

    QUrl m_upstream;
    Rewrite m_rewrite;
    QTcpServer m_server;
};

TEST(GoalPullDecode, OneUndecodableGoalRowIsSkippedAndTheRestApplied)
{
    const TestAccount account = TestAccount::create();
    GoalSyncDevice a;
    a.signIn(account);
    QList<QUuid> ids;
    for (const char* title : { "First", "Second", "Third" }) {
        ids.append(QUuid::createUuid());
        a.context().insert(std::make_unique<LocalGoal>(ids.back(), QString::fromLatin1(title), std::nullopt));
    }
    ASSERT_TRUE(a.context().save().ok());
    a.syncNow();

    // The second goal of every goals answer arrives with a change time no reader accepts.
    const QString broken = RecordCoding::uuidText(ids[1]);
    RewritingProxy proxy(
        QUrl(TestBackend::require().url), [&broken](const QByteArray& line, const QByteArray& body) {
            if (!line.startsWith("GET /rest/v1/goals?"))
                return body;
            QJsonArray rows = QJsonDocument::fromJson(body).array();
            for (qsizetype i = 0; i < rows.size(); ++i) {
                QJsonObject row = rows[i].toObject();
                if (row.value(QStringLiteral("id")).toString().toUpper() == broken) {
                    row.insert(QStringLiteral("updated_at"), QStringLiteral("last Tuesday"));
                    rows[i] = row;
                }
            }
            return QJsonDocument(rows).toJson(QJsonDocument::Compact);
        });
    GoalSyncDevice b(proxy.url());
    b.signIn(account);
    LogCapture log;
    b.syncNow();

    EXPECT_NE(b.find<LocalGoal>(ids[0]), nullptr);
    EXPECT_EQ(b.find<LocalGoal>(ids[1]), nullptr);
    EXPECT_NE(b.find<LocalGoal>(ids[2]), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("does not decode")) || log.contains(QStringLiteral("Skipped")))
        << log.lines().join(u'\n').toStdString();
}

} // namespace
