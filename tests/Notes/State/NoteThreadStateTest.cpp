#include "NoteThreadFixture.h"

#include "Veyrune/Notes/State/NoteThreadState.h"

#include "Support/RunToEnd.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const ItemKind AllKinds[]
    = { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment };

class NoteThreadStateTest : public NoteThreadTest
{
protected:
    std::unique_ptr<NoteThreadState> open(ItemKind kind, const QUuid& itemId)
    {
        auto state = std::make_unique<NoteThreadState>(ui.env(), probe, kind, itemId);
        state->appear();
        return state;
    }

    static QStringList texts(const NoteThreadState& state)
    {
        QStringList shown;
        for (const ThreadNote& note : state.notes())
            shown.append(note.text);
        return shown;
    }

    static void send(NoteThreadState& state) { runToEnd(state.send()); }
};

TEST_F(NoteThreadStateTest, everyKindListsItsItemsLiveNotesNewestFirst)
{
    ui.signInOffline(Me);
    for (const ItemKind kind : AllKinds) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(kind);
        const QUuid other = makeItem(kind);
        addNote(kind, item, QStringLiteral("an hour ago"), Partner, 60);
        addNote(kind, item, QStringLiteral("a minute ago"), Partner, 1);
        addNote(kind, other, QStringLiteral("elsewhere"), Partner, 2);
        auto state = open(kind, item);
        const QUuid gone = addNote(kind, item, QStringLiteral("deleted"), Me, 0);
        state->deleteNote(gone);
        EXPECT_EQ(
            texts(*state), (QStringList { QStringLiteral("a minute ago"), QStringLiteral("an hour ago") }));
        EXPECT_EQ(state->adapter().hasSections(), kind == ItemKind::event || kind == ItemKind::appointment);
        EXPECT_EQ(state->adapter().acceptsFiles(), kind != ItemKind::habit);
    }
}

TEST_F(NoteThreadStateTest, contributorsOnlyNotesNeedARoleSpelledExactly)
{
    ui.signInOffline(Me);
    const struct
    {
        bool shared;
        std::optional<QString> role;
        bool open;
    } cases[] = {
        { false, std::nullopt, true },
        { true, QStringLiteral("viewer"), true },
        { true, QStringLiteral("contributor"), true },
        { true, QStringLiteral("editor"), true },
        { true, std::nullopt, false },
        { true, QStringLiteral("Editor"), false },
        { true, QStringLiteral("owner"), false },
    };
    for (const ItemKind kind : { ItemKind::event, ItemKind::appointment }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(ItemKinds::title(kind).toStdString() + " " + c.role.value_or("none").toStdString());
            const QUuid item = makeItem(kind, c.shared, c.role);
            addNote(kind, item, QStringLiteral("for all"), Partner, 5);
            addNote(kind, item, QStringLiteral("inner circle"), Partner, 4, true);
            auto state = open(kind, item);
            EXPECT_EQ(texts(*state), QStringList { QStringLiteral("for all") });
            EXPECT_TRUE(state->composerShown());
            state->setSection(NoteSection::ContributorsOnly);
            EXPECT_EQ(state->sectionLocked(), !c.open);
            EXPECT_EQ(state->composerShown(), c.open);
            EXPECT_EQ(
                texts(*state), c.open ? QStringList { QStringLiteral("inner circle") } : QStringList {});
        }
    }
}

TEST_F(NoteThreadStateTest, theUsersOwnNotesAreTheirsToDeleteAndSayByYou)
{
    ui.signInOffline(Me);
    for (const ItemKind kind : AllKinds) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(kind);
        addNote(kind, item, QStringLiteral("partner's"), Partner, 3);
        addNote(kind, item, QStringLiteral("nameless"), std::nullopt, 2);
        addNote(kind, item, QStringLiteral("mine"), Me, 1);
        auto state = open(kind, item);
        ASSERT_EQ(state->notes().size(), 3);
        const ThreadNote mine = state->notes()[0];
        const ThreadNote nameless = state->notes()[1];
        const ThreadNote partners = state->notes()[2];
        EXPECT_TRUE(state->canDelete(mine));
        EXPECT_TRUE(state->canDelete(nameless));
        EXPECT_FALSE(state->canDelete(partners));
        EXPECT_EQ(state->authorLine(mine), QStringLiteral("by You"));
        EXPECT_EQ(state->authorLine(partners), QStringLiteral("by pat@example.test"));
        state->deleteNote(partners.id);
        state->deleteNote(mine.id);
        EXPECT_EQ(texts(*state), (QStringList { QStringLiteral("nameless"), QStringLiteral("partner's") }));
    }
}

TEST_F(NoteThreadStateTest, signedOutTheThreadOnlyReads)
{
    const QUuid item = makeItem(ItemKind::goal);
    const QUuid note = addNote(ItemKind::goal, item, QStringLiteral("hello"), std::nullopt, 1);
    auto state = open(ItemKind::goal, item);
    EXPECT_FALSE(state->userCanAddNotes());
    EXPECT_FALSE(state->composerShown());
    EXPECT_FALSE(state->canDelete(state->notes().first()));
    EXPECT_FALSE(find<LocalNote>(note)->lastSeenAt());
}

TEST_F(NoteThreadStateTest, showingMarksUnseenNotesWithOneTimeAndOneSaveOnce)
{
    ui.signInOffline(Me);
    for (const ItemKind kind : AllKinds) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(kind);
        QList<QUuid> ids;
        for (int i = 0; i < 3; ++i)
            ids.append(addNote(kind, item, QStringLiteral("note %1").arg(i), Partner, 10 - i));
        QSignalSpy saves(&ui.context(), &ModelContext::didSave);
        auto state = open(kind, item);
        EXPECT_EQ(saves.count(), 1);
        for (const ThreadNote& note : state->notes())
            EXPECT_EQ(note.lastSeenAt, now());
        state.reset();
        saves.clear();
        open(kind, item);
        EXPECT_EQ(saves.count(), 0);
    }
}

// "now" becomes "5 minutes ago" while the thread stays open: the thread
// wakes when its first time would read differently, and only while shown.
TEST_F(NoteThreadStateTest, theTimesOfAShownThreadMoveOn)
{
    ui.signInOffline(Me);
    const QUuid item = makeItem(ItemKind::habit);
    addNote(ItemKind::habit, item, QStringLiteral("just now"), Partner, 0);
    addNote(ItemKind::habit, item, QStringLiteral("earlier"), Partner, 90);
    Clock::advance(20'000);
    auto state = open(ItemKind::habit, item);
    auto* times = state->findChild<QTimer*>(QStringLiteral("relativeTimes"));
    ASSERT_TRUE(times);
    EXPECT_TRUE(times->isActive());
    // The newest note turns a minute old first.
    EXPECT_EQ(times->interval(), 40'000);
    EXPECT_EQ(state->whenText(state->notes()[0]), QStringLiteral("now"));
    EXPECT_EQ(state->whenText(state->notes()[1]), QStringLiteral("1 hour ago"));

    Clock::advance(5 * 60'000);
    QSignalSpy moved(state.get(), &NoteThreadState::timesChanged);
    times->start(0);
    ASSERT_TRUE(Ui::waitUntil([&moved] { return moved.count() == 1; }, 30'000));
    EXPECT_EQ(state->whenText(state->notes()[0]), QStringLiteral("5 minutes ago"));
    EXPECT_TRUE(times->isActive());

    state->disappear();
    EXPECT_FALSE(times->isActive());
}

TEST_F(NoteThreadStateTest, aTextNoteIsTrimmedAndCarriesItsAuthorAndSection)
{
    ui.signInOffline(Me);
    for (const ItemKind kind : AllKinds) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        const QUuid item = makeItem(kind);
        auto state = open(kind, item);
        state->setComposerText(QStringLiteral(" \n "));
        EXPECT_FALSE(state->canSend());
        if (state->adapter().hasSections())
            state->setSection(NoteSection::ContributorsOnly);
        state->setComposerText(QStringLiteral("  hello \n"));
        ASSERT_TRUE(state->canSend());
        send(*state);
        EXPECT_TRUE(state->composerText().isEmpty());
        ASSERT_EQ(state->notes().size(), 1);
        const ThreadNote sent = state->notes().first();
        EXPECT_EQ(sent.text, QStringLiteral("hello"));
        EXPECT_EQ(sent.authorUserId, Me);
        EXPECT_EQ(sent.contributorsOnly, state->adapter().hasSections());
        EXPECT_TRUE(state->canDelete(sent));
        EXPECT_FALSE(sent.lastSeenAt);
    }
}

TEST_F(NoteThreadStateTest, aHabitThreadTakesNoFile)
{
    ui.signInOffline(Me);
    auto state = open(ItemKind::habit, makeItem(ItemKind::habit));
    state->stageFile(QStringLiteral("/tmp/picture.png"));
    EXPECT_FALSE(state->stagedFile());
    EXPECT_FALSE(state->canSend());
}

// Each kind words a file it could not keep as its screens always have:
// goals, tasks and appointments lead the storage service's words with
// "Failed to upload file: ", events with "Upload failed: ", and an odyssey's
// thread says "Upload failed: " whatever went wrong.
TEST_F(NoteThreadStateTest, aFileThatCannotBeStoredLeavesNoNoteAndIsWordedByItsKind)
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
    const QString unreadable = dir.filePath(QStringLiteral("missing.png"));
    const QString refusal = QStringLiteral("File type '.txt' is not supported");
    const QString failedTo = QStringLiteral("Failed to upload file: ");
    const QString uploadFailed = QStringLiteral("Upload failed: ");
    const struct
    {
        ItemKind kind;
        QString refused;
        QString unstored;
        QString unreadable;
    } kinds[] = {
        { ItemKind::goal, refusal, failedTo, failedTo },
        { ItemKind::task, refusal, failedTo, failedTo },
        { ItemKind::appointment, refusal, failedTo, failedTo },
        { ItemKind::event, refusal, uploadFailed, failedTo },
        { ItemKind::odyssey, uploadFailed + refusal, uploadFailed, uploadFailed },
    };
    for (const auto& k : kinds) {
        auto state = open(k.kind, makeItem(k.kind));
        for (const auto& [file, words] : { std::pair { refused, k.refused },
                 std::pair { unstored, k.unstored }, std::pair { unreadable, k.unreadable } }) {
            SCOPED_TRACE(ItemKinds::title(k.kind).toStdString() + " " + file.toStdString());
            state->stageFile(file);
            send(*state);
            ASSERT_TRUE(state->error());
            EXPECT_TRUE(state->error()->startsWith(words)) << state->error()->toStdString();
            // The service's own words follow, never wrapped twice.
            EXPECT_FALSE(state->error()->mid(words.size()).startsWith(uploadFailed));
            EXPECT_EQ(state->stagedFile(), file);
            EXPECT_FALSE(state->isUploading());
            EXPECT_TRUE(state->notes().isEmpty());
            EXPECT_EQ(count<LocalNoteAttachment>(), 0);
        }
    }
}

} // namespace
