#include "NotesTestSupport.h"

#include "Platform/Backend/LiveBackend.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"

#include "Veyrune/Notes/FileCard.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/NoteRowDelegate.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Notes/State/AttachmentUpload.h"
#include "Veyrune/Notes/State/FileListState.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Sync/DatedItemSyncDomain.h"
#include "Veyrune/Sync/NoteAttachmentSyncDomain.h"
#include "Veyrune/Sync/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Sync/TaskSyncDomain.h"

#include <QFile>
#include <QListView>
#include <QTemporaryDir>

namespace {

// The notes and files views against the local backend: files really stored
// in the private bucket and read back with the user's token.
class NotesRoadTest : public testing::Test
{
protected:
    NotesRoadTest()
        : ui(TestBackend::require().url)
        , user(ui.signInNewAccount())
    { }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray png()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ServedAttachmentImages::photo(QColor(80, 140, 220), QColor(60, 120, 60), QSize(800, 600))
            .save(&buffer, "PNG");
        return bytes;
    }

    UiEnvironment ui;
    QUuid user;
    QTemporaryDir dir;
    SilentProbe probe;
    NotesRig rig { ui, probe };
};

TEST_F(NotesRoadTest, aPictureSentWithANoteIsStoredPrivatelyAndPreviewed)
{
    const QUuid goal = QUuid::createUuid();
    ui.context().create<LocalGoal>(goal, QStringLiteral("Climb"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    NotesView view(ui.env(), rig.services, ItemKind::goal, goal);
    view.resize(640, 720);
    Ui::show(view);
    ui.prompter.answerFile(writeFile(QStringLiteral("my summit (1).png"), png()));
    Ui::click(view, QStringLiteral("attachButton"));
    Ui::click(view, QStringLiteral("panelAction"));
    ASSERT_TRUE(
        Ui::waitUntil([&] { return view.list().model()->rowCount() == 1 && !view.state().isUploading(); }));
    const ThreadNote note = view.state().notes().first();
    EXPECT_EQ(note.text, QStringLiteral("my summit (1).png"));
    EXPECT_EQ(note.authorUserId, user);
    const QList<LocalNoteAttachment*> files = view.state().attachments().of(note.id);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first()->filePath().startsWith(user.toString(QUuid::WithoutBraces).toUpper() + u'/'));
    EXPECT_TRUE(files.first()->filePath().endsWith(QStringLiteral("_my_summit__1_.png")));
    EXPECT_TRUE(files.first()->pending());
    // The preview is the server's 400×400 rendition, fetched with the token.
    ASSERT_TRUE(Ui::waitUntil([&] {
        return rig.images.image(files.first()->filePath(), AttachmentImages::Size::Preview) != nullptr;
    }));
    const QImage* preview = rig.images.image(files.first()->filePath(), AttachmentImages::Size::Preview);
    EXPECT_LE(preview->width(), 400);
    EXPECT_LE(preview->height(), 400);
    // Nobody reads it by address.
    const auto anonymous = runToEnd(UiEnvironment(TestBackend::require().url)
                                        .backend()
                                        .storage()
                                        .download(AttachmentRules::Bucket, files.first()->filePath()));
    EXPECT_FALSE(anonymous.ok());
}

TEST_F(NotesRoadTest, aFileUploadedWithADescriptionDownloadsToTheSameBytes)
{
    const QUuid task = QUuid::createUuid();
    ui.context().create<LocalTask>(task, QStringLiteral("Taxes"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    FilesView view(ui.env(), rig.services, ItemKind::task, task);
    view.resize(700, 640);
    Ui::show(view);
    QByteArray pdf("%PDF-1.4\n");
    pdf.append(QByteArray(5000, 'x'));
    ui.prompter.answerFile(writeFile(QStringLiteral("Return 2025.pdf"), pdf));
    Ui::click(view, QStringLiteral("attachButton"));
    Ui::typeInto(view, QStringLiteral("composerEditor"), QStringLiteral("Filed on time"));
    Ui::click(view, QStringLiteral("panelAction"));
    ASSERT_TRUE(Ui::waitUntil([&] {
        const QList<FileCard*> cards = view.findChildren<FileCard*>();
        return cards.size() == 1 && cards.first()->isVisible() && !view.state().isUploading();
    }));
    EXPECT_FALSE(view.state().error());
    FileCard* card = view.findChildren<FileCard*>().first();
    EXPECT_EQ(card->entry().note.text, QStringLiteral("Filed on time"));
    EXPECT_EQ(card->entry().note.authorUserId, user);
    EXPECT_TRUE(view.state().description().isEmpty());

    const QString target = dir.filePath(QStringLiteral("saved.pdf"));
    ui.prompter.answerFile(target);
    Ui::click(*card, QStringLiteral("downloadFile"));
    ASSERT_TRUE(Ui::waitUntil([&] { return QFile::exists(target); }));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdf);
}

TEST_F(NotesRoadTest, aTaskNotesFileReachesTheUsersOtherInstallationThroughTheSync)
{
    const QUuid task = QUuid::createUuid();
    ui.context().create<LocalTask>(task, QStringLiteral("Taxes"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    FileListState files(ui.env(), probe, ItemKind::task, task);
    files.stageFile(writeFile(QStringLiteral("receipt.png"), png()));
    files.setDescription(QStringLiteral("Receipt"));
    runToEnd(files.upload());
    ASSERT_EQ(files.files().size(), 1);
    const QUuid attachmentId = files.files().first().attachment->localId();
    ui.registry().add(std::make_shared<TaskSyncDomain>());
    ui.registry().add(std::make_shared<NoteAttachmentSyncDomain>());
    runToEnd(ui.sync().sync(SyncService::Force::Yes));
    EXPECT_FALSE(files.files().first().attachment->pending());

    UiEnvironment other(TestBackend::require().url);
    ASSERT_TRUE(
        runToEnd(other.backend().auth().signIn(ui.accountEmail(), QStringLiteral("correct horse battery"))));
    other.registry().add(std::make_shared<TaskSyncDomain>());
    other.registry().add(std::make_shared<NoteAttachmentSyncDomain>());
    runToEnd(other.sync().sync(SyncService::Force::Yes));
    const auto pulled = other.context().fetch(FetchDescriptor<LocalNoteAttachment> {
        Predicate::equal(QStringLiteral("localId"), attachmentId), {}, std::nullopt, 0 });
    ASSERT_TRUE(pulled.ok());
    ASSERT_EQ(pulled->size(), 1);
    EXPECT_EQ(pulled->first()->fileName(), QStringLiteral("receipt.png"));
    EXPECT_FALSE(pulled->first()->pending());
}

// Files of an event's notes as its partners, attendees and strangers meet
// them: a contributor reads both threads' files, an attendee without a role
// only the everyone thread's, anyone else none; the partner's sync brings the
// attachment rows of the notes it may read.
TEST_F(NotesRoadTest, anEventsFilesAreReadByWhoMayReadTheirNotesOnly)
{
    const auto sql = [](const QString& text) { return LiveBackend::queryDatabase(text); };
    const auto id = [](const QUuid& value) { return value.toString(QUuid::WithoutBraces); };
    const QUuid event = QUuid::createUuid();
    sql(QStringLiteral("INSERT INTO public.events (id, user_id, title) VALUES ('%1', '%2', 'Offsite')")
            .arg(id(event), id(user)));
    AttachmentUpload upload(ui.backend().storage(), probe);
    QStringList paths;
    for (const bool contributorsOnly : { false, true }) {
        const QUuid note = QUuid::createUuid();
        sql(QStringLiteral("INSERT INTO public.event_notes (id, event_id, author_user_id, text, "
                           "is_contributors_only) VALUES ('%1', '%2', '%3', 'Plan', %4)")
                .arg(id(note), id(event), id(user),
                    contributorsOnly ? QStringLiteral("true") : QStringLiteral("false")));
        const auto stored = runToEnd(upload.upload(png(), QStringLiteral("plan.png"), note, user));
        ASSERT_TRUE(stored.ok()) << stored.error().description().toStdString();
        sql(QStringLiteral(
            "INSERT INTO public.note_attachments (id, note_id, user_id, file_name, file_path, "
            "file_size, mime_type, file_extension) VALUES ('%1', '%2', '%3', 'plan.png', '%4', %5, "
            "'image/png', 'png')")
                .arg(id(QUuid::createUuid()), id(note), id(user), stored->filePath)
                .arg(stored->fileSize));
        paths.append(stored->filePath);
    }

    UiEnvironment partner(TestBackend::require().url);
    const QUuid partnerId = partner.signInNewAccount();
    sql(QStringLiteral("INSERT INTO public.event_partners (event_id, user_id, role, status) "
                       "VALUES ('%1', '%2', 'contributor', 'active')")
            .arg(id(event), id(partnerId)));
    UiEnvironment attendee(TestBackend::require().url);
    const QUuid attendeeId = attendee.signInNewAccount();
    sql(QStringLiteral("INSERT INTO public.event_attendees (id, event_id, user_id, name, rsvp_status) "
                       "VALUES ('%1', '%2', '%3', 'Ana', 'attending')")
            .arg(id(QUuid::createUuid()), id(event), id(attendeeId)));
    UiEnvironment stranger(TestBackend::require().url);
    stranger.signInNewAccount();

    const auto reads = [&paths](UiEnvironment& who, int path) {
        return runToEnd(who.backend().storage().download(
                            AttachmentRules::Bucket, paths[path], ImageTransform { 400, 400, 80 }))
            .ok();
    };
    EXPECT_TRUE(reads(partner, 0));
    EXPECT_TRUE(reads(partner, 1));
    EXPECT_TRUE(reads(attendee, 0));
    EXPECT_FALSE(reads(attendee, 1)) << "contributors' files stay with the contributors";
    EXPECT_FALSE(reads(stranger, 0));
    EXPECT_FALSE(reads(stranger, 1));

    partner.registry().add(std::make_shared<EventSyncDomain>());
    partner.registry().add(std::make_shared<NoteAttachmentSyncDomain>());
    runToEnd(partner.sync().sync(SyncService::Force::Yes));
    const auto pulled = partner.context().fetch(FetchDescriptor<LocalNoteAttachment> {});
    ASSERT_TRUE(pulled.ok());
    EXPECT_EQ(pulled->size(), 2);
}

} // namespace
