#include "NoteThreadFixture.h"

#include "Veyrune/Notes/State/FileListState.h"
#include "Veyrune/Notes/State/NoteThreadState.h"

#include "Support/RunToEnd.h"
#include "Support/SpecialFiles.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class FileListStateTest : public NoteThreadTest
{
protected:
    LocalNoteAttachment* attach(const QUuid& noteId, const QString& name, int minutesAgo)
    {
        auto* attachment = ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), noteId, Me, name,
            QStringLiteral("x/y/") + name, 100, QStringLiteral("image/png"), QStringLiteral("png"),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("pending"));
        attachment->setCreatedAt(now().addSecs(-60 * minutesAgo));
        save();
        return attachment;
    }

    static QStringList names(const FileListState& state)
    {
        QStringList shown;
        for (const FileEntry& entry : state.files())
            shown.append(entry.attachment->fileName());
        return shown;
    }
};

TEST_F(FileListStateTest, filesOfTheItemsLiveNotesNewestFirst)
{
    ui.signInOffline(Me);
    const QUuid item = makeItem(ItemKind::task);
    const QUuid first = addNote(ItemKind::task, item, QStringLiteral("one"), Me, 30);
    const QUuid second = addNote(ItemKind::task, item, QStringLiteral("two"), Me, 20);
    const QUuid elsewhere = addNote(ItemKind::task, makeItem(ItemKind::task), QStringLiteral("x"), Me, 10);
    attach(first, QStringLiteral("old.png"), 30);
    attach(second, QStringLiteral("new.png"), 5);
    attach(elsewhere, QStringLiteral("other.png"), 1);
    LocalNoteAttachment* removed = attach(second, QStringLiteral("removed.png"), 2);
    removed->setDeletedAt(now());
    save();
    FileListState state(ui.env(), probe, ItemKind::task, item);
    EXPECT_EQ(names(state), (QStringList { QStringLiteral("new.png"), QStringLiteral("old.png") }));
    find<LocalTaskNote>(first)->setDeletedAt(now());
    save();
    EXPECT_EQ(names(state), QStringList { QStringLiteral("new.png") });
    EXPECT_EQ(state.files().first().note.text, QStringLiteral("two"));
}

TEST_F(FileListStateTest, contributorsOnlyFilesFollowTheThreadsRule)
{
    ui.signInOffline(Me);
    for (const std::optional<QString>& role : { std::optional<QString>(),
             std::optional(QStringLiteral("Editor")), std::optional(QStringLiteral("viewer")) }) {
        const QUuid item = makeItem(ItemKind::appointment, true, role);
        attach(addNote(ItemKind::appointment, item, QStringLiteral("all"), Partner, 3),
            QStringLiteral("all.png"), 3);
        attach(addNote(ItemKind::appointment, item, QStringLiteral("inner"), Partner, 2, true),
            QStringLiteral("inner.png"), 2);
        FileListState state(ui.env(), probe, ItemKind::appointment, item);
        const QStringList expected = role == QStringLiteral("viewer")
            ? QStringList { QStringLiteral("inner.png"), QStringLiteral("all.png") }
            : QStringList { QStringLiteral("all.png") };
        EXPECT_EQ(names(state), expected) << role.value_or("none").toStdString();
    }
}

// An odyssey's files grid reads a file's type from its own table: a sound
// file has a note and an unknown type an outlined page; every other item's
// grid shows both as a filled page.
TEST_F(FileListStateTest, eachGridNamesAFilesTypeFromItsOwnTable)
{
    ui.signInOffline(Me);
    const struct
    {
        ItemKind kind;
        const char* document;
        const char* song;
    } cases[]
        = { { ItemKind::odyssey, "doc", "music.note" }, { ItemKind::appointment, "doc.fill", "doc.fill" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(ItemKinds::title(c.kind).toStdString());
        const QUuid item = makeItem(c.kind);
        const QUuid note = addNote(c.kind, item, QStringLiteral("files"), Me, 3);
        attach(note, QStringLiteral("plan.docx"), 2)->setFileExtension(QStringLiteral("docx"));
        attach(note, QStringLiteral("song.mp3"), 1)->setFileExtension(QStringLiteral("mp3"));
        save();
        FileListState state(ui.env(), probe, c.kind, item);
        ASSERT_EQ(state.files().size(), 2);
        EXPECT_EQ(state.files()[0].symbol, c.song);
        EXPECT_EQ(state.files()[1].symbol, c.document);
    }
}

// A files grid says what failed in the words of what failed: the refusal,
// the storage service or the file system alone where its kind's thread puts
// "Failed to upload file: " before them; events and odysseys lead them with
// "Upload failed: " in their grids too.
TEST_F(FileListStateTest, aFileThatCannotBeStoredIsWordedByItsKind)
{
    ui.signInOffline(Me);
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        return file.fileName();
    };
    const QString refused = write(QStringLiteral("notes.txt"));
    // The backend points nowhere here: the upload fails after the checks.
    const QString unstored = write(QStringLiteral("photo.png"));
    const QString refusal = QStringLiteral("File type '.txt' is not supported");
    const QString failedTo = QStringLiteral("Failed to upload file: ");
    const QString uploadFailed = QStringLiteral("Upload failed: ");
    for (const ItemKind kind :
        { ItemKind::goal, ItemKind::task, ItemKind::appointment, ItemKind::event, ItemKind::odyssey }) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(kind);
        // The thread's words for the same failure, to hold the grid's against.
        NoteThreadState thread(ui.env(), probe, kind, item);
        thread.appear();
        thread.stageFile(unstored);
        runToEnd(thread.send());
        ASSERT_TRUE(thread.error());
        QString service = *thread.error();
        service.remove(0, service.startsWith(failedTo) ? failedTo.size() : uploadFailed.size());

        FileListState grid(ui.env(), probe, kind, item);
        const bool led = kind == ItemKind::event || kind == ItemKind::odyssey;
        grid.stageFile(refused);
        runToEnd(grid.upload());
        EXPECT_EQ(grid.error(), kind == ItemKind::odyssey ? uploadFailed + refusal : refusal);
        grid.stageFile(unstored);
        runToEnd(grid.upload());
        EXPECT_EQ(grid.error(), led ? uploadFailed + service : service);
        grid.stageFile(dir.filePath(QStringLiteral("missing.png")));
        runToEnd(grid.upload());
        ASSERT_TRUE(grid.error());
        EXPECT_EQ(grid.error()->startsWith(uploadFailed), kind == ItemKind::odyssey);
        EXPECT_FALSE(grid.error()->startsWith(failedTo));
        EXPECT_EQ(grid.stagedFile(), dir.filePath(QStringLiteral("missing.png")));
        EXPECT_TRUE(grid.files().isEmpty());
    }
}

TEST_F(FileListStateTest, signedOutAFileIsNotTakenAndTheGridSaysWhy)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("photo.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bytes");
    file.close();
    const QUuid item = makeItem(ItemKind::goal);
    FileListState grid(ui.env(), probe, ItemKind::goal, item);
    grid.stageFile(file.fileName());
    runToEnd(grid.upload());
    EXPECT_EQ(grid.error(), QStringLiteral("User not authenticated"));
    EXPECT_EQ(count<LocalNote>(), 0);
}

// A pipe or a device chosen as an attachment would hold the read for good.
TEST_F(FileListStateTest, whatIsNoRegularFileIsNotAttached)
{
    ui.signInOffline(Me);
    QTemporaryDir dir;
    const QUuid item = makeItem(ItemKind::task);
    FileListState grid(ui.env(), probe, ItemKind::task, item);
    for (const SpecialFiles::Kind& special : SpecialFiles::all()) {
        SCOPED_TRACE(special.name);
        const QString path = dir.filePath(QStringLiteral("odd.png"));
        QFile::remove(path);
        ASSERT_TRUE(special.make(path));
        grid.stageFile(path);
        runToEnd(grid.upload());
        ASSERT_TRUE(grid.error());
        EXPECT_TRUE(grid.error()->contains(u"not a regular file")) << grid.error()->toStdString();
        EXPECT_TRUE(grid.files().isEmpty());
    }
    EXPECT_EQ(count<LocalNote>(), 0);
}

} // namespace
