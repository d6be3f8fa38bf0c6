#include "OwnGateway.h"
#include "ResidentMemory.h"
#include "TwoUserGatewayTest.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUuid>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

httplib::Headers with(
    httplib::Headers headers, std::initializer_list<std::pair<const char*, const char*>> extra)
{
    for (const auto& [name, value] : extra)
        headers.emplace(name, value);
    return headers;
}

class GatewayStorageTest : public TwoUserGatewayTest
{
protected:
    static std::string objectPath(const char* bucket, const QString& key)
    {
        return std::string("/storage/v1/object/") + encoded(QString::fromLatin1(bucket)) + "/"
            + key.toStdString();
    }

    static QString uniqueKey(const TestUser& owner, const char* name)
    {
        return owner.id + u'/' + QUuid::createUuid().toString(QUuid::Id128) + u'-'
            + QString::fromLatin1(name);
    }

    static HttpReply upload(const TestUser& user, const char* bucket, const QString& key,
        const QByteArray& content, const char* upsert = "false", GatewayTestClient* via = client)
    {
        return via->send("POST", objectPath(bucket, key),
            with(via->as(user), { { "x-upsert", upsert }, { "cache-control", "3600" } }), content,
            "image/png");
    }
};

TEST_F(GatewayStorageTest, UploadDownloadAndRemove)
{
    const QString key = uniqueKey(alice, "note.png");
    const HttpReply uploaded = upload(alice, "note-attachments", key, "first");
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.constData();
    EXPECT_EQ(uploaded.json()[u"Key"].toString(), QStringLiteral("note-attachments/") + key);

    const HttpReply downloaded = client->send("GET", objectPath("note-attachments", key), client->as(alice));
    EXPECT_EQ(downloaded.status, 200);
    EXPECT_EQ(downloaded.body, "first");
    EXPECT_EQ(downloaded.header("Content-Type"), "image/png");
    EXPECT_EQ(downloaded.header("Cache-Control"), "max-age=3600");

    // Attachments are not public and not another user's to read.
    EXPECT_EQ(
        client->send("GET", "/storage/v1/object/public/note-attachments/" + key.toStdString(), {}).status,
        404);
    EXPECT_EQ(client->send("GET", objectPath("note-attachments", key), client->as(bob)).status, 404);
    EXPECT_EQ(client->send("GET", objectPath("note-attachments", key), client->anon()).status, 404);

    const QJsonObject prefixes { { "prefixes", QJsonArray { key } } };
    const HttpReply othersRemove = client->send(
        "DELETE", "/storage/v1/object/note-attachments", client->as(bob), QJsonDocument(prefixes).toJson());
    EXPECT_EQ(othersRemove.status, 200);
    EXPECT_TRUE(othersRemove.json().array().isEmpty());
    const HttpReply removed = client->send(
        "DELETE", "/storage/v1/object/note-attachments", client->as(alice), QJsonDocument(prefixes).toJson());
    EXPECT_EQ(removed.status, 200);
    EXPECT_EQ(removed.json().array().size(), 1);
    EXPECT_EQ(client->send("GET", objectPath("note-attachments", key), client->as(alice)).status, 404);
}

TEST_F(GatewayStorageTest, RenderAddressesScalePicturesAndPassOtherFilesThrough)
{
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    struct Case
    {
        const char* query;
        QSize size;
    };
    const Case cases[] = {
        { "?width=100&height=100&quality=80", { 100, 100 } },
        // Never larger than stored: a larger box is filled at the picture's own scale.
        { "?width=1200&height=800&quality=80", { 300, 200 } },
        { "?width=2500", { 400, 200 } },
        { "?height=2500", { 400, 200 } },
        { "?width=2500&height=100", { 400, 16 } },
        { "?width=100", { 100, 50 } },
        { "?width=99999", { 400, 200 } },
        { "", { 400, 200 } },
    };
    for (const char* format : { "PNG", "JPG" }) {
        QByteArray encodedPicture;
        QBuffer buffer(&encodedPicture);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, format));
        const QString key = uniqueKey(alice, "background.") + QString::fromLatin1(format).toLower();
        ASSERT_EQ(upload(alice, "Profile Pics", key, encodedPicture).status, 200);
        const std::string render = "/storage/v1/render/image/public/Profile%20Pics/" + key.toStdString();
        for (const Case& c : cases) {
            const HttpReply reply = client->send("GET", render + c.query, {});
            ASSERT_EQ(reply.status, 200) << format << c.query;
            EXPECT_EQ(QImage::fromData(reply.body).size(), c.size) << format << c.query;
        }
    }

    const QString text = uniqueKey(alice, "notes.txt");
    ASSERT_EQ(upload(alice, "Profile Pics", text, "not a picture").status, 200);
    EXPECT_EQ(
        client
            ->send("GET",
                "/storage/v1/render/image/public/Profile%20Pics/" + text.toStdString() + "?width=10", {})
            .body,
        "not a picture");
}

TEST_F(GatewayStorageTest, UpsertDecidesWhetherAnObjectIsReplaced)
{
    const QString key = uniqueKey(alice, "avatar.png");
    ASSERT_EQ(upload(alice, "Profile Pics", key, "one").status, 200);
    const HttpReply duplicate = upload(alice, "Profile Pics", key, "two");
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(
        client->send("GET", "/storage/v1/object/public/Profile%20Pics/" + key.toStdString(), {}).body, "one");

    ASSERT_EQ(upload(alice, "Profile Pics", key, "three", "true").status, 200);
    const HttpReply publicCopy
        = client->send("GET", "/storage/v1/object/public/Profile%20Pics/" + key.toStdString(), {});
    EXPECT_EQ(publicCopy.status, 200);
    EXPECT_EQ(publicCopy.body, "three");
    EXPECT_EQ(publicCopy.header("Cache-Control"), "max-age=3600");
}

TEST_F(GatewayStorageTest, KeysStayInsideTheCallersFolderOfTheBucket)
{
    struct Case
    {
        const char* name;
        std::string path;
        int status;
    };
    const std::string own = alice.id.toStdString();
    const Case cases[] = {
        { "parent segment",
            "/storage/v1/object/note-attachments/" + own + "/../" + bob.id.toStdString() + "/x.png", 400 },
        { "encoded parent segment",
            "/storage/v1/object/note-attachments/" + own + "/%2e%2e/%2e%2e/escape.png", 400 },
        { "encoded slash and parent",
            "/storage/v1/object/note-attachments/" + own + "%2f..%2f..%2fescape.png", 400 },
        { "empty segment", "/storage/v1/object/note-attachments/" + own + "//x.png", 400 },
        { "backslash", "/storage/v1/object/note-attachments/" + own + "/a%5c..%5cx.png", 400 },
        { "NUL", "/storage/v1/object/note-attachments/" + own + "/a%00.png", 400 },
        { "another user's folder", "/storage/v1/object/note-attachments/" + bob.id.toStdString() + "/x.png",
            403 },
        { "no folder", "/storage/v1/object/note-attachments/x.png", 403 },
        { "unknown bucket", "/storage/v1/object/secrets/" + own + "/x.png", 404 },
        { "segment longer than a file name",
            "/storage/v1/object/note-attachments/" + own + "/" + std::string(256, 'a'), 400 },
    };
    for (const Case& c : cases) {
        const HttpReply reply = client->send("POST", c.path, client->as(alice), "data", "image/png");
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body.constData();
    }
    SqlParams owners;
    owners.add(alice.id.toUtf8());
    owners.add(bob.id.toUtf8());
    const PgResult stray = client->superuser(
        QStringLiteral("SELECT count(*) FROM storage.objects WHERE owner IN ($1::uuid, $2::uuid) "
                       "AND name NOT LIKE owner::text || '/%'"),
        owners);
    EXPECT_EQ(stray.text(0, 0), u"0");
}

TEST_F(GatewayStorageTest, UploadsNeedASignedInUserAndRespectTheSizeLimit)
{
    const QString key = uniqueKey(alice, "big.png");
    EXPECT_EQ(
        client->send("POST", objectPath("Profile Pics", key), client->anon(), "x", "image/png").status, 403);
    const HttpReply tooBig = upload(alice, "Profile Pics", key, QByteArray(5 * 1024 * 1024 + 1, 'x'));
    EXPECT_EQ(tooBig.status, 413);
    EXPECT_EQ(
        client->send("GET", "/storage/v1/object/public/Profile%20Pics/" + key.toStdString(), {}).status, 404);
}

TEST_F(GatewayStorageTest, AnotherUsersObjectIsNeverOverwritten)
{
    // An object whose owner is not the folder's user (an older upload, or one
    // moved by an administrator) still belongs to its owner.
    const TestUser carol = client->signUp();
    const QString key = uniqueKey(bob, "shared.png");
    ASSERT_EQ(upload(bob, "note-attachments", key, "bob's").status, 200);
    SqlParams params;
    params.add(carol.id.toUtf8());
    params.add(key.toUtf8());
    ASSERT_TRUE(
        client
            ->superuser(QStringLiteral("UPDATE storage.objects SET owner = $1::uuid WHERE name = $2"), params)
            .ok());
    EXPECT_EQ(upload(bob, "note-attachments", key, "overwritten", "true").status, 403);
}

// Private attachments are readable by their owner's OS account only: files
// 0600 in folders 0700.
TEST_F(GatewayStorageTest, StoredFilesAreTheServersAlone)
{
    const QString folder = qEnvironmentVariable("VEYRUNE_BACKEND_DIR");
    ASSERT_FALSE(folder.isEmpty()) << "VEYRUNE_BACKEND_DIR names the running backend's folder";
    const QString key = uniqueKey(alice, "private.png");
    ASSERT_EQ(upload(alice, "note-attachments", key, "secret").status, 200);
    const QString storage = folder + QStringLiteral("/storage");
    const QString file = storage + QStringLiteral("/note-attachments/") + key;
    const auto mode = [](const QString& path) {
        struct stat status
        { };
        EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &status), 0) << path.toStdString();
        return status.st_mode & 07777;
    };
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(QFileInfo(file).absolutePath()), 0700u);
    EXPECT_EQ(mode(storage + QStringLiteral("/note-attachments")), 0700u);
    EXPECT_EQ(mode(storage), 0700u);
}

// A declared type is one media type or none: a list such as
// "image/png;a=b,text/html" passed as a picture while a browser takes its
// last type, a page. What is kept is the type alone, in lower case.
TEST_F(GatewayStorageTest, ADeclaredTypeIsOneMediaTypeKeptInItsCanonicalForm)
{
    struct Case
    {
        const char* declared;
        const char* kept; // none: refused
    };
    const Case cases[] = {
        { "image/png;a=b,text/html", nullptr },
        { "image/webp;,text/html", nullptr },
        { "image/png, text/html", nullptr },
        { "text/html", nullptr },
        { "image/", nullptr },
        { "image /png", nullptr },
        { "image/png;a", nullptr },
        { "image/png;a=", nullptr },
        { "image/png;a=\"open", nullptr },
        { "image/png;a=b c", nullptr },
        { "IMAGE/PNG ; Charset=binary", "image/png" },
        { "image/png; a=\"b,text/html\"", "image/png" },
        { "image/webp;", "image/webp" },
        { "application/pdf", "application/pdf" },
    };
    for (const Case& c : cases) {
        for (const bool asForm : { false, true }) {
            SCOPED_TRACE(std::string(c.declared) + (asForm ? " in a form" : " as the body"));
            const QString key = uniqueKey(alice, "declared");
            const std::string path = objectPath("note-attachments", key);
            const HttpReply stored = asForm
                ? client->send("POST", path, client->as(alice), fileForm(c.declared, "bytes"), FileFormType)
                : client->send("POST", path, client->as(alice), "bytes", c.declared);
            const HttpReply served = client->send("GET", path, client->as(alice));
            if (!c.kept) {
                EXPECT_EQ(stored.status, 415) << stored.body.constData();
                EXPECT_EQ(stored.json()[u"statusCode"].toString(), u"415");
                EXPECT_EQ(stored.json()[u"error"].toString(), u"invalid_mime_type");
                EXPECT_EQ(served.status, 404) << "nothing is kept";
                continue;
            }
            ASSERT_EQ(stored.status, 200) << stored.body.constData();
            SqlParams params;
            const PgResult row
                = client->superuser(QStringLiteral("SELECT content_type FROM storage.objects WHERE name = %1")
                                        .arg(params.add(key.toUtf8())),
                    params);
            EXPECT_EQ(row.text(0, 0).toStdString(), c.kept);
            EXPECT_EQ(served.header("Content-Type"), c.kept);
        }
    }
}

// Nothing stored runs in a browser as the site: every object forbids type
// sniffing and scripts, the "Profile Pics" bucket takes pictures only, and
// what was stored before types were checked goes out by its type read
// again: only a type its bucket takes, and anything but a picture as a
// download.
TEST_F(GatewayStorageTest, StoredObjectsRunNothingAndOnlyPicturesShowInPlace)
{
    for (const char* type : { "text/html", "image/svg+xml", "application/octet-stream", "application/pdf" }) {
        const HttpReply refused = client->send(
            "POST", objectPath("Profile Pics", uniqueKey(alice, "refused")), client->as(alice), "<p>", type);
        EXPECT_EQ(refused.status, 415) << type;
        EXPECT_EQ(refused.json()[u"error"].toString(), u"invalid_mime_type") << type;
    }

    struct Case
    {
        const char* bucket;
        const char* stored;
        const char* served;
        bool inPlace;
    };
    const Case cases[] = {
        { "Profile Pics", "image/png", "image/png", true },
        { "Profile Pics", "IMAGE/WEBP; charset=binary", "image/webp", true },
        { "Profile Pics", "image/png;a=b,text/html", "application/octet-stream", false },
        { "Profile Pics", "text/html", "application/octet-stream", false },
        { "Profile Pics", "image/svg+xml", "application/octet-stream", false },
        { "Profile Pics", "", "application/octet-stream", false },
        { "note-attachments", "image/jpeg", "image/jpeg", true },
        { "note-attachments", "application/pdf", "application/pdf", false },
        { "note-attachments", "image/vnd.adobe.photoshop", "image/vnd.adobe.photoshop", false },
        { "note-attachments", "image/webp;,text/html", "application/octet-stream", false },
        { "note-attachments", "text/html; charset=utf-8", "application/octet-stream", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bucket) + ": " + c.stored);
        const QString key = uniqueKey(alice, "served");
        ASSERT_EQ(upload(alice, c.bucket, key, "<script>alert(1)</script>").status, 200);
        client->restampStoredType(c.bucket, key, QString::fromLatin1(c.stored));
        const bool isPublic = c.bucket == std::string_view("Profile Pics");
        const std::vector<std::string> addresses = isPublic
            ? std::vector<std::string> { "/storage/v1/object/public/", "/storage/v1/render/image/public/" }
            : std::vector<std::string> { "/storage/v1/object/", "/storage/v1/object/authenticated/" };
        for (const std::string& prefix : addresses) {
            const HttpReply served = client->send("GET",
                prefix + encoded(QString::fromLatin1(c.bucket)) + '/' + key.toStdString(),
                isPublic ? httplib::Headers {} : client->as(alice));
            EXPECT_EQ(served.status, 200) << prefix;
            EXPECT_EQ(served.header("Content-Type"), c.served) << prefix;
            EXPECT_EQ(served.header("X-Content-Type-Options"), "nosniff") << prefix;
            EXPECT_EQ(served.header("Content-Security-Policy"), "sandbox; default-src 'none'") << prefix;
            EXPECT_EQ(served.header("Content-Disposition"), c.inPlace ? "" : "attachment") << prefix;
        }
    }
}

// A one-colour PNG of 5,600 x 5,600 is 89 KB on disk and 125 MB decoded;
// eight anonymous clients asking for its renditions took the gateway from
// 431 MB to 3 GB while its database connections waited for the decoding.
// The gateway runs in this process, so that what the rest of the suite asks
// of the shared one at the same time does not count.
TEST_F(GatewayStorageTest, ABigPixelPictureAskedForByManyKeepsTheGatewaysMemoryAndSignInsFree)
{
    constexpr int Clients = 8;
    // Two renditions at once of at most 4096 x 4096 pixels, and what
    // scaling them takes; eight decodings of this picture are over 1 GB.
    constexpr qint64 BoundKiB = 384 * 1024;
    OwnGateway gateway([](GatewayConfig&) {});
    const TestBackend served = gateway.backend();
    GatewayTestClient own(served);

    QByteArray picture;
    {
        QImage pixels(5600, 5600, QImage::Format_RGB32);
        pixels.fill(Qt::darkCyan);
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(pixels.save(&buffer, "PNG"));
    }
    const QString key = uniqueKey(alice, "huge.png");
    ASSERT_EQ(upload(alice, "Profile Pics", key, picture, "false", &own).status, 200);
    const std::string render
        = "/storage/v1/render/image/public/Profile%20Pics/" + key.toStdString() + "?width=400&height=400";

    const ResidentMemory before = ResidentMemory::ofThisProcess();
    ASSERT_TRUE(ResidentMemory::resetPeak());
    std::atomic<int> sent = 0;
    std::vector<int> statuses(Clients);
    std::vector<std::thread> clients;
    for (int i = 0; i < Clients; ++i) {
        clients.emplace_back([&, i] {
            GatewayTestClient anonymous(served);
            ++sent;
            statuses[size_t(i)] = anonymous.send("GET", render, {}).status;
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sent < Clients && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const auto signInStarted = std::chrono::steady_clock::now();
    const HttpReply signedIn = own.send("POST", "/auth/v1/token?grant_type=password", own.anon(),
        QJsonDocument(QJsonObject { { "email", bob.email }, { "password", bob.password } }).toJson());
    const auto signInTook = std::chrono::steady_clock::now() - signInStarted;
    for (std::thread& each : clients)
        each.join();

    EXPECT_EQ(signedIn.status, 200) << signedIn.body.constData();
    // Far above what a sign-in takes; only one waiting for the pictures takes this long.
    EXPECT_LT(signInTook, std::chrono::seconds(2))
        << std::chrono::duration_cast<std::chrono::milliseconds>(signInTook).count() << " ms";
    for (const int status : statuses)
        EXPECT_EQ(status, 200);
    const qint64 peak = ResidentMemory::ofThisProcess().peak;
    EXPECT_LT(peak - before.now, BoundKiB) << "from " << before.now << " KiB to " << peak << " KiB";
}

} // namespace
