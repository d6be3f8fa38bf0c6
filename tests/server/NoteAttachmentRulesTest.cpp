#include "SharingSupport.h"

#include <gtest/gtest.h>

namespace {

// What the attachments bucket stores, and who writes an attachment row: the
// one who stored its files, on a note that person may read.
class NoteAttachmentRulesTest : public SharingTest
{
protected:
    static std::string objectPath(const QString& key)
    {
        return "/storage/v1/object/note-attachments/" + key.toStdString();
    }

    static HttpReply store(const TestUser& user, const QString& key, const char* contentType)
    {
        return http->send("POST", objectPath(key), http->as(user), "bytes", contentType);
    }

    // A file the user stores under the note's folder; its path.
    static QString storedFile(const TestUser& user, const QString& note, const char* name = "photo.png")
    {
        const QString key = user.id + u'/' + note + u'/' + newUuid() + u'_' + QString::fromLatin1(name);
        const HttpReply reply = store(user, key, "image/png");
        EXPECT_EQ(reply.status, 200) << reply.body.constData();
        return key;
    }

    static QString goalNote(const TestUser& author, const QString& goal)
    {
        const QString note = newUuid();
        const HttpReply reply = sharing->upsert(author, QStringLiteral("goal_notes"),
            { { "id", note }, { "goal_id", goal }, { "user_id", author.id }, { "text", "See the file" } });
        EXPECT_EQ(reply.status, 201) << reply.body.constData();
        return note;
    }

    static QJsonObject attachmentRow(
        const TestUser& user, const QString& note, const QString& file, const QString& thumbnail = {})
    {
        QJsonObject row { { "id", newUuid() }, { "note_id", note }, { "user_id", user.id },
            { "file_name", "photo.png" }, { "file_path", file }, { "file_size", 5 },
            { "mime_type", "image/png" }, { "file_extension", "png" } };
        if (!thumbnail.isEmpty())
            row.insert(QStringLiteral("thumbnail_path"), thumbnail);
        return row;
    }
};

TEST_F(NoteAttachmentRulesTest, TheAttachmentsBucketStoresOnlyTheTypesTheAppsAttach)
{
    struct Case
    {
        const char* type;
        int status;
    };
    const Case cases[] = {
        { "image/jpeg", 200 },
        { "image/png", 200 },
        { "image/gif", 200 },
        { "image/webp", 200 },
        { "image/heic", 200 },
        { "video/mp4", 200 },
        { "video/quicktime", 200 },
        { "video/x-msvideo", 200 },
        { "video/x-matroska", 200 },
        { "video/webm", 200 },
        { "video/mpeg", 200 },
        { "application/pdf", 200 },
        { "application/zip", 200 },
        { "application/x-zip-compressed", 200 },
        { "application/x-photoshop", 200 },
        { "image/vnd.adobe.photoshop", 200 },
        { "application/postscript", 200 },
        { "application/illustrator", 200 },
        { "Image/PNG; charset=binary", 200 },
        { "text/plain", 415 },
        { "text/html", 415 },
        { "image/svg+xml", 415 },
        { "application/javascript", 415 },
        { "application/x-msdownload", 415 },
        { "application/octet-stream", 415 },
        { "image/png-but-not", 415 },
        { "", 415 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString key = owner.id + u'/' + newUuid() + QStringLiteral("/file");
        const HttpReply reply = store(owner, key, c.type);
        EXPECT_EQ(reply.status, c.status) << reply.body.constData();
        const int stored
            = sharing
                  ->superuserText(
                      QStringLiteral("SELECT count(*) FROM storage.objects WHERE name = '%1'").arg(key))
                  .toInt();
        EXPECT_EQ(stored, c.status == 200 ? 1 : 0);
        EXPECT_EQ(http->send("GET", objectPath(key), http->as(owner)).status, c.status == 200 ? 200 : 404);
    }
    // The profile pictures are pictures too.
    EXPECT_EQ(http->send("POST", "/storage/v1/object/Profile%20Pics/" + owner.id.toStdString() + "/page.html",
                      http->as(owner), "<p>", "text/html")
                  .status,
        415);
}

TEST_F(NoteAttachmentRulesTest, AnAttachmentRowIsWrittenByItsUploaderOnANoteItReads)
{
    const ItemKind& goal = itemKinds()[0];
    const QString shared = sharing->createItem(owner, goal);
    sharing->link(goal, shared, partner, "editor");
    const QString ownersNote = goalNote(owner, shared);
    const QString partnersNote = goalNote(partner, shared);
    const QString ownersFile = storedFile(owner, ownersNote);
    const QString partnersFile = storedFile(partner, partnersNote);
    const QString partnersThumbnail = storedFile(partner, partnersNote, "thumb.jpg");
    const QString strangersFile = storedFile(stranger, ownersNote);

    // The partner's own note on a goal it shared once.
    const QString former = sharing->createItem(owner, goal);
    sharing->link(goal, former, partner, "editor");
    const QString formerNote = goalNote(partner, former);
    const QString formerFile = storedFile(partner, formerNote);
    sharing->link(goal, former, partner, "editor", "removed");

    struct Case
    {
        const char* what;
        const TestUser& who;
        QString note;
        QString file;
        QString thumbnail;
        int status;
    };
    const Case cases[] = {
        { "the owner's own file on its note", owner, ownersNote, ownersFile, {}, 201 },
        { "a partner's own upload on its note on the shared goal", partner, partnersNote, partnersFile,
            partnersThumbnail, 201 },
        { "a stranger's row on the owner's note", stranger, ownersNote, strangersFile, {}, 403 },
        { "a row naming another's file", partner, partnersNote, ownersFile, {}, 403 },
        { "a thumbnail naming another's file", partner, partnersNote, partnersFile, ownersFile, 403 },
        { "a file never stored", partner, partnersNote,
            partner.id + u'/' + partnersNote + QStringLiteral("/missing.png"), {}, 403 },
        { "a note the server does not hold yet (it follows)", partner, newUuid(), partnersFile, {}, 201 },
        { "the own note on a goal no longer shared", partner, formerNote, formerFile, {}, 403 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject row = attachmentRow(c.who, c.note, c.file, c.thumbnail);
        const HttpReply reply = sharing->upsert(c.who, QStringLiteral("note_attachments"), row);
        EXPECT_EQ(reply.status, c.status) << reply.body.constData();
        const QString id = row.value(u"id").toString();
        EXPECT_EQ(sharing->superuserText(
                      QStringLiteral("SELECT count(*) FROM public.note_attachments WHERE id = '%1'").arg(id)),
            c.status == 201 ? u"1" : u"0");
    }
}

TEST_F(NoteAttachmentRulesTest, AStoredRowKeepsItsFilesYetItsWriterMayAlwaysDeleteIt)
{
    const ItemKind& goal = itemKinds()[0];
    const QString shared = sharing->createItem(owner, goal);
    sharing->link(goal, shared, partner, "editor");
    const QString note = goalNote(partner, shared);
    const QString ownersFile = storedFile(owner, goalNote(owner, shared));
    const QJsonObject row = attachmentRow(partner, note, storedFile(partner, note));
    ASSERT_EQ(sharing->upsert(partner, QStringLiteral("note_attachments"), row).status, 201);
    const std::string byId = "id=eq." + row.value(u"id").toString().toStdString();

    EXPECT_EQ(
        sharing->patch(partner, QStringLiteral("note_attachments"), byId, { { "file_path", ownersFile } })
            .status,
        403)
        << "a row moved onto another's file";
    QJsonObject resent = row;
    resent.insert(QStringLiteral("file_name"), QStringLiteral("renamed.png"));
    EXPECT_EQ(sharing->upsert(partner, QStringLiteral("note_attachments"), resent).status, 201)
        << "the same row sent again";

    sharing->link(goal, shared, partner, "editor", "removed");
    const HttpReply deleted = sharing->patch(
        partner, QStringLiteral("note_attachments"), byId, { { "deleted_at", "2026-01-02T03:04:05Z" } });
    EXPECT_EQ(deleted.status, 200) << deleted.body.constData();
    EXPECT_EQ(deleted.rows().size(), 1);
}

} // namespace
