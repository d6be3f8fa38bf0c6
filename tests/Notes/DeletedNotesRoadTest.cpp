#include "NotesTestSupport.h"

#include "Platform/Backend/LiveBackend.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Sync/LoopbackProxy.h"

#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Notes/State/AttachmentDownload.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Notes/State/AttachmentUpload.h"
#include "Veyrune/Notes/State/NoteThreadAdapter.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

template <typename Model>
int countOf(UiEnvironment& device, const QString& property, const QUuid& id)
{
    const auto counted = device.context().fetchCount(
        FetchDescriptor<Model> { Predicate::equal(property, id), {}, std::nullopt, 0 });
    return counted ? *counted : -1;
}

// Two installations of one account against the local backend, every domain
// registered as the program registers them; the first one reaches it through
// a proxy that a test can tell to refuse a request.
class DeletedNotesRoadTest : public testing::Test
{
protected:
    DeletedNotesRoadTest()
        : proxy(TestBackend::require().url)
        , first(proxy.url())
        , second(TestBackend::require().url)
    {
        user = first.signInNewAccount();
        second.signInAccountOf(first);
        registerSyncDomains(first.registry(), nullptr);
        registerSyncDomains(second.registry(), nullptr);
    }

    static void sync(UiEnvironment& device) { runToEnd(device.sync().sync(SyncService::Force::Yes)); }

    static QUuid makeItem(ModelContext& store, ItemKind kind)
    {
        const QUuid id = QUuid::createUuid();
        switch (kind) {
        case ItemKind::goal:
            store.create<LocalGoal>(id, QStringLiteral("Marathon"), std::nullopt);
            break;
        case ItemKind::task:
            store.create<LocalTask>(id, QStringLiteral("Taxes"), std::nullopt);
            break;
        case ItemKind::habit:
            store.create<LocalHabit>(id, QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
            break;
        case ItemKind::event:
            store.create<LocalEvent>(
                id, QStringLiteral("Team day"), std::nullopt, std::nullopt, std::nullopt);
            break;
        case ItemKind::appointment:
            store.create<LocalAppointment>(
                id, QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
            break;
        case ItemKind::odyssey:
            store.create<LocalOdyssey>(id, QStringLiteral("Iceland"), std::nullopt);
            break;
        case ItemKind::reminder:
            break;
        }
        return id;
    }

    static int notesOf(UiEnvironment& device, ItemKind kind, const QUuid& noteId)
    {
        const QString id = QStringLiteral("localId");
        switch (kind) {
        case ItemKind::goal:
            return countOf<LocalNote>(device, id, noteId);
        case ItemKind::task:
            return countOf<LocalTaskNote>(device, id, noteId);
        case ItemKind::habit:
            return countOf<LocalHabitNote>(device, id, noteId);
        case ItemKind::event:
            return countOf<LocalEventNote>(device, id, noteId);
        case ItemKind::appointment:
            return countOf<LocalAppointmentNote>(device, id, noteId);
        case ItemKind::odyssey:
            return countOf<LocalOdysseyNote>(device, id, noteId);
        case ItemKind::reminder:
            break;
        }
        return -1;
    }

    static QByteArray picture()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ServedAttachmentImages::photo(QColor(80, 140, 220), QColor(60, 120, 60)).save(&buffer, "PNG");
        return bytes;
    }

    static QByteArray video()
    {
        QFile sample(QStringLiteral(VEYRUNE_MEDIA_SAMPLES "/sample-vp8.webm"));
        return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
    }

    // The note's file stored and its attachment row made, as the composer does.
    LocalNoteAttachment* attach(const QUuid& noteId, const QString& name, const QByteArray& bytes)
    {
        AttachmentUpload upload(first.backend().storage(), probe);
        const auto stored = runToEnd(upload.upload(bytes, name, noteId, user));
        EXPECT_TRUE(stored.ok()) << stored.error().reason.toStdString();
        if (!stored.ok())
            return nullptr;
        return first.context().create<LocalNoteAttachment>(QUuid::createUuid(), noteId, user, name,
            stored->filePath, stored->fileSize, stored->mimeType, stored->fileExtension,
            stored->videoDurationSeconds, stored->videoWidth, stored->videoHeight, stored->thumbnailPath,
            QStringLiteral("pending"));
    }

    LoopbackProxy proxy;
    UiEnvironment first;
    UiEnvironment second;
    QUuid user;
    SilentProbe probe;
};

// A note with a picture and a video, deleted on one installation, leaves the
// other with its attachment rows and the video's cached copy, for the notes
// of every kind; on the server its attachments are deleted too.
TEST_F(DeletedNotesRoadTest, aNoteDeletedOnOneDeviceLeavesTheOtherWithItsFiles)
{
    for (const ItemKind kind : ItemKinds::withNotes()) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(first.context(), kind);
        ASSERT_TRUE(first.context().save().ok());
        sync(first);
        const QUuid noteId = QUuid::createUuid();
        NoteThreadAdapters::make(kind, first.context(), first.sync())
            ->insert(NoteDraft { noteId, item, QStringLiteral("Photos from today"), NoteSection::Everyone,
                NoteAuthor { user, std::nullopt, std::nullopt, std::nullopt } });
        LocalNoteAttachment* photo = attach(noteId, QStringLiteral("summit.png"), picture());
        LocalNoteAttachment* clip = attach(noteId, QStringLiteral("summit.webm"), video());
        ASSERT_TRUE(photo && clip);
        const QUuid photoId = photo->localId();
        const QUuid clipId = clip->localId();
        ASSERT_TRUE(first.context().save().ok());
        sync(first);

        sync(second);
        ASSERT_EQ(notesOf(second, kind, noteId), 1);
        ASSERT_EQ(countOf<LocalNoteAttachment>(second, QStringLiteral("noteId"), noteId), 2);
        // The second device played the video: its copy is in the cache.
        const auto pulledClip = second.context().fetch(FetchDescriptor<LocalNoteAttachment> {
            Predicate::equal(QStringLiteral("localId"), clipId), {}, std::nullopt, 0 });
        ASSERT_TRUE(pulledClip.ok() && pulledClip->size() == 1);
        const QString copy = AttachmentRules::cachedCopy(*pulledClip->first());
        ASSERT_TRUE(runToEnd(
            AttachmentDownload::save(second.backend().storage(), pulledClip->first()->filePath(), copy))
                        .ok());
        ASSERT_TRUE(QFile::exists(copy));

        NoteThreadState thread(first.env(), probe, kind, item);
        ASSERT_TRUE(Ui::waitUntil([&] { return !thread.notes().isEmpty(); }));
        thread.deleteNote(noteId);
        ASSERT_FALSE(thread.error()) << thread.error().value_or(QString()).toStdString();
        sync(first);
        sync(second);

        EXPECT_EQ(notesOf(second, kind, noteId), 0) << "the note left";
        EXPECT_EQ(countOf<LocalNoteAttachment>(second, QStringLiteral("noteId"), noteId), 0)
            << "its attachments left with it";
        EXPECT_FALSE(QFile::exists(copy)) << "the video's copy left the cache";
        const QString live = LiveBackend::queryDatabase(
            QStringLiteral("SELECT count(*) FROM public.note_attachments WHERE id IN ('%1', '%2') "
                           "AND deleted_at IS NULL")
                .arg(photoId.toString(QUuid::WithoutBraces), clipId.toString(QUuid::WithoutBraces)));
        EXPECT_EQ(live.trimmed(), QStringLiteral("0")) << "the server holds no live attachment of it";
    }
}

// A note written and deleted before its first upload was never on the
// server: its deletion asks nothing of it, no error line is written, and
// nothing of the note waits or reaches the other device, for the notes of
// every kind.
TEST_F(DeletedNotesRoadTest, aNoteDeletedBeforeItsFirstUploadWritesNoError)
{
    const auto lines = std::make_shared<QStringList>();
    Log::setSink([lines](const QString& line) { lines->append(line); }, Log::Detail::Default);
    for (const ItemKind kind : ItemKinds::withNotes()) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(first.context(), kind);
        ASSERT_TRUE(first.context().save().ok());
        sync(first);
        const QUuid noteId = QUuid::createUuid();
        NoteThreadAdapters::make(kind, first.context(), first.sync())
            ->insert(NoteDraft { noteId, item, QStringLiteral("Second thoughts"), NoteSection::Everyone,
                NoteAuthor { user, std::nullopt, std::nullopt, std::nullopt } });
        ASSERT_TRUE(first.context().save().ok());
        NoteThreadState thread(first.env(), probe, kind, item);
        ASSERT_TRUE(Ui::waitUntil([&] { return !thread.notes().isEmpty(); }));
        lines->clear();
        thread.deleteNote(noteId);
        ASSERT_FALSE(thread.error()) << thread.error().value_or(QString()).toStdString();
        sync(first);
        sync(second);
        EXPECT_TRUE(lines->filter(QStringLiteral("ERROR")).isEmpty()) << lines->join(u'\n').toStdString();
        EXPECT_EQ(notesOf(second, kind, noteId), 0);
        EXPECT_TRUE(runToEnd(first.sync().unsentChanges()).isEmpty());
    }
    Log::setSink({});
}

// A note with a picture (and its thumbnail) deleted on either installation:
// once the deletion reaches the server its files leave the server's storage,
// bookkeeping and bytes, for the notes of every kind.
TEST_F(DeletedNotesRoadTest, aDeletedNotesFilesLeaveTheServersStorage)
{
    struct Where
    {
        const char* name;
        bool onSecond;
    };
    const QString storage = qEnvironmentVariable("VEYRUNE_BACKEND_DIR") + QStringLiteral("/storage/")
        + AttachmentRules::Bucket + u'/';
    for (const ItemKind kind : ItemKinds::withNotes()) {
        for (const Where where : { Where { "deleted where it was written", false },
                 Where { "deleted on the other device", true } }) {
            SCOPED_TRACE(ItemKinds::title(kind).toStdString() + ", " + where.name);
            const QUuid item = makeItem(first.context(), kind);
            ASSERT_TRUE(first.context().save().ok());
            sync(first);
            const QUuid noteId = QUuid::createUuid();
            NoteThreadAdapters::make(kind, first.context(), first.sync())
                ->insert(NoteDraft { noteId, item, QStringLiteral("Photos from today"), NoteSection::Everyone,
                    NoteAuthor { user, std::nullopt, std::nullopt, std::nullopt } });
            LocalNoteAttachment* photo = attach(noteId, QStringLiteral("summit.png"), picture());
            ASSERT_TRUE(photo);
            QStringList files { photo->filePath() };
            if (photo->thumbnailPath())
                files.append(*photo->thumbnailPath());
            ASSERT_TRUE(first.context().save().ok());
            sync(first);
            sync(second);
            const auto stored = [&] {
                QStringList quoted;
                for (const QString& file : files)
                    quoted.append(u'\'' + file + u'\'');
                return LiveBackend::queryDatabase(
                    QStringLiteral(
                        "SELECT count(*) FROM storage.objects WHERE bucket_id = '%1' AND name IN (%2)")
                        .arg(AttachmentRules::Bucket, quoted.join(u',')))
                    .trimmed();
            };
            ASSERT_EQ(stored(), QString::number(files.size()));

            UiEnvironment& deleting = where.onSecond ? second : first;
            NoteThreadState thread(deleting.env(), probe, kind, item);
            ASSERT_TRUE(Ui::waitUntil([&] { return !thread.notes().isEmpty(); }));
            thread.deleteNote(noteId);
            ASSERT_FALSE(thread.error()) << thread.error().value_or(QString()).toStdString();
            sync(deleting);

            EXPECT_EQ(stored(), u"0") << "the storage names none of its files";
            for (const QString& file : files)
                EXPECT_FALSE(QFile::exists(storage + file))
                    << "the bytes are gone too: " << file.toStdString();
            EXPECT_FALSE(
                runToEnd(second.backend().storage().download(AttachmentRules::Bucket, files.first())).ok());
        }
    }
}

// A task's note deleted in its thread is sent with its files at once: nothing
// of it waits, unsent, for the next sync.
TEST_F(DeletedNotesRoadTest, aTaskNoteDeletedInItsThreadLeavesNothingOfItUnsent)
{
    const QUuid task = makeItem(first.context(), ItemKind::task);
    ASSERT_TRUE(first.context().save().ok());
    sync(first);
    const QUuid noteId = QUuid::createUuid();
    NoteThreadAdapters::make(ItemKind::task, first.context(), first.sync())
        ->insert(NoteDraft { noteId, task, QStringLiteral("Receipts"), NoteSection::Everyone,
            NoteAuthor { user, std::nullopt, std::nullopt, std::nullopt } });
    LocalNoteAttachment* photo = attach(noteId, QStringLiteral("receipt.png"), picture());
    ASSERT_TRUE(photo);
    ASSERT_TRUE(first.context().save().ok());
    sync(first);

    // The user comes back to the thread later than a sync may follow the last one.
    const PinnedClock later(Clock::now().addSecs(qint64(SyncService::MinSyncIntervalSeconds) + 1));
    NoteThreadState thread(first.env(), probe, ItemKind::task, task);
    ASSERT_TRUE(Ui::waitUntil([&] { return !thread.notes().isEmpty(); }));
    thread.deleteNote(noteId);
    ASSERT_FALSE(thread.error()) << thread.error().value_or(QString()).toStdString();

    const auto pendingHere = [&] {
        const auto notes = first.context().fetch(FetchDescriptor<LocalTaskNote> {
            Predicate::equal(QStringLiteral("localId"), noteId), {}, std::nullopt, 0 });
        const auto files = first.context().fetch(FetchDescriptor<LocalNoteAttachment> {
            Predicate::equal(QStringLiteral("noteId"), noteId), {}, std::nullopt, 0 });
        const auto pending = [](const auto& rows) {
            return std::any_of(rows->begin(), rows->end(), [](const auto* row) { return row->pending(); });
        };
        return !notes.ok() || !files.ok() || pending(notes) || pending(files);
    };
    EXPECT_TRUE(Ui::waitUntil([&] { return !pendingHere(); }, 30000)) << "the deletion stays unsent";
}

// The direct call of a note's deletion refused once, for the notes of every
// kind: the deletion stays pending, goes up with the sync the deletion asks
// for (nothing else syncs here), and reaches the other device at its next
// unforced sync.
TEST_F(DeletedNotesRoadTest, aNoteDeletionWhoseCallFailsReachesTheOtherDeviceAtTheNextSync)
{
    const auto serverDeleted = [](ItemKind kind, const QUuid& noteId) {
        static const QHash<ItemKind, QString> tables { { ItemKind::goal, QStringLiteral("goal_notes") },
            { ItemKind::task, QStringLiteral("task_notes") },
            { ItemKind::habit, QStringLiteral("habit_notes") },
            { ItemKind::event, QStringLiteral("event_notes") },
            { ItemKind::appointment, QStringLiteral("appointment_notes") },
            { ItemKind::odyssey, QStringLiteral("odyssey_notes") } };
        return LiveBackend::queryDatabase(
                   QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = '%2' AND deleted_at IS NOT NULL")
                       .arg(tables.value(kind), noteId.toString(QUuid::WithoutBraces)))
                   .trimmed()
            == u"1";
    };
    for (const ItemKind kind : ItemKinds::withNotes()) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(first.context(), kind);
        ASSERT_TRUE(first.context().save().ok());
        sync(first);
        const QUuid noteId = QUuid::createUuid();
        NoteThreadAdapters::make(kind, first.context(), first.sync())
            ->insert(NoteDraft { noteId, item, QStringLiteral("Call the florist"), NoteSection::Everyone,
                NoteAuthor { user, std::nullopt, std::nullopt, std::nullopt } });
        ASSERT_TRUE(first.context().save().ok());
        sync(first);
        sync(second);
        ASSERT_EQ(notesOf(second, kind, noteId), 1);

        // The user comes back to the thread later than a sync may follow the last one.
        const PinnedClock later(Clock::now().addSecs(qint64(SyncService::MinSyncIntervalSeconds) + 1));
        int refused = 0;
        proxy.setRule([&refused](const QByteArray& line) {
            const bool call = line.startsWith("PATCH /rest/v1/") && line.contains("_notes?");
            if (call && refused++ == 0)
                return LoopbackProxy::Mode::Answer500;
            return LoopbackProxy::Mode::Forward;
        });
        NoteThreadState thread(first.env(), probe, kind, item);
        ASSERT_TRUE(Ui::waitUntil([&] { return !thread.notes().isEmpty(); }));
        thread.deleteNote(noteId);
        ASSERT_FALSE(thread.error()) << thread.error().value_or(QString()).toStdString();
        EXPECT_TRUE(Ui::waitUntil([&] { return serverDeleted(kind, noteId); }, 30000))
            << "the deletion reached the server without another sync";
        ASSERT_TRUE(Ui::waitUntil([&] { return !first.sync().isSyncing(); }));
        proxy.setRule({});

        runToEnd(second.sync().sync(SyncService::Force::No));
        EXPECT_EQ(notesOf(second, kind, noteId), 0) << "the note left the other device";
    }
}

// The stored files of the account in the attachments' bucket, and its
// attachment rows that are not deleted.
struct ServerFiles
{
    int objects = 0;
    int liveRows = 0;
};

ServerFiles serverFilesOf(const QUuid& user)
{
    const QString id = user.toString(QUuid::WithoutBraces);
    return { LiveBackend::queryDatabase(QStringLiteral("SELECT count(*) FROM storage.objects WHERE "
                                                       "bucket_id = 'note-attachments' AND owner = '%1'")
                                            .arg(id))
                 .trimmed()
                 .toInt(),
        LiveBackend::queryDatabase(
            QStringLiteral(
                "SELECT count(*) FROM public.note_attachments WHERE user_id = '%1' AND deleted_at IS NULL")
                .arg(id))
            .trimmed()
            .toInt() };
}

// Deleted while its file travels, a note ends with neither itself nor its
// attachment, on this device, the other one and the server: the item gone
// while the composer stores the file leaves no note and no stored file;
// the note deleted while the attachment's row is on its way sends the
// attachment's deletion after it.
TEST_F(DeletedNotesRoadTest, aNoteDeletedWhileItsFileTravelsEndsWithNeither)
{
    const QUuid task = QUuid::createUuid();
    first.context().create<LocalTask>(task, QStringLiteral("Taxes"), std::nullopt);
    ASSERT_TRUE(first.context().save().ok());
    runToEnd(first.sync().sync(SyncService::Force::Yes));

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("receipt.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("%PDF-1.4\n") + QByteArray(2000, 'x'));
    file.close();
    SilentProbe probe;

    {
        // The item goes while its file is stored.
        const QUuid gone = QUuid::createUuid();
        auto* doomed = first.context().create<LocalTask>(gone, QStringLiteral("Old receipts"), std::nullopt);
        ASSERT_TRUE(first.context().save().ok());
        NoteThreadState thread(first.env(), probe, ItemKind::task, gone);
        proxy.setRule([&](const QByteArray& line) {
            if (line.startsWith("POST /storage/v1/object/note-attachments/") && !doomed->deletedAt()) {
                doomed->setDeletedAt(Clock::now());
                EXPECT_TRUE(first.context().save().ok());
            }
            return LoopbackProxy::Mode::Forward;
        });
        thread.stageFile(file.fileName());
        runToEnd(thread.send());
        EXPECT_TRUE(thread.error());
        EXPECT_TRUE(thread.notes().isEmpty());
        EXPECT_EQ(serverFilesOf(user).objects, 0) << "the stored file was removed";
    }

    NoteThreadState thread(first.env(), probe, ItemKind::task, task);
    proxy.setRule({});
    thread.stageFile(file.fileName());
    runToEnd(thread.send());
    ASSERT_EQ(thread.notes().size(), 1);
    const QUuid noteId = thread.notes().first().id;
    // The note is deleted the moment its attachment's row leaves for the server.
    proxy.setRule([&](const QByteArray& line) {
        if (line.startsWith("POST /rest/v1/note_attachments") && !thread.notes().isEmpty())
            thread.deleteNote(noteId);
        return LoopbackProxy::Mode::Forward;
    });
    runToEnd(first.sync().sync(SyncService::Force::Yes));
    ASSERT_TRUE(thread.notes().isEmpty()) << "deleted while the row travelled";
    proxy.setRule({});
    runToEnd(first.sync().sync(SyncService::Force::Yes));
    const PushCensus unsent = runToEnd(first.sync().unsentChanges());
    EXPECT_TRUE(unsent.isEmpty()) << unsent.description().toStdString();
    EXPECT_EQ(serverFilesOf(user).liveRows, 0) << "the server holds no live attachment";

    runToEnd(second.sync().sync(SyncService::Force::Yes));
    EXPECT_EQ(countOf<LocalTaskNote>(second, QStringLiteral("localId"), noteId), 0);
    EXPECT_EQ(countOf<LocalNoteAttachment>(second, QStringLiteral("noteId"), noteId), 0);
}

} // namespace
