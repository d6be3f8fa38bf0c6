#include "TwoUserGatewayTest.h"

#include "server/gateway/Catalogue.h"
#include "server/gateway/RestSqlBuilder.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Requests that read much: they neither keep another user's requests
// waiting nor make the database build unbounded replies.
namespace {

using Clock = std::chrono::steady_clock;

class GatewayStallTest : public TwoUserGatewayTest
{
protected:
    // `goals` goals of the user's, each with an application, a notification,
    // a category and a tag: the rows a goal's reply can embed.
    static void plantGoals(const TestUser& user, int goals)
    {
        SqlParams params;
        const QString owner = params.add(user.id.toUtf8());
        const QString count = params.add(QByteArray::number(goals));
        const PgResult planted = client->superuser(
            QStringLiteral(
                "WITH g AS (INSERT INTO public.goals (id, user_id, title) "
                "  SELECT gen_random_uuid(), %1::uuid, 'Heavy ' || n FROM generate_series(1, %2::int) n "
                "  RETURNING id, user_id), "
                "c AS (INSERT INTO public.categories (id, user_id, name) VALUES (gen_random_uuid(), "
                "%1::uuid, "
                "  'Work') RETURNING id), "
                "t AS (INSERT INTO public.tags (id, user_id, name) VALUES (gen_random_uuid(), %1::uuid, "
                "  'Focus') RETURNING id), "
                "a AS (INSERT INTO public.goal_apps (id, goal_id, user_id, app_name, app_path) "
                "  SELECT gen_random_uuid(), id, user_id, 'Editor', '/usr/bin/editor' FROM g), "
                "n AS (INSERT INTO public.goal_notifications (id, goal_id, user_id) "
                "  SELECT gen_random_uuid(), id, user_id FROM g), "
                "gc AS (INSERT INTO public.goal_categories (goal_id, category_id) SELECT g.id, c.id FROM g, "
                "c) "
                "INSERT INTO public.goal_tags (goal_id, tag_id) SELECT g.id, t.id FROM g, t")
                .arg(owner, count),
            params);
        ASSERT_TRUE(planted.ok()) << planted.message().toStdString();
    }

    static std::string heavyRead(const TestUser& user)
    {
        return "/rest/v1/goals?select=id,title,goal_apps(*),goal_notifications(*),goal_categories(*),"
               "goal_tags(*)&user_id=eq."
            + user.id.toStdString();
    }
};

// One user's sixteen embedding reads over 20,000 goals ran for half a
// minute each and held every pooled connection meanwhile.
TEST_F(GatewayStallTest, SixteenHeavyReadsLeaveAnotherUsersOneRowReadQuick)
{
    constexpr int HeavyReaders = 16;
    plantGoals(alice, 20000);
    const HttpReply planted = client->send("POST", "/rest/v1/goals", client->as(bob),
        QJsonDocument(QJsonObject { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
                          { "user_id", bob.id }, { "title", "Light" } })
            .toJson());
    ASSERT_EQ(planted.status, 201) << planted.body.constData();

    std::atomic<bool> done = false;
    std::atomic<int> sent = 0;
    std::atomic<int> failed = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < HeavyReaders; ++i) {
        readers.emplace_back([&] {
            GatewayTestClient reader(client->backend());
            while (!done) {
                ++sent;
                const HttpReply reply = reader.send("GET", heavyRead(alice), reader.as(alice));
                // Past the user's share of the pool a read may be told to come back.
                if (reply.status != 200 && reply.status != 503)
                    ++failed;
            }
        });
    }
    const auto loadDeadline = Clock::now() + std::chrono::seconds(60);
    while (sent < HeavyReaders && Clock::now() < loadDeadline)
        std::this_thread::yield();

    for (int round = 0; round < 5; ++round) {
        const auto started = Clock::now();
        const HttpReply light = client->send(
            "GET", "/rest/v1/goals?select=id,title&user_id=eq." + bob.id.toStdString(), client->as(bob));
        const auto took = Clock::now() - started;
        EXPECT_EQ(light.status, 200) << light.body.constData();
        EXPECT_EQ(light.rows().size(), 1);
        // Far above the milliseconds it takes; only a read that waits for the
        // heavy ones to end takes this long.
        EXPECT_LT(took, std::chrono::seconds(2))
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(failed, 0);
}

// One user's deletion of 20,000 of its attachments in one request removed
// their files' objects within the statement, each row held locked until it
// ended, while uploads of those files each held one of the six service
// connections waiting for them: another user's sign-in waited for one (4.8
// s) or was refused. Here one of the files is held by a transaction of the
// test's, as an upload of it would hold it, until the others are answered.
// A few thousand rows show it as well as twenty thousand: whatever the
// deletion locked, it would lock the held file's neighbours, and a machine
// busy with other work keeps the statement far inside its time.
TEST_F(GatewayStallTest, AUsersLongDeletionOfAttachmentsKeepsNoOneElseWaiting)
{
    constexpr int Attachments = 2000;
    constexpr int HeldAt = 100;
    constexpr int Uploads = 8;
    const TestUser deleter = client->signUp();
    const QString note = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto fileOf = [&](int n) {
        return deleter.id + u'/' + note + u'/' + QString::number(n) + QStringLiteral(".png");
    };
    SqlParams owner;
    owner.add(deleter.id.toUtf8());
    {
        SqlParams params;
        const QString id = params.add(deleter.id.toUtf8());
        const QString folder = params.add((deleter.id + u'/' + note + u'/').toUtf8());
        const QString noteId = params.add(note.toUtf8());
        const QString count = params.add(QByteArray::number(Attachments));
        const PgResult planted = client->superuser(
            QStringLiteral(
                "WITH o AS (INSERT INTO storage.objects (bucket_id, name, owner, size) "
                "  SELECT 'note-attachments', %2 || n || '.png', %1::uuid, 10 "
                "  FROM generate_series(1, %4::int) n) "
                "INSERT INTO public.note_attachments (id, note_id, user_id, file_name, file_path, "
                "  file_size, mime_type, file_extension) "
                "SELECT gen_random_uuid(), %3::uuid, %1::uuid, n || '.png', %2 || n || '.png', 10, "
                "  'image/png', 'png' FROM generate_series(1, %4::int) n ORDER BY n")
                .arg(id, folder, noteId, count),
            params);
        ASSERT_TRUE(planted.ok()) << planted.message().toStdString();
    }
    PgConnection holder(TestBackend::require().databaseUrl.toUtf8());
    ASSERT_TRUE(holder.exec("BEGIN").ok());
    SqlParams held;
    held.add(fileOf(HeldAt).toUtf8());
    ASSERT_EQ(holder.exec("SELECT id FROM storage.objects WHERE name = $1 FOR UPDATE", held).rows(), 1);

    const std::string deletion = "/rest/v1/note_attachments?user_id=eq." + deleter.id.toStdString();
    const QByteArray deletedNow = QJsonDocument(
        QJsonObject { { "deleted_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) } })
                                      .toJson();
    std::atomic<bool> answered = false;
    HttpReply deleted;
    std::thread deleting([&] {
        GatewayTestClient own(client->backend());
        deleted = own.send("PATCH", deletion, own.as(deleter), deletedNow);
        answered = true;
    });
    const auto waitingForLocks = [&](const char* statement) {
        SqlParams like;
        like.add(statement);
        return client
            ->superuser(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                       "AND query LIKE $1"),
                like)
            .text(0, 0)
            .toInt();
    };
    // The deletion is answered, or stopped at the held file.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!answered && waitingForLocks("%note_attachments%") == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // The deleter stores again files its deletion has passed.
    std::atomic<int> uploaded = 0;
    std::atomic<int> failed = 0;
    std::atomic<int> replied = 0;
    std::vector<std::thread> uploads;
    for (int n = 1; n <= Uploads; ++n) {
        uploads.emplace_back([&, n] {
            GatewayTestClient own(client->backend());
            httplib::Headers headers = own.as(deleter);
            headers.emplace("x-upsert", "true");
            const HttpReply reply
                = own.send("POST", "/storage/v1/object/note-attachments/" + fileOf(n).toStdString(), headers,
                    "again", "image/png");
            // Past the account's share of the connections an upload may be
            // told to come back.
            if (reply.status == 200)
                ++uploaded;
            else if (reply.status != 503)
                ++failed;
            ++replied;
        });
    }
    while (replied < Uploads && waitingForLocks("%storage.objects%") < 2 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const HttpReply signedIn = client->send("POST", "/auth/v1/token?grant_type=password", client->anon(),
        QJsonDocument(QJsonObject { { "email", bob.email }, { "password", bob.password } }).toJson());
    EXPECT_EQ(signedIn.status, 200) << signedIn.body.constData();
    for (std::thread& upload : uploads)
        upload.join();
    EXPECT_GE(uploaded, 2) << "the deleter's uploads within its share";
    EXPECT_EQ(failed, 0);
    // Neither waited for the held file, nor did the deletion (cut short
    // at the statement's 8 s otherwise).
    EXPECT_TRUE(answered);
    ASSERT_TRUE(holder.exec("ROLLBACK").ok());
    deleting.join();
    EXPECT_EQ(deleted.status, 204) << deleted.body.constData();

    // The held file's object goes with the next deletion that reaches it, or
    // with a clean-up pass of any gateway over this database, whichever
    // takes its note first.
    EXPECT_EQ(client
                  ->send("PATCH", "/rest/v1/note_attachments?file_path=eq." + encoded(fileOf(HeldAt)),
                      client->as(deleter), deletedNow)
                  .status,
        204);
    const auto left = [&] {
        return client
            ->superuser(QStringLiteral("SELECT (SELECT count(*) FROM storage.objects WHERE owner = $1::uuid) "
                                       "|| ' ' || (SELECT count(*) FROM storage.pending_unlinks "
                                       "WHERE uploader = $1::uuid)"),
                owner)
            .text(0, 0);
    };
    const QString expected = QString::number(uploaded) + QStringLiteral(" 0");
    const auto cleanedBy = Clock::now() + std::chrono::seconds(60);
    while (left() != expected && Clock::now() < cleanedBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(left(), expected) << "the files stored again stay, every other one is gone, none still noted";
}

// A read that embeds lists answers a bounded number of rows, each list its
// first rows; one without lists answers every row.
TEST_F(GatewayStallTest, AnEmbeddingReadIsBoundedInRowsAndInEachList)
{
    const TestUser reader = client->signUp();
    const int goals = int(RestSqlBuilder::RowsWithLists) + 1;
    plantGoals(reader, goals);
    SqlParams params;
    const PgResult crowded = client->superuser(
        QStringLiteral("INSERT INTO public.goal_apps (id, goal_id, user_id, app_name, app_path) "
                       "SELECT gen_random_uuid(), g.id, g.user_id, 'Viewer ' || n, '/usr/bin/viewer' "
                       "FROM (SELECT id, user_id FROM public.goals WHERE user_id = %1::uuid LIMIT 1) g, "
                       "generate_series(1, %2::int) n RETURNING goal_id::text")
            .arg(params.add(reader.id.toUtf8()),
                params.add(QByteArray::number(RestSqlBuilder::EmbeddedListRows))),
        params);
    ASSERT_GT(crowded.rows(), 0) << crowded.message().toStdString();
    const std::string crowdedGoal = crowded.text(0, 0).toStdString();
    const std::string own = "&user_id=eq." + reader.id.toStdString();

    const HttpReply withLists
        = client->send("GET", "/rest/v1/goals?select=id,goal_apps(id)" + own, client->as(reader));
    ASSERT_EQ(withLists.status, 200) << withLists.body.constData();
    EXPECT_EQ(withLists.rows().size(), RestSqlBuilder::RowsWithLists);
    EXPECT_EQ(
        withLists.header("Content-Range"), "0-" + std::to_string(RestSqlBuilder::RowsWithLists - 1) + "/*");

    const HttpReply oneGoal = client->send(
        "GET", "/rest/v1/goals?select=id,goal_apps(id)&id=eq." + crowdedGoal, client->as(reader));
    ASSERT_EQ(oneGoal.rows().size(), 1);
    EXPECT_EQ(oneGoal.rows().first().toObject().value(u"goal_apps").toArray().size(),
        RestSqlBuilder::EmbeddedListRows);

    const HttpReply limited
        = client->send("GET", "/rest/v1/goals?select=id,goal_apps(id)&limit=5" + own, client->as(reader));
    EXPECT_EQ(limited.rows().size(), 5);
    const HttpReply plain = client->send("GET", "/rest/v1/goals?select=id" + own, client->as(reader));
    EXPECT_EQ(plain.rows().size(), goals);
}

// Leading columns of every index of schema "public", by table.
QMultiHash<QString, QStringList> indexLeads(PgConnection& connection)
{
    const PgResult indexes
        = connection.exec("SELECT c.relname, (SELECT string_agg(a.attname, ',' ORDER BY k.ord) "
                          "  FROM unnest(i.indkey::int2[]) WITH ORDINALITY k(attnum, ord) "
                          "  JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum) "
                          "FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                          "WHERE c.relnamespace = 'public'::regnamespace");
    QMultiHash<QString, QStringList> leads;
    for (int row = 0; row < indexes.rows(); ++row)
        leads.insert(indexes.text(row, 0), indexes.text(row, 1).split(u','));
    return leads;
}

// A reply embeds the rows of a foreign key's table by that key; without an
// index leading with its columns every parent row scans the whole table.
TEST(EmbeddedKeysTest, EveryForeignKeyTheCatalogueEmbedsByLeadsAnIndex)
{
    PgConnection connection(TestBackend::require().databaseUrl.toUtf8());
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.load(connection));
    const QMultiHash<QString, QStringList> leads = indexLeads(connection);
    const auto snapshot = catalogue.snapshot();
    ASSERT_FALSE(snapshot->foreignKeys.empty());
    QStringList unindexed;
    for (const CatalogueForeignKey& key : snapshot->foreignKeys) {
        const QSet<QString> wanted(key.columns.begin(), key.columns.end());
        bool indexed = false;
        for (const QStringList& lead : leads.values(key.table)) {
            const QStringList first = lead.mid(0, key.columns.size());
            indexed = indexed || QSet<QString>(first.begin(), first.end()) == wanted;
        }
        if (!indexed)
            unindexed.append(key.table + u'(' + key.columns.join(u',') + u')');
    }
    EXPECT_TRUE(unindexed.isEmpty()) << unindexed.join(QStringLiteral(", ")).toStdString();
}

// Every request naming a table nobody has made asks for a reload of the
// whole catalogue; they are served from one reload a second.
TEST(EmbeddedKeysTest, UnknownNamesReloadTheCatalogueAtMostOnceASecond)
{
    PgConnection connection(TestBackend::require().databaseUrl.toUtf8());
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.load(connection));
    const auto started = Clock::now();
    int reloads = 0;
    for (int request = 0; request < 20; ++request) {
        const auto seen = catalogue.snapshot();
        catalogue.refresh(connection, seen);
        reloads += catalogue.snapshot() != seen ? 1 : 0;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    EXPECT_GE(reloads, 1);
    EXPECT_LE(reloads, 1 + seconds);
}

} // namespace
