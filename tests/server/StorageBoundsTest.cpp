#include "OwnGateway.h"
#include "SharingSupport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr qint64 Kilobyte = 1024;
// What the disk keeps of any file, and of any part of a block.
constexpr qint64 Block = 4096;
constexpr int ObjectsPerAccount = 64;

// What an account keeps in storage and what a deleted account leaves, on a
// gateway set as a shared backend is (addresses confirmed), with a small
// bound so that a test reaches it, and its clean-up every second.
class StorageBoundsTest : public SharingTest
{
protected:
    static void SetUpTestSuite()
    {
        SharingTest::SetUpTestSuite();
        gateway = new OwnGateway([](GatewayConfig& config) {
            config.confirmAddresses = true;
            config.storagePerAccount = 1024 * Kilobyte;
            config.storageObjectsPerAccount = ObjectsPerAccount;
            config.storageCleanup = std::chrono::seconds(1);
        });
        served = new TestBackend(gateway->backend());
        storage = new GatewayTestClient(*served);
    }
    static void TearDownTestSuite()
    {
        delete storage;
        delete served;
        delete gateway;
        storage = nullptr;
        served = nullptr;
        gateway = nullptr;
        SharingTest::TearDownTestSuite();
    }

    static std::string objectPath(const char* bucket, const QString& key)
    {
        return std::string("/storage/v1/object/") + encoded(QString::fromLatin1(bucket)) + "/"
            + key.toStdString();
    }

    static QString keyOf(const TestUser& user, const QString& note = newUuid())
    {
        return user.id + u'/' + note + u'/' + newUuid() + QStringLiteral("_photo.png");
    }

    static HttpReply upload(const TestUser& user, const QString& key, qint64 bytes,
        const char* bucket = "note-attachments", const char* upsert = "false",
        GatewayTestClient* via = storage)
    {
        httplib::Headers headers = via->as(user);
        headers.emplace("x-upsert", upsert);
        return via->send("POST", objectPath(bucket, key), headers, QByteArray(bytes, 'x'), "image/png");
    }

    static HttpReply download(const TestUser& user, const QString& key)
    {
        return storage->send("GET", objectPath("note-attachments", key), storage->as(user));
    }

    static QString fileOf(const char* bucket, const QString& key)
    {
        return gateway->storageDir() + u'/' + QString::fromLatin1(bucket) + u'/' + key;
    }

    static qint64 storedBytes(const TestUser& user)
    {
        SqlParams params;
        params.add(user.id.toUtf8());
        return storage
            ->superuser(
                QStringLiteral("SELECT coalesce(sum(size), 0) FROM storage.objects WHERE owner = $1::uuid"),
                params)
            .text(0, 0)
            .toLongLong();
    }

    static void expectStorageFull(const HttpReply& reply, const char* what)
    {
        EXPECT_EQ(reply.status, 413) << what << ": " << reply.body.constData();
        const QJsonObject error = reply.json().object();
        EXPECT_EQ(error.value(u"error").toString(), QStringLiteral("quota_exceeded")) << what;
        EXPECT_EQ(error.value(u"statusCode").toString(), QStringLiteral("413")) << what;
        EXPECT_TRUE(error.value(u"message").toString().startsWith(u"Storage full")) << what;
    }

    static inline OwnGateway* gateway = nullptr;
    static inline TestBackend* served = nullptr;
    static inline GatewayTestClient* storage = nullptr;
};

TEST_F(StorageBoundsTest, AnAccountStoresUpToItsBoundInEveryBucketAndIsToldWhenItIsFull)
{
    const TestUser user = http->signUp();
    const QString first = keyOf(user);
    ASSERT_EQ(upload(user, first, 600 * Kilobyte).status, 200);

    const QString second = keyOf(user);
    expectStorageFull(upload(user, second, 600 * Kilobyte), "past the bound");
    EXPECT_FALSE(QFileInfo::exists(fileOf("note-attachments", second)));
    EXPECT_EQ(download(user, second).status, 404);

    // A replaced object counts once, at its new size.
    EXPECT_EQ(upload(user, first, 900 * Kilobyte, "note-attachments", "true").status, 200);
    // Pictures count with attachments.
    expectStorageFull(upload(user, keyOf(user), 200 * Kilobyte, "Profile Pics"), "a picture past the bound");
    EXPECT_EQ(storedBytes(user), 900 * Kilobyte);

    // One account's full storage is no one else's.
    const TestUser other = http->signUp();
    EXPECT_EQ(upload(other, keyOf(other), 600 * Kilobyte).status, 200);

    // Removing a file makes room.
    const QJsonObject prefixes { { "prefixes", QJsonArray { first } } };
    ASSERT_EQ(storage
                  ->send("DELETE", "/storage/v1/object/note-attachments", storage->as(user),
                      QJsonDocument(prefixes).toJson())
                  .status,
        200);
    EXPECT_EQ(upload(user, second, 600 * Kilobyte).status, 200);
}

// Files of one byte and empty ones counted at their bytes: a thousand of
// them fitted a 1 MB bound, while the disk kept a block and the database a
// row for each.
TEST_F(StorageBoundsTest, EachFileCountsAsTheWholeBlocksItTakesOnDisk)
{
    const TestUser user = http->signUp();
    // 247 blocks, then 9 files of a byte: the bound's 256 blocks.
    ASSERT_EQ(upload(user, keyOf(user), 246 * Block + 1).status, 200);
    for (int file = 0; file < 9; ++file)
        ASSERT_EQ(upload(user, keyOf(user), 1).status, 200) << file;
    expectStorageFull(upload(user, keyOf(user), 0), "an empty file past the bound");
    expectStorageFull(upload(user, keyOf(user), 1), "a byte past the bound");
}

TEST_F(StorageBoundsTest, AnAccountKeepsABoundedNumberOfFiles)
{
    const TestUser user = http->signUp();
    QStringList keys;
    for (int file = 0; file < ObjectsPerAccount; ++file) {
        keys.append(keyOf(user));
        ASSERT_EQ(upload(user, keys.last(), 0).status, 200) << file;
    }
    const HttpReply refused = upload(user, keyOf(user), 0);
    expectStorageFull(refused, "a file past the number");
    EXPECT_TRUE(refused.json()
                    .object()
                    .value(u"message")
                    .toString()
                    .contains(QStringLiteral("at most %1 files").arg(ObjectsPerAccount)))
        << refused.body.constData();
    expectStorageFull(upload(user, keyOf(user), 0, "Profile Pics"), "a picture past the number");

    // A replaced file is still one.
    EXPECT_EQ(upload(user, keys.first(), 10, "note-attachments", "true").status, 200);
    const QJsonObject prefixes { { "prefixes", QJsonArray { keys.first() } } };
    ASSERT_EQ(storage
                  ->send("DELETE", "/storage/v1/object/note-attachments", storage->as(user),
                      QJsonDocument(prefixes).toJson())
                  .status,
        200);
    EXPECT_EQ(upload(user, keyOf(user), 0).status, 200) << "a removed file made room";
}

// Sixteen uploads of one account sent at once each fit alone; together only
// as many as the bound holds are kept.
TEST_F(StorageBoundsTest, UploadsSentAtOnceCannotPassTheBoundTogether)
{
    constexpr int Uploads = 16;
    constexpr qint64 Each = 200 * Kilobyte;
    const TestUser user = http->signUp();
    std::latch start(Uploads);
    std::vector<HttpReply> replies(Uploads);
    std::vector<std::thread> threads;
    for (int index = 0; index < Uploads; ++index) {
        threads.emplace_back([&, index] {
            GatewayTestClient own(*served);
            start.arrive_and_wait();
            replies[size_t(index)] = upload(user, keyOf(user), Each, "note-attachments", "false", &own);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    int stored = 0;
    for (const HttpReply& reply : replies) {
        if (reply.status == 200)
            ++stored;
        else
            expectStorageFull(reply, "an upload at once");
    }
    EXPECT_GE(stored, 1);
    EXPECT_LE(stored, int(1024 * Kilobyte / Each));
    EXPECT_EQ(storedBytes(user), stored * Each);
}

// A deleted account's pictures and the files of its notes go; a partner's
// own file on the deleted account's item is the partner's and stays.
TEST_F(StorageBoundsTest, ADeletedAccountLeavesNoFileThatAnyoneCanRead)
{
    const ItemKind& goal = itemKinds().front();
    const TestUser leaving = http->signUp();
    const TestUser staying = http->signUp();
    const QString leavingGoal = sharing->createItem(leaving, goal);
    sharing->link(goal, leavingGoal, staying, QStringLiteral("editor"));
    const QString stayingGoal = sharing->createItem(staying, goal);
    sharing->link(goal, stayingGoal, leaving, QStringLiteral("editor"));

    // A note with a file: its author's, on either's goal.
    const auto noteWithFile = [&](const TestUser& author, const QString& goalId) {
        const QString note = newUuid();
        EXPECT_EQ(
            sharing
                ->upsert(author, QStringLiteral("goal_notes"),
                    { { "id", note }, { "goal_id", goalId }, { "user_id", author.id }, { "text", "File" } })
                .status,
            201);
        const QString key = keyOf(author, note);
        EXPECT_EQ(upload(author, key, 10 * Kilobyte).status, 200);
        EXPECT_EQ(
            sharing
                ->upsert(author, QStringLiteral("note_attachments"),
                    { { "id", newUuid() }, { "note_id", note }, { "user_id", author.id },
                        { "file_name", "photo.png" }, { "file_path", key }, { "file_size", 10 * Kilobyte },
                        { "mime_type", "image/png" }, { "file_extension", "png" } })
                .status,
            201);
        return key;
    };
    const QString onOwnGoal = noteWithFile(leaving, leavingGoal);
    const QString onPartnersGoal = noteWithFile(leaving, stayingGoal);
    const QString partnersFile = noteWithFile(staying, leavingGoal);
    const QString picture = leaving.id + QStringLiteral("/avatar.png");
    ASSERT_EQ(upload(leaving, picture, 10 * Kilobyte, "Profile Pics").status, 200);
    const std::string publicPicture = "/storage/v1/object/public/Profile%20Pics/" + picture.toStdString();
    const std::string renderedPicture
        = "/storage/v1/render/image/public/Profile%20Pics/" + picture.toStdString() + "?width=10";
    ASSERT_EQ(storage->send("GET", publicPicture, {}).status, 200);
    ASSERT_EQ(download(staying, onOwnGoal).status, 200);
    ASSERT_EQ(download(staying, onPartnersGoal).status, 200);

    SqlParams params;
    params.add(leaving.id.toUtf8());
    ASSERT_TRUE(
        storage->superuser(QStringLiteral("DELETE FROM auth.users WHERE id = $1::uuid"), params).ok());

    EXPECT_EQ(storage->send("GET", publicPicture, {}).status, 404);
    EXPECT_EQ(storage->send("GET", renderedPicture, {}).status, 404);
    EXPECT_EQ(http->send("GET", publicPicture, {}).status, 404) << "the backend's own gateway";
    EXPECT_EQ(download(staying, onOwnGoal).status, 404);
    EXPECT_EQ(download(staying, onPartnersGoal).status, 404);
    EXPECT_EQ(
        storage
            ->superuser(
                QStringLiteral("SELECT count(*) FROM storage.objects WHERE name LIKE $1 || '/%'"), params)
            .text(0, 0),
        QStringLiteral("0"));

    const QStringList gone { fileOf("note-attachments", onOwnGoal),
        fileOf("note-attachments", onPartnersGoal), fileOf("Profile Pics", picture) };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    const auto anyLeft = [&] {
        return std::any_of(
            gone.begin(), gone.end(), [](const QString& file) { return QFileInfo::exists(file); });
    };
    while (anyLeft() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const QString& file : gone)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gateway->storageDir() + QStringLiteral("/note-attachments/") + leaving.id))
        << "its emptied folder";

    EXPECT_EQ(download(staying, partnersFile).status, 200);
    EXPECT_TRUE(QFileInfo::exists(fileOf("note-attachments", partnersFile)));
}

} // namespace
