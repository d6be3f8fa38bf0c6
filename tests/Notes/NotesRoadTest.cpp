#include "NotesTestSupport.h"

#include "Platform/Backend/LiveBackend.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"

#include "Detail/Support/PaintedListDriver.h"
#include "Veyrune/Notes/AttachmentOpener.h"
#include "Veyrune/Notes/FileGridView.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/InlineVideoPlayer.h"
#include "Veyrune/Notes/NoteRowDelegate.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Notes/State/AttachmentUpload.h"
#include "Veyrune/Notes/State/FileGridModel.h"
#include "Veyrune/Notes/State/FileListState.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/OwnFileName.h"
#include "Veyrune/Platform/Foundation/TextLimits.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemSyncDomain.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Domains/NoteAttachment/NoteAttachmentSyncDomain.h"
#include "Veyrune/Sync/Domains/Task/TaskSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Rows written straight into the database, as another user's device or the
// server's own functions leave them.
QString sql(const QString& text)
{
    return LiveBackend::queryDatabase(text);
}

QString id(const QUuid& value)
{
    return value.toString(QUuid::WithoutBraces);
}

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

// A wide picture's preview is the whole picture, scaled down, its ends and
// all: never cut to a square that loses its sides.
TEST_F(NotesRoadTest, aWidePicturesPreviewKeepsItsSides)
{
    QImage wide(800, 200, QImage::Format_RGB32);
    wide.fill(Qt::white);
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < 40; ++x) {
            wide.setPixelColor(x, y, Qt::red);
            wide.setPixelColor(wide.width() - 1 - x, y, Qt::blue);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    AttachmentUpload upload(ui.backend().storage(), probe);
    const auto stored
        = runToEnd(upload.upload(bytes, QStringLiteral("receipt.png"), QUuid::createUuid(), user));
    ASSERT_TRUE(stored.ok()) << stored.error().reason.toStdString();

    AttachmentImages images(ui.backend().storage());
    images.image(stored->filePath, AttachmentImages::Size::Preview);
    ASSERT_TRUE(
        Ui::waitUntil([&] { return images.isLoaded(stored->filePath, AttachmentImages::Size::Preview); }));
    const QImage* preview = images.image(stored->filePath, AttachmentImages::Size::Preview);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->size(), QSize(AttachmentImages::PreviewWidth, AttachmentImages::PreviewWidth / 4));
    const int middle = preview->height() / 2;
    const QColor left = preview->pixelColor(2, middle);
    const QColor right = preview->pixelColor(preview->width() - 3, middle);
    EXPECT_TRUE(left.red() > 200 && left.blue() < 60) << "the left end is there";
    EXPECT_TRUE(right.blue() > 200 && right.red() < 60) << "the right end is there";
    const std::optional<QSize> shape = images.shapeOf(stored->filePath);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->width(), 4 * shape->height()) << "the row lays the picture out in its own proportions";
}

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
    ASSERT_TRUE(
        Ui::waitUntil([&] { return view.grid().model()->rowCount() == 1 && !view.state().isUploading(); }));
    EXPECT_FALSE(view.state().error());
    const FileGridModel::Row& card = view.grid().files().row(0);
    EXPECT_EQ(card.note.text, QStringLiteral("Filed on time"));
    EXPECT_EQ(card.note.authorUserId, user);
    EXPECT_TRUE(view.state().description().isEmpty());

    const QString target = dir.filePath(QStringLiteral("saved.pdf"));
    ui.prompter.answerFile(target);
    PaintedListDriver::click(view, QStringLiteral("fileGrid"), QStringLiteral("Return 2025.pdf"),
        QStringLiteral("Download Return 2025.pdf"));
    ASSERT_TRUE(Ui::waitUntil([&] { return QFile::exists(target); }));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdf);
}

// A download fetches the bytes before it asks where to keep them: a file the
// server no longer has asks nothing and leaves its reason in the log; a file
// it has is asked for once, and cancelling then writes nothing.
TEST_F(NotesRoadTest, aDownloadAsksWhereToSaveOnlyOnceItsBytesHaveArrived)
{
    const QByteArray pdf("%PDF-1.4\nkept");
    ui.prompter.answerFile(writeFile(QStringLiteral("Kept.pdf"), pdf));
    const QUuid task = QUuid::createUuid();
    ui.context().create<LocalTask>(task, QStringLiteral("Taxes"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    FilesView view(ui.env(), rig.services, ItemKind::task, task);
    Ui::show(view);
    Ui::click(view, QStringLiteral("attachButton"));
    Ui::click(view, QStringLiteral("panelAction"));
    ASSERT_TRUE(
        Ui::waitUntil([&] { return view.grid().model()->rowCount() == 1 && !view.state().isUploading(); }));
    const auto attachments = ui.context().fetch(FetchDescriptor<LocalNoteAttachment> {});
    ASSERT_TRUE(attachments.ok() && attachments->size() == 1);
    const LocalNoteAttachment& stored = *attachments->first();
    const LocalNoteAttachment missing(QUuid::createUuid(), stored.noteId(), user, QStringLiteral("Gone.pdf"),
        id(user) + QStringLiteral("/gone.pdf"), 10, QStringLiteral("application/pdf"), QStringLiteral("pdf"),
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("done"));

    QStringList lines;
    Log::setSink([&](const QString& line) { lines.append(line); }, Log::Detail::Default);
    const qsizetype asked = ui.prompter.askedFiles().size();
    runToEnd(AttachmentOpener::download(nullptr, ui.env(), missing));
    EXPECT_EQ(ui.prompter.askedFiles().size(), asked) << "nothing to save, nothing asked";
    EXPECT_EQ(std::count_if(lines.cbegin(), lines.cend(),
                  [](const QString& line) { return line.startsWith(u"Download failed: "); }),
        1)
        << lines.join(u'\n').toStdString();

    lines.clear();
    ui.prompter.answerFile(std::nullopt);
    runToEnd(AttachmentOpener::download(nullptr, ui.env(), stored));
    EXPECT_EQ(ui.prompter.askedFiles().size(), asked + 1);
    EXPECT_EQ(ui.prompter.askedFiles().last().suggestedName, AttachmentRules::localFileName(stored));
    EXPECT_TRUE(lines.isEmpty()) << "a cancelled save is no failure: " << lines.join(u'\n').toStdString();
    Log::setSink({});
}

// An account whose storage the server counts as full is told so where it
// adds a file, in the files grid and in the thread, with what to do; no file
// is kept.
TEST_F(NotesRoadTest, aFileThatNoLongerFitsTheAccountsStorageIsRefusedWithWhatToDo)
{
    sql(QStringLiteral("INSERT INTO storage.objects (bucket_id, name, owner, size) VALUES "
                       "('note-attachments', '%1/filler', '%1', 1024::bigint * 1024 * 1024)")
            .arg(id(user)));
    const QString full = AttachmentError::storageFull().description();
    EXPECT_TRUE(full.contains(QStringLiteral("storage on the server is full")));
    const QUuid task = QUuid::createUuid();
    ui.context().create<LocalTask>(task, QStringLiteral("Taxes"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());

    FilesView files(ui.env(), rig.services, ItemKind::task, task);
    files.resize(700, 640);
    Ui::show(files);
    ui.prompter.answerFile(writeFile(QStringLiteral("receipt.png"), png()));
    Ui::click(files, QStringLiteral("attachButton"));
    Ui::click(files, QStringLiteral("panelAction"));
    ASSERT_TRUE(Ui::waitUntil([&] { return !files.state().isUploading() && files.state().error(); }));
    EXPECT_EQ(files.state().error(), full);
    auto* shown = files.findChild<QLabel*>(QStringLiteral("panelError"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), full);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(files.grid().model()->rowCount(), 0);

    NotesView thread(ui.env(), rig.services, ItemKind::task, task);
    thread.resize(640, 720);
    Ui::show(thread);
    ui.prompter.answerFile(writeFile(QStringLiteral("second.png"), png()));
    ui.prompter.answerChoice(0);
    Ui::click(thread, QStringLiteral("attachButton"));
    Ui::click(thread, QStringLiteral("panelAction"));
    ASSERT_TRUE(
        Ui::waitUntil([&] { return ui.prompter.askedTitles().contains(QStringLiteral("Upload Error")); }));
    EXPECT_EQ(ui.prompter.askedQuestions().last().text, full);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM storage.objects WHERE owner = '%1'").arg(id(user))),
        QStringLiteral("1"));
}

TEST_F(NotesRoadTest, aTaskNotesFileReachesTheUsersOtherInstallationThroughTheSync)
{
    const QUuid task = QUuid::createUuid();
    ui.context().create<LocalTask>(task, QStringLiteral("Taxes"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    FileListState files(ui.env(), probe, ItemKind::task, task);
    files.stageFile(writeFile(QStringLiteral("receipt.png"), png()));
    files.setDescription(QStringLiteral("Receipt"));
    QSignalSpy syncs(&ui.env().sync, &SyncService::isSyncingChanged);
    runToEnd(files.upload());
    ASSERT_EQ(files.files().size(), 1);
    EXPECT_TRUE(syncs.isEmpty()) << "the upload waits, pending, for the next sync";
    EXPECT_TRUE(files.files().first().attachment->pending());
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
        ASSERT_TRUE(stored.ok()) << stored.error().reason.toStdString();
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
        return runToEnd(who.backend().storage().download(AttachmentRules::Bucket, paths[path],
                            ImageTransform { AttachmentImages::PreviewWidth, 0, 80 }))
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

// A habit's quick log writes its note without an author name, and the pull
// stores it so: the thread names the partner from their profile, and a
// stranger, whose profile is not the user's to read, by the note's address.
TEST_F(NotesRoadTest, aPartnersQuickLogNotesAreNamedFromTheirProfile)
{
    const QUuid habit = QUuid::createUuid();
    sql(QStringLiteral("INSERT INTO public.habits (id, user_id, title, habit_type) VALUES ('%1', '%2', "
                       "'Stretch', 'positive')")
            .arg(id(habit), id(user)));
    UiEnvironment partner(TestBackend::require().url);
    const QUuid partnerId = partner.signInNewAccount();
    sql(QStringLiteral("INSERT INTO public.habit_partners (habit_id, partner_user_id, role, status) "
                       "VALUES ('%1', '%2', 'participant', 'active')")
            .arg(id(habit), id(partnerId)));
    sql(QStringLiteral("UPDATE public.profiles SET display_name = 'Sam Rivera' WHERE id = '%1'")
            .arg(id(partnerId)));
    UiEnvironment stranger(TestBackend::require().url);
    const QUuid strangerId = stranger.signInNewAccount();

    ui.context().create<LocalHabit>(habit, QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    const auto quickLog = [&](const QUuid& author, const QString& email, int minutes) {
        auto* note = ui.context().create<LocalHabitNote>(QUuid::createUuid(),
            QStringLiteral("QUICKLOG:action=didIt,mood=4\nEasy today"), habit, author, std::nullopt, email,
            std::nullopt);
        note->setCreatedAt(QDateTime::currentDateTimeUtc().addSecs(-60 * minutes));
        return note->localId();
    };
    const QUuid first = quickLog(partnerId, partner.accountEmail(), 3);
    const QUuid second = quickLog(partnerId, partner.accountEmail(), 2);
    const QUuid strangers = quickLog(strangerId, stranger.accountEmail(), 1);
    ASSERT_TRUE(ui.context().save().ok());

    NotesView view(ui.env(), rig.services, ItemKind::habit, habit);
    view.resize(640, 720);
    Ui::show(view);
    const auto lineOf = [&view](const QUuid& note) {
        for (int row = 0; row < view.list().model()->rowCount(); ++row) {
            if (view.state().notes().at(row).id == note)
                return view.list().model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
        }
        return QString();
    };
    ASSERT_TRUE(Ui::waitUntil([&] { return lineOf(first).endsWith(u"by Sam Rivera"); }))
        << lineOf(first).toStdString();
    EXPECT_TRUE(lineOf(second).endsWith(u"by Sam Rivera"));
    EXPECT_TRUE(lineOf(strangers).endsWith(QStringLiteral("by ") + stranger.accountEmail()))
        << "a profile it may not read names nobody";
    EXPECT_EQ(ui.context().fetch(FetchDescriptor<LocalHabitNote> {})->first()->authorName(), std::nullopt)
        << "the stored notes stay as written";
}

struct HostileRow
{
    const char* name;
    QString fileName;
    QString extension;
    QString mimeType;
};

// The files whose names hold `marker` under `root`, `depth` folders deep at most.
QStringList filesNaming(const QString& root, const QString& marker, int depth)
{
    QStringList found;
    const QDir top(root);
    QDirIterator walk(
        root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (top.relativeFilePath(path).count(u'/') >= depth)
            continue;
        if (walk.fileName().contains(marker))
            found.append(path);
    }
    return found;
}

// A partner of a shared goal writes attachment rows whose names and
// extensions climb out of folders, name absolute paths, hold control
// characters or run for thousands of characters, and stores real video
// bytes for them; the owner's sync brings them. Opening each video and
// downloading each file writes only the program's own copy, named by the
// attachment's id in the cache folder, and the copy plays; no file or
// folder the rows name appears anywhere. (PostgreSQL text holds no NUL, so
// a row with one never arrives; the naming rule covers it too.)
TEST_F(NotesRoadTest, namesAPartnerWritesNeverBecomePathsAndTheirVideosStillPlay)
{
    const QString marker = QStringLiteral("veyrune-pwn-") + QUuid::createUuid().toString(QUuid::Id128);
    const HostileRow rows[] = {
        { "climbing out", QStringLiteral("../../") + marker, QStringLiteral("../../") + marker,
            QStringLiteral("video/webm") },
        { "climbing out after an extension, making a folder",
            QStringLiteral("a.webm/../../") + marker + "/..",
            QStringLiteral("webm/../../") + marker + QStringLiteral("/.."), QStringLiteral("video/webm") },
        { "absolute paths", QStringLiteral("/tmp/") + marker, QStringLiteral("/tmp/") + marker,
            QStringLiteral("video/webm") },
        { "control characters", marker + QStringLiteral("\n\r\t\u001B[31m.webm"),
            QStringLiteral("we\u0007bm"), QStringLiteral("video/webm") },
        { "4,000 characters", marker + QString(4000, u'a'), marker + QString(4000, u'x'),
            QStringLiteral("video/webm") },
        { "differing only in case", marker + QStringLiteral("-Clip.WEBM"), QStringLiteral("WEBM"),
            QStringLiteral("video/webm") },
        { "... from this one", marker + QStringLiteral("-clip.webm"), QStringLiteral("webm"),
            QStringLiteral("video/webm") },
        { "composed", marker + QStringLiteral("-Caf\u00E9.webm"), QStringLiteral("webm"),
            QStringLiteral("video/webm") },
        { "... and decomposed", marker + QStringLiteral("-Cafe\u0301.webm"), QStringLiteral("webm"),
            QStringLiteral("video/webm") },
        { "a type the program has no extension for", marker + QStringLiteral(".ogv"), QStringLiteral("ogv"),
            QStringLiteral("video/x-theora") },
    };

    const QUuid goal = QUuid::createUuid();
    ui.context().create<LocalGoal>(goal, QStringLiteral("Film club"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    ui.registry().add(std::make_shared<GoalSyncDomain>());
    ui.registry().add(std::make_shared<NoteAttachmentSyncDomain>());
    runToEnd(ui.sync().sync(SyncService::Force::Yes));

    UiEnvironment partner(TestBackend::require().url);
    const QUuid partnerId = partner.signInNewAccount();
    sql(QStringLiteral("INSERT INTO public.goal_partners (goal_id, partner_user_id, role, status) "
                       "VALUES ('%1', '%2', 'editor', 'active')")
            .arg(goal.toString(QUuid::WithoutBraces), partnerId.toString(QUuid::WithoutBraces)));
    partner.registry().add(std::make_shared<GoalSyncDomain>());
    partner.registry().add(std::make_shared<NoteAttachmentSyncDomain>());
    runToEnd(partner.sync().sync(SyncService::Force::Yes));

    QFile sample(QStringLiteral(VEYRUNE_MEDIA_SAMPLES "/sample-vp8.webm"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray video = sample.readAll();
    AttachmentUpload upload(partner.backend().storage(), probe);
    QHash<QUuid, const HostileRow*> written;
    for (const HostileRow& row : rows) {
        // One sync a row: a row the server refuses takes no other with it.
        const QUuid note = QUuid::createUuid();
        partner.context().create<LocalNote>(note, QStringLiteral("Tonight's film"), goal, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt);
        const auto stored = runToEnd(upload.upload(video, QStringLiteral("film.webm"), note, partnerId));
        ASSERT_TRUE(stored.ok()) << stored.error().reason.toStdString();
        const QUuid id = QUuid::createUuid();
        partner.context().create<LocalNoteAttachment>(id, note, partnerId, row.fileName, stored->filePath,
            stored->fileSize, row.mimeType, row.extension, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, QStringLiteral("pending"));
        ASSERT_TRUE(partner.context().save().ok());
        runToEnd(partner.sync().sync(SyncService::Force::Yes));
        written.insert(id, &row);
    }

    runToEnd(ui.sync().sync(SyncService::Force::Yes));
    const auto arrived = ui.context().fetch(FetchDescriptor<LocalNoteAttachment> {});
    ASSERT_TRUE(arrived.ok());
    const QString cache = QDir::cleanPath(OwnFileName::attachmentCopies());
    QSet<QString> copies;
    for (LocalNoteAttachment* attachment : *arrived) {
        const HostileRow* row = written.value(attachment->localId());
        ASSERT_TRUE(row);
        SCOPED_TRACE(row->name);
        // A name longer than the server keeps arrives cut to its limit.
        EXPECT_EQ(attachment->fileName(),
            TextLimits::cut(row->fileName, TextLimits::ofColumn(QLatin1StringView("file_name"))))
            << "the name is kept as text";
        rig.videos.open(*attachment);
        QWidget* window = rig.videos.window(attachment->localId());
        ASSERT_TRUE(window);
        auto* player = window->findChild<InlineVideoPlayer*>();
        ASSERT_TRUE(player);
        // The window shows the fetched copy at its start and waits for Play.
        ASSERT_TRUE(Ui::waitUntil([&] {
            return !player->player().source().isEmpty()
                && player->player().mediaStatus() == QMediaPlayer::LoadedMedia;
        })) << "the copy is loaded";
        Ui::click(*player, QStringLiteral("playPause"));
        ASSERT_TRUE(Ui::waitUntil([&] {
            return player->player().playbackState() == QMediaPlayer::PlayingState;
        })) << "the copy plays";
        const QString copy = player->player().source().toLocalFile();
        EXPECT_EQ(QDir::cleanPath(QFileInfo(copy).absolutePath()), cache);
        EXPECT_EQ(QFileInfo(copy).fileName(), AttachmentRules::localFileName(*attachment));
        QFile played(copy);
        ASSERT_TRUE(played.open(QIODevice::ReadOnly));
        EXPECT_EQ(played.readAll(), video);
        copies.insert(copy);
        window->close();

        ui.prompter.answerFile(std::nullopt);
        runToEnd(AttachmentOpener::download(nullptr, ui.env(), *attachment));
        ASSERT_FALSE(ui.prompter.askedFiles().isEmpty());
        EXPECT_EQ(ui.prompter.askedFiles().last().suggestedName, AttachmentRules::localFileName(*attachment));
    }
    for (const HostileRow& row : rows) {
        EXPECT_TRUE(std::any_of(arrived->cbegin(), arrived->cend(),
            [&](const LocalNoteAttachment* a) { return written.value(a->localId()) == &row; }))
            << row.name << " arrived";
    }
    EXPECT_EQ(copies.size(), arrived->size()) << "names that differ only in case or form stay apart";

    // Nothing the rows name was made, in the test's folders or the system's
    // temporary folder.
    // Tests keep the program's folders under "~/.qttest".
    const QString testRoot = QDir::home().filePath(QStringLiteral(".qttest"));
    ASSERT_TRUE(cache.startsWith(testRoot));
    EXPECT_EQ(filesNaming(testRoot, marker, 6), QStringList());
    EXPECT_EQ(filesNaming(QDir::tempPath(), marker, 2), QStringList());
    for (const QString& copy : std::as_const(copies))
        QFile::remove(copy);
}

} // namespace
