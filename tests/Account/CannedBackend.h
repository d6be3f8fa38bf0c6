#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrl>

// A loopback stand-in for the backend that answers every request at once
// with a fixed status and JSON body, chosen by the longest matching path
// prefix ("/rest/v1/v_team_members"); anything else is a 404. For pictures of
// screens that load what they show.
class CannedBackend : public QObject
{
public:
    CannedBackend();

    QUrl url() const;
    void answer(const QString& pathPrefix, const QByteArray& json, int status = 200);

private:
    void accept();
    QByteArray bodyFor(const QByteArray& requestLine, int* status) const;

    QTcpServer m_server;
    struct Answer
    {
        QString pathPrefix;
        QByteArray json;
        int status = 200;
    };
    QList<Answer> m_answers;
};
