#pragma once

#include "Support/TestBackend.h"

#include "server/gateway/PgConnection.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

struct HttpReply
{
    int status = 0; // 0: no reply at all
    QByteArray body;
    httplib::Headers headers;

    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
    QJsonArray rows() const { return json().array(); }
    QString code() const { return json().object().value(u"code").toVariant().toString(); }
    std::string header(const char* name) const;
};

struct TestUser
{
    QString id;
    QString email;
    QString password;
    QString accessToken;
    QString refreshToken;
};

// Plain HTTP to the running gateway, with the headers the app's client sends.
// Paths are sent as given: the caller percent-encodes query values
// (encoded() helps).
class GatewayTestClient
{
public:
    explicit GatewayTestClient(const TestBackend& backend);

    HttpReply send(const char* method, const std::string& path, const httplib::Headers& headers,
        const QByteArray& body = {}, const char* contentType = "application/json");

    // The public key alone; the public key plus a user's access token.
    httplib::Headers anon() const;
    httplib::Headers as(const TestUser& user) const;
    httplib::Headers withToken(const QString& token) const;

    // A new account with a random e-mail, signed in.
    TestUser signUp();

    // A statement as the cluster's superuser (fixtures and checks).
    PgResult superuser(const QString& sql, const SqlParams& params = {});
    // `count` goals of `owner`, each with a description of 100,000
    // characters (the longest one may have), for reads of many bytes.
    PgResult plantLongGoals(const TestUser& owner, int count);

    // Gives a stored object another type in its bookkeeping, as one stored
    // before the gateway checked declared types may hold.
    void restampStoredType(const char* bucket, const QString& key, const QString& type);

    const TestBackend& backend() const { return m_backend; }
    // Sends every request on one connection, as long as the gateway keeps it
    // open: the gateway takes a connection's next request once it is done
    // with the one before.
    void keepConnection() { m_client.set_keep_alive(true); }

private:
    const TestBackend& m_backend;
    httplib::Client m_client;
    std::unique_ptr<PgConnection> m_database;
};

// A bare TCP connection to the gateway, for what no HTTP library sends: a
// head a byte at a time, oversized heads, requests from another loopback
// address, a client that does not read.
class RawConnection
{
public:
    // `receiveBuffer`: bytes the system keeps for this end before the gateway
    // must wait (0: the system's own choice).
    explicit RawConnection(
        const TestBackend& backend, const char* sourceAddress = "127.0.0.1", int receiveBuffer = 0);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return m_socket >= 0; }
    bool send(std::string_view bytes);
    // What arrives until the gateway closes the connection or nothing comes
    // for `quiet`.
    std::string receive(std::chrono::milliseconds quiet = std::chrono::seconds(10));
    // Whether the gateway has neither closed nor refused the connection yet.
    bool stillOpen() const;
    // Whether bytes of an answer wait to be read.
    bool answerBegun() const;
    // Reads one byte of the answer if one is there; false when none was.
    bool takeByte();
    // Sends `start` (false when it could not), then a byte a second, which
    // keeps a body within every limit on pace, until `done`; counts in `sent`
    // once `start` is sent.
    void sendThenTrickle(const std::string& start, const std::atomic<bool>& done, std::atomic<int>& sent);

    // The status, fields and body of one request sent with "Connection: close".
    static HttpReply request(const TestBackend& backend, const std::string& head, const QByteArray& body = {},
        const char* sourceAddress = "127.0.0.1");

private:
    int m_socket = -1;
};

// The claims an access token carries (unverified: for tests that forge a
// variant of a genuine token).
QJsonObject tokenClaims(const QString& token);

// A client address of its own (all of 127/8 is this machine), so that other
// tests, and this one run again, are not counted with it.
std::string loopbackAddressOfItsOwn();

// A query value percent-encoded for the URL.
std::string encoded(const QString& value);

// A storage upload as a form: one file part of the given type. Sent with
// FileFormType as the request's own type.
inline constexpr const char* FileFormType = "multipart/form-data; boundary=veyrune-test-form";
QByteArray fileForm(const char* partType, const QByteArray& content);
