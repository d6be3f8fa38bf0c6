#include "GatewayTestClient.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

std::string HttpReply::header(const char* name) const
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

QJsonObject tokenClaims(const QString& token)
{
    const QByteArray payload = QByteArray::fromBase64(
        token.section(u'.', 1, 1).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QJsonDocument::fromJson(payload).object();
}

std::string encoded(const QString& value)
{
    return QUrl::toPercentEncoding(value).toStdString();
}

QByteArray fileForm(const char* partType, const QByteArray& content)
{
    return QByteArray(
               "--veyrune-test-form\r\nContent-Disposition: form-data; name=\"\"; filename=\"file\"\r\n"
               "Content-Type: ")
        + partType + "\r\n\r\n" + content + "\r\n--veyrune-test-form--\r\n";
}

GatewayTestClient::GatewayTestClient(const TestBackend& backend)
    : m_backend(backend)
    , m_client(backend.url.toStdString())
    , m_database(std::make_unique<PgConnection>(backend.databaseUrl.toUtf8()))
{
    m_client.set_url_encode(false);
    m_client.set_read_timeout(60, 0);
}

HttpReply GatewayTestClient::send(const char* method, const std::string& path,
    const httplib::Headers& headers, const QByteArray& body, const char* contentType)
{
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = headers;
    if (!body.isNull()) {
        request.body = body.toStdString();
        request.set_header("Content-Type", contentType);
    }
    const httplib::Result result = m_client.send(request);
    if (!result)
        return HttpReply { 0,
            QByteArray::fromStdString("transport error: " + httplib::to_string(result.error())), {} };
    return HttpReply { result->status, QByteArray::fromStdString(result->body), result->headers };
}

httplib::Headers GatewayTestClient::anon() const
{
    return { { "apikey", m_backend.anonKey.toStdString() } };
}

httplib::Headers GatewayTestClient::withToken(const QString& token) const
{
    return { { "apikey", m_backend.anonKey.toStdString() },
        { "Authorization", "Bearer " + token.toStdString() } };
}

httplib::Headers GatewayTestClient::as(const TestUser& user) const
{
    return withToken(user.accessToken);
}

TestUser GatewayTestClient::signUp()
{
    TestUser user;
    user.email = QStringLiteral("gw-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    user.password = QStringLiteral("correct horse");
    const QJsonObject body { { QStringLiteral("email"), user.email },
        { QStringLiteral("password"), user.password } };
    const HttpReply reply = send("POST", "/auth/v1/signup", anon(), QJsonDocument(body).toJson());
    EXPECT_EQ(reply.status, 200) << reply.body.constData();
    const QJsonObject session = reply.json().object();
    user.id = session.value(u"user").toObject().value(u"id").toString();
    user.accessToken = session.value(u"access_token").toString();
    user.refreshToken = session.value(u"refresh_token").toString();
    return user;
}

PgResult GatewayTestClient::superuser(const QString& sql, const SqlParams& params)
{
    // Without parameters, several statements may go at once.
    return params.count() == 0 ? m_database->exec(sql.toUtf8()) : m_database->exec(sql, params);
}

void GatewayTestClient::restampStoredType(const char* bucket, const QString& key, const QString& type)
{
    SqlParams params;
    const QString sql
        = QStringLiteral("UPDATE storage.objects SET content_type = %1 WHERE bucket_id = %2 AND name = %3")
              .arg(params.add(type.toUtf8()), params.add(QByteArray(bucket)), params.add(key.toUtf8()));
    const PgResult updated = superuser(sql, params);
    EXPECT_TRUE(updated.ok()) << bucket << ' ' << key.toStdString();
}

PgResult GatewayTestClient::plantLongGoals(const TestUser& owner, int count)
{
    SqlParams params;
    return superuser(QStringLiteral("INSERT INTO public.goals (id, user_id, title, description) "
                                    "SELECT gen_random_uuid(), %1::uuid, 'Long ' || n, repeat('w', 100000) "
                                    "FROM generate_series(1, %2) n")
                         .arg(params.add(owner.id.toUtf8()), params.add(QByteArray::number(count))),
        params);
}

RawConnection::RawConnection(const TestBackend& backend, const char* sourceAddress, int receiveBuffer)
{
    const QUrl url(backend.url);
    sockaddr_in source {};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, sourceAddress, &source.sin_addr);
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_port = htons(quint16(url.port()));
    inet_pton(AF_INET, url.host().toLatin1().constData(), &target.sin_addr);
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0)
        ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0
        && ::connect(socket, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0) {
        m_socket = socket;
        return;
    }
    ADD_FAILURE() << "no connection to the gateway from " << sourceAddress;
    ::close(socket);
}

RawConnection::~RawConnection()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(size_t(sent));
    }
    return true;
}

std::string RawConnection::receive(std::chrono::milliseconds quiet)
{
    std::string received;
    for (;;) {
        pollfd descriptor { m_socket, POLLIN, 0 };
        if (::poll(&descriptor, 1, int(quiet.count())) <= 0)
            return received;
        char buffer[16 * 1024];
        const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return received;
        received.append(buffer, size_t(got));
    }
}

bool RawConnection::stillOpen() const
{
    // A refusal, like a close, ends with the gateway's FIN, which moves this
    // end out of the established state.
    tcp_info info {};
    socklen_t length = sizeof info;
    return ::getsockopt(m_socket, IPPROTO_TCP, TCP_INFO, &info, &length) == 0
        && info.tcpi_state == TCP_ESTABLISHED;
}

bool RawConnection::answerBegun() const
{
    pollfd descriptor { m_socket, POLLIN, 0 };
    return ::poll(&descriptor, 1, 0) > 0;
}

bool RawConnection::takeByte()
{
    char byte = 0;
    return ::recv(m_socket, &byte, 1, MSG_DONTWAIT) == 1;
}

void RawConnection::sendThenTrickle(
    const std::string& start, const std::atomic<bool>& done, std::atomic<int>& sent)
{
    if (!send(start))
        return;
    ++sent;
    while (!done) {
        send("x");
        for (int tenth = 0; tenth < 10 && !done; ++tenth)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

HttpReply RawConnection::request(
    const TestBackend& backend, const std::string& head, const QByteArray& body, const char* sourceAddress)
{
    RawConnection connection(backend, sourceAddress);
    std::string bytes = head + "Connection: close\r\n";
    if (!body.isNull())
        bytes += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    bytes += "\r\n" + body.toStdString();
    if (!connection.send(bytes))
        return {};
    const std::string reply = connection.receive();
    HttpReply parsed;
    if (reply.starts_with("HTTP/1.1 ") && reply.size() >= 12)
        parsed.status = std::stoi(reply.substr(9, 3));
    const size_t bodyStart = reply.find("\r\n\r\n");
    if (bodyStart == std::string::npos)
        return parsed;
    parsed.body = QByteArray::fromStdString(reply.substr(bodyStart + 4));
    for (size_t line = reply.find("\r\n") + 2; line < bodyStart;) {
        const size_t end = reply.find("\r\n", line);
        const size_t colon = reply.find(':', line);
        if (colon < end)
            parsed.headers.emplace(reply.substr(line, colon - line),
                QByteArray::fromStdString(reply.substr(colon + 1, end - colon - 1)).trimmed().toStdString());
        line = end + 2;
    }
    return parsed;
}

std::string loopbackAddressOfItsOwn()
{
    return QStringLiteral("127.%1.%2.%3")
        .arg(QRandomGenerator::global()->bounded(1, 255))
        .arg(QRandomGenerator::global()->bounded(0, 256))
        .arg(QRandomGenerator::global()->bounded(2, 255))
        .toStdString();
}
