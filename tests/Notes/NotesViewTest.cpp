#include "NotesTestSupport.h"
#include "Support/StoreFile.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include "Veyrune/Notes/AttachmentViewer.h"
#include "Veyrune/Notes/ComposerPanel.h"
#include "Veyrune/Notes/EmptyState.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/InlineVideoPlayer.h"
#include "Veyrune/Notes/NoteRowDelegate.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Platform/Backend/StorageClient.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/State/ProfilePics.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMediaPlayer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

class NotesViewTest : public NoteThreadTest
{
protected:
    std::unique_ptr<NotesView> showNotes(ItemKind kind, const QUuid& item)
    {
        auto view = std::make_unique<NotesView>(ui.env(), rig.services, kind, item);
        view->resize(640, 720);
        Ui::show(*view);
        return view;
    }

    // Clicks a painted part of a row, where a user would.
    static void clickInRow(NotesView& view, int row, QRect NoteRowLayout::*part)
    {
        QListView& list = view.list();
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        const NoteRowLayout layout
            = view.rows().layoutOf(rect.adjusted(0, 0, 0, -NoteRowLayout::RowSpacing), row, list.font());
        Ui::click(*list.viewport(), (layout.*part).center());
    }

    // `count` notes of the user's, newest first, each with a photo of its own;
    // the photos' paths in the order of the rows.
    QStringList addPicturedNotes(const QUuid& goal, int count)
    {
        const QImage photo = ServedAttachmentImages::photo(Qt::blue, Qt::darkGreen);
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QUuid note = addNote(ItemKind::goal, goal, QStringLiteral("Run %1").arg(i), Me, i + 1);
            paths.append(QStringLiteral("me/run-%1.jpg").arg(i));
            rig.images.serve(paths.last(), photo);
            ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me,
                QStringLiteral("run-%1.jpg").arg(i), paths.last(), 2048, QStringLiteral("image/jpeg"),
                QStringLiteral("jpg"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                QStringLiteral("uploaded"));
        }
        save();
        return paths;
    }

    static NoteRowLayout shownLayout(NotesView& view, int row)
    {
        QListView& list = view.list();
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        return view.rows().layoutOf(rect.adjusted(0, 0, 0, -NoteRowLayout::RowSpacing), row, list.font());
    }

    // The goal's newest note, `older` notes under it, holding a short WebM clip already on this
    // device; null when the clip could not be put there. The copy goes when the test ends.
    LocalNoteAttachment* addClipOnThisDevice(const QUuid& goal, int older = 0)
    {
        const QUuid note = addNote(ItemKind::goal, goal, QStringLiteral("Finish line"), Me, 1);
        for (int day = 2; day < older + 2; ++day)
            addNote(ItemKind::goal, goal, QStringLiteral("Training day %1").arg(day), Me, day);
        auto* clip = ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me,
            QStringLiteral("finish.webm"), QStringLiteral("me/finish.webm"), 3660,
            QStringLiteral("video/webm"), QStringLiteral("webm"), 2, 64, 48, std::nullopt,
            QStringLiteral("done"));
        save();
        m_clipCopy = AttachmentRules::cachedCopy(*clip);
        const bool copied = QDir().mkpath(QFileInfo(m_clipCopy).absolutePath())
            && QFile::copy(QStringLiteral(VEYRUNE_MEDIA_SAMPLES "/sample-vp8.webm"), m_clipCopy);
        return copied ? clip : nullptr;
    }

    // Clicks the first row's clip, where a user would: the row's player once it plays, else null.
    static QMediaPlayer* playFirstClip(NotesView& view)
    {
        Ui::click(*view.list().viewport(), shownLayout(view, 0).previews.first().box.center());
        if (!view.inlinePlayer())
            return nullptr;
        QMediaPlayer* player = &view.inlinePlayer()->player();
        const bool plays
            = Ui::waitUntil([&] { return player->playbackState() == QMediaPlayer::PlayingState; });
        return plays ? player : nullptr;
    }

    void TearDown() override
    {
        if (!m_clipCopy.isEmpty())
            QFile::remove(m_clipCopy);
        NoteThreadTest::TearDown();
    }

    NotesRig rig { ui, probe };

private:
    QString m_clipCopy;
};

// What a widget was asked to paint.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }

    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(NotesViewTest, aGoalsNoteIsWrittenShownAndDeletedByItsAuthor)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    addNote(ItemKind::goal, goal, QStringLiteral("Partner's cheer"), Partner, 30);
    auto view = showNotes(ItemKind::goal, goal);
    Ui::typeInto(*view, QStringLiteral("composerEditor"), QStringLiteral("Ran 12 km today"));
    Ui::click(*view, QStringLiteral("panelAction"));
    ASSERT_EQ(view->list().model()->rowCount(), 2);
    EXPECT_EQ(view->list().model()->index(0, 0).data().toString(), QStringLiteral("Ran 12 km today"));
    EXPECT_TRUE(Ui::find<QPlainTextEdit>(*view, QStringLiteral("composerEditor"))->toPlainText().isEmpty());
    const ThreadNote mine = view->state().notes().first();
    EXPECT_EQ(mine.authorUserId, Me);
    EXPECT_TRUE(find<LocalNote>(mine.id)->pending());

    clickInRow(*view, 0, &NoteRowLayout::trash);
    ASSERT_EQ(view->list().model()->rowCount(), 1);
    EXPECT_TRUE(find<LocalNote>(mine.id)->deletedAt());
    // The partner's note offers no delete button.
    const NoteRowLayout partners = view->rows().layoutOf(QRect(0, 0, 500, 0), 0, view->font());
    EXPECT_TRUE(partners.trash.isNull());
}

// A note that cannot be stored, or whose deletion cannot, says so under a
// heading of what failed, and the log has the reason.
TEST_F(NotesViewTest, aNoteThatCannotBeSavedOrDeletedSaysWhichInItsHeadingAndTheLog)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    addNote(ItemKind::goal, goal, QStringLiteral("Mine"), Me, 30);
    auto view = showNotes(ItemKind::goal, goal);
    QStringList lines;
    Log::setSink([&](const QString& line) { lines.append(line); }, Log::Detail::Default);
    const auto logged = [&](QStringView start) {
        return std::any_of(
            lines.cbegin(), lines.cend(), [&](const QString& line) { return line.contains(start); });
    };
    {
        RefusedSaves refused(ui.container().path());
        ui.prompter.answerChoice(0);
        clickInRow(*view, 0, &NoteRowLayout::trash);
        Ui::settle();
        EXPECT_EQ(ui.prompter.askedTitles().value(0), QStringLiteral("Note Not Deleted"));
        EXPECT_TRUE(logged(u"Failed to delete note: ")) << lines.join(u'\n').toStdString();
        EXPECT_EQ(view->list().model()->rowCount(), 1) << "the note stays";

        ui.prompter.answerChoice(0);
        Ui::typeInto(*view, QStringLiteral("composerEditor"), QStringLiteral("Ran 12 km today"));
        Ui::click(*view, QStringLiteral("panelAction"));
        Ui::settle();
        EXPECT_EQ(ui.prompter.askedTitles().value(1), QStringLiteral("Note Not Saved"));
        EXPECT_TRUE(logged(u"Failed to save note: ")) << lines.join(u'\n').toStdString();
    }
    Log::setSink({});
}

// A task's thread names its kind; an odyssey's is plainly "Notes" and "Files".
TEST_F(NotesViewTest, aThreadAndItsFilesAreTitledInTheirKindsWords)
{
    ui.signInOffline(Me);
    const struct
    {
        ItemKind kind;
        const char* notes;
        const char* files;
    } cases[] = { { ItemKind::task, "Task Notes", "Task Files" }, { ItemKind::odyssey, "Notes", "Files" } };
    for (const auto& c : cases) {
        const QUuid item = makeItem(c.kind);
        auto notes = showNotes(c.kind, item);
        EXPECT_EQ(Ui::find<QLabel>(*notes, QStringLiteral("viewTitle"))->text(), QLatin1String(c.notes));
        FilesView files(ui.env(), rig.services, c.kind, item);
        EXPECT_EQ(Ui::find<QLabel>(files, QStringLiteral("viewTitle"))->text(), QLatin1String(c.files));
    }
}

TEST_F(NotesViewTest, anEmptyThreadSaysSoAndAnImageShowsItsPreview)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    auto view = showNotes(ItemKind::goal, goal);
    EXPECT_EQ(
        Ui::find<EmptyState>(*view, QStringLiteral("emptyState"))->title(), QStringLiteral("No Notes Yet"));

    const QUuid note = addNote(ItemKind::goal, goal, QStringLiteral("The view from the top"), Me, 1);
    rig.images.serve(QStringLiteral("me/summit.jpg"), ServedAttachmentImages::photo(Qt::blue, Qt::darkGreen));
    ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, QStringLiteral("summit.jpg"),
        QStringLiteral("me/summit.jpg"), 2048, QStringLiteral("image/jpeg"), QStringLiteral("jpg"),
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("pending"));
    save();
    ASSERT_EQ(view->list().model()->rowCount(), 1);
    ASSERT_TRUE(Ui::waitUntil([&] {
        return rig.images.image(QStringLiteral("me/summit.jpg"), AttachmentImages::Size::Preview) != nullptr;
    }));
    Ui::settleAll();
    const NoteRowLayout row = shownLayout(*view, 0);
    ASSERT_EQ(row.previews.size(), 1);
    const QRect box = row.previews.first().box;
    EXPECT_EQ(box.width(), row.text.width()) << "the picture spans the row";
    EXPECT_NEAR(box.height(), box.width() * 3 / 4, 1);
    // The picture keeps its proportions, 4 by 3, from the box's left edge.
    const QImage shown = view->list().viewport()->grab().toImage();
    const auto isSky = [&](QPoint at) {
        const QColor pixel = shown.pixelColor(at * shown.devicePixelRatio());
        return pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100;
    };
    const int pictureRight = box.left() + box.height() * 4 / 3;
    EXPECT_TRUE(isSky(QPoint(box.left() + 12, box.top() + 12)));
    EXPECT_TRUE(isSky(QPoint(pictureRight - 12, box.top() + 12)));
    EXPECT_FALSE(isSky(QPoint(pictureRight + 4, box.top() + 12))) << "no picture beside the picture";
}

TEST_F(NotesViewTest, aLongThreadAsksOnlyForThePicturesNearTheScreenAndScrollingBringsTheNext)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QStringList paths = addPicturedNotes(goal, 30);
    // Held on their way, so that the rows keep the places they had when their pictures were asked for.
    for (const QString& path : paths)
        rig.images.hold(path);
    auto view = showNotes(ItemKind::goal, goal);
    QListView& list = view->list();
    // The pictures of the rows that reach into this stretch below the top of the list's window.
    const auto rowsWithin = [&](int screens) {
        QSet<QString> shown;
        const QRect stretch(0, 0, list.viewport()->width(), screens * list.viewport()->height());
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            if (list.visualRect(list.model()->index(row, 0)).intersects(stretch))
                shown.insert(paths.at(row));
        }
        return shown;
    };
    const auto asked = [&](qsizetype from = 0) {
        const QStringList all = rig.images.asked();
        return QSet<QString>(all.begin() + from, all.end());
    };
    Ui::settleAll();
    ASSERT_FALSE(rowsWithin(1).isEmpty());
    ASSERT_LT(rowsWithin(2).size(), paths.size() / 2) << "the thread is longer than two screens";
    EXPECT_TRUE(asked().contains(rowsWithin(1))) << "every picture on screen";
    EXPECT_TRUE(rowsWithin(2).contains(asked())) << "and none beyond the next screen";

    const qsizetype before = rig.images.asked().size();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    Ui::settleAll();
    ASSERT_TRUE(rowsWithin(1).contains(paths.last()));
    EXPECT_TRUE(asked(before).contains(rowsWithin(1))) << "scrolled, the pictures now on screen";
    EXPECT_FALSE(asked().contains(paths.at(paths.size() / 2))) << "none of the rows scrolled past";
    const QSet<QString> onScreen = rowsWithin(1);
    for (const QString& path : paths)
        rig.images.release(path);
    Ui::settleAll();
    for (const QString& path : onScreen)
        EXPECT_TRUE(Ui::waitUntil([&] { return rig.images.isLoaded(path, AttachmentImages::Size::Preview); }))
            << path.toStdString();
}

TEST_F(NotesViewTest, aPictureOfKnownShapeThatArrivesLaterRepaintsItsRowWithoutMovingAnyRow)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QStringList paths = addPicturedNotes(goal, 3);
    // Its shape came with the whole picture, opened before; its preview is still to come.
    rig.images.image(paths.first(), AttachmentImages::Size::Full);
    ASSERT_TRUE(Ui::waitUntil([&] { return rig.images.shapeOf(paths.first()).has_value(); }));
    rig.images.hold(paths.first());
    auto view = showNotes(ItemKind::goal, goal);
    QListView& list = view->list();
    Ui::settleAll();
    const auto places = [&] {
        QList<QRect> rects;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            rects.append(list.visualRect(list.model()->index(row, 0)));
        return rects;
    };
    const auto marksOfFirst = [&] {
        QStringList names;
        const QModelIndex first = list.model()->index(0, 0);
        for (const PaintedMark& mark : view->rows().marks(list.visualRect(first), first, list.font()))
            names.append(mark.name);
        return names;
    };
    ASSERT_TRUE(rig.images.asked().contains(paths.first()));
    ASSERT_TRUE(marksOfFirst().contains("loading"));
    const QList<QRect> waiting = places();
    const QRect box = shownLayout(*view, 0).previews.first().box;

    PaintedRegion painted(*list.viewport());
    QSignalSpy relayouts(list.model(), &QAbstractItemModel::layoutChanged);
    rig.images.release(paths.first());
    ASSERT_TRUE(Ui::waitUntil([&] { return painted.region.intersects(box); })) << "its row repaints";
    EXPECT_FALSE(marksOfFirst().contains("loading"));
    Ui::settleAll();
    EXPECT_EQ(relayouts.count(), 0) << "the list is not laid out again";
    EXPECT_EQ(places(), waiting) << "every row stays where it was";
}

// A picture whose shape is not known yet keeps the fixed box; once its bytes
// come, its row spans the list at its proportions and the rows under it move
// down. Measuring the thread asks for no picture.
TEST_F(NotesViewTest, aPictureOfUnknownShapeKeepsTheFixedBoxUntilItComesThenSpansItsRow)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QStringList paths = addPicturedNotes(goal, 3);
    rig.images.serve(paths.first(), ServedAttachmentImages::photo(Qt::blue, Qt::darkGreen, QSize(600, 200)));
    rig.images.hold(paths.first());
    auto view = showNotes(ItemKind::goal, goal);
    QListView& list = view->list();
    Ui::settleAll();
    ASSERT_TRUE(rig.images.asked().contains(paths.first()));
    EXPECT_EQ(shownLayout(*view, 0).previews.first().box.size(), QSize(260, 180)) << "while it is on its way";
    const int secondTop = list.visualRect(list.model()->index(1, 0)).top();

    const qsizetype asked = rig.images.asked().size();
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.viewport()->rect();
    for (int row = 0; row < list.model()->rowCount(); ++row)
        view->rows().sizeHint(option, list.model()->index(row, 0));
    EXPECT_EQ(rig.images.asked().size(), asked) << "measuring asks for no picture";

    rig.images.release(paths.first());
    ASSERT_TRUE(Ui::waitUntil([&] { return shownLayout(*view, 0).previews.first().box.width() != 260; }));
    Ui::settleAll();
    const NoteRowLayout row = shownLayout(*view, 0);
    const QRect box = row.previews.first().box;
    EXPECT_EQ(box.width(), row.text.width()) << "across the row";
    EXPECT_NEAR(box.height(), box.width() / 3, 1) << "at the picture's proportions";
    EXPECT_EQ(list.visualRect(list.model()->index(1, 0)).top(), secondTop + box.height() - 180)
        << "the next row moved down by what the picture grew";
    EXPECT_TRUE(row.card.contains(box)) << "its card grew round it";
}

// Each relayout measures the thread again from its first row: a sync that
// saves a note's files one by one measures it once.
TEST_F(NotesViewTest, filesSavedOneAfterAnotherLayTheThreadOutOnce)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QUuid note = addNote(ItemKind::goal, goal, QStringLiteral("The plans"), Me, 1);
    auto view = showNotes(ItemKind::goal, goal);
    QListView& list = view->list();
    Ui::settleAll();
    const int bare = list.visualRect(list.model()->index(0, 0)).height();
    QSignalSpy relayouts(list.model(), &QAbstractItemModel::layoutChanged);
    for (const QString& name :
        { QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf") }) {
        ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, name,
            QStringLiteral("me/") + name, 2048, QStringLiteral("application/pdf"), QStringLiteral("pdf"),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("uploaded"));
        ASSERT_TRUE(ui.context().save().ok());
    }
    Ui::settleAll();
    EXPECT_EQ(relayouts.count(), 1);
    EXPECT_EQ(shownLayout(*view, 0).previews.size(), 3);
    EXPECT_GT(list.visualRect(list.model()->index(0, 0)).height(), bare) << "the row made room for them";
}

TEST_F(NotesViewTest, aNoteShowsItsAuthorsPictureOrElseThePlaceholderFigure)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QUuid pictured = addNote(ItemKind::goal, goal, QStringLiteral("With a face"), Partner, 2);
    addNote(ItemKind::goal, goal, QStringLiteral("Without one"), Partner, 1);
    const QString path = QStringLiteral("pat/face.png");
    find<LocalNote>(pictured)->setAuthorProfilePictureUrl(path);
    save();
    const int pixels = NoteRowLayout::Avatar * 3;
    const QUrl address
        = ui.backend().storage().publicUrl(ProfilePics::Bucket, path, ImageTransform { pixels, pixels, 80 });
    QImage face(pixels, pixels, QImage::Format_RGB32);
    face.fill(QColor(0xd0, 0x20, 0x20));
    ui.images().serve(address, face);

    auto view = showNotes(ItemKind::goal, goal);
    QListView& list = view->list();
    const int facedRow = list.model()->index(0, 0).data().toString() == "With a face" ? 0 : 1;
    const auto wordsOf = [&](int row) {
        QStringList words;
        const QModelIndex index = list.model()->index(row, 0);
        for (const PaintedMark& mark : view->rows().marks(list.visualRect(index), index, list.font()))
            words.append(mark.name);
        return words;
    };
    EXPECT_TRUE(wordsOf(1 - facedRow).contains("person.circle.fill"))
        << "without a picture, the placeholder figure";
    EXPECT_FALSE(wordsOf(1 - facedRow).contains("P")) << "never the author's initial";
    ASSERT_TRUE(Ui::waitUntil([&] { return !wordsOf(facedRow).contains("person.circle.fill"); }))
        << "the picture comes to stand for the author";
    const auto avatarOf = [&](int row) {
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        return view->rows()
            .layoutOf(rect.adjusted(0, 0, 0, -NoteRowLayout::RowSpacing), row, list.font())
            .avatar.center();
    };
    const QImage shown = list.viewport()->grab().toImage();
    // The partner's notes are faded a little, their pictures with them.
    const auto isRed = [&](int row) {
        const QColor pixel = shown.pixelColor(avatarOf(row) * shown.devicePixelRatio());
        return pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
    };
    EXPECT_TRUE(isRed(facedRow));
    EXPECT_FALSE(isRed(1 - facedRow));
    EXPECT_EQ(ui.images().downloads().count(address), 1);
}

// An odyssey's note shows its words alone: its file is the files pane's, and
// an author without a picture is the placeholder figure, not an initial.
// A screen reader hears each row's words, its author and every file the row
// shows, by kind and name; an odyssey's rows show no file and name none.
TEST_F(NotesViewTest, everyNoteRowNamesItsFilesToAScreenReader)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const auto attach = [&](const QUuid& note, const QString& name, const QString& mime) {
        ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, name,
            QStringLiteral("me/") + name, 2048, mime, name.section(u'.', -1), std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, QStringLiteral("uploaded"));
    };
    addNote(ItemKind::goal, goal, QStringLiteral("Just words"), Me, 1);
    const QUuid lunch = addNote(ItemKind::goal, goal, QStringLiteral("Lunch"), Me, 2);
    attach(lunch, QStringLiteral("receipt.png"), QStringLiteral("image/png"));
    const QUuid trip = addNote(ItemKind::goal, goal, QStringLiteral("The trip"), Me, 3);
    attach(trip, QStringLiteral("plan.pdf"), QStringLiteral("application/pdf"));
    attach(trip, QStringLiteral("summit.jpg"), QStringLiteral("image/jpeg"));
    attach(trip, QStringLiteral("climb.webm"), QStringLiteral("video/webm"));
    save();
    auto view = showNotes(ItemKind::goal, goal);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view->list());
    ASSERT_TRUE(list);
    QStringList heard;
    for (int i = 0; i < list->childCount(); ++i)
        heard.append(list->child(i)->text(QAccessible::Name));
    EXPECT_TRUE(heard.contains(u"Just words, by You")) << heard.join(u'|').toStdString();
    EXPECT_TRUE(heard.contains(u"Lunch, by You, with a picture receipt.png"))
        << heard.join(u'|').toStdString();
    const auto tripLine = std::find_if(heard.cbegin(), heard.cend(),
        [](const QString& line) { return line.startsWith(u"The trip, by You, with "); });
    ASSERT_NE(tripLine, heard.cend()) << heard.join(u'|').toStdString();
    for (const char* file : { "a file plan.pdf", "a picture summit.jpg", "a video climb.webm" })
        EXPECT_TRUE(tripLine->contains(QLatin1String(file))) << tripLine->toStdString();
    EXPECT_EQ(tripLine->count(u','), 3) << "three files: two commas after the author, then \"and\"";
    EXPECT_TRUE(tripLine->contains(u" and a ")) << tripLine->toStdString();
}

TEST_F(NotesViewTest, anOdysseysNoteShowsNeitherItsFileNorAnInitial)
{
    ui.signInOffline(Me);
    const QUuid odyssey = makeItem(ItemKind::odyssey);
    const QUuid note = addNote(ItemKind::odyssey, odyssey, QStringLiteral("The lease"), Partner, 1);
    ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Partner, QStringLiteral("lease.pdf"),
        QStringLiteral("pat/lease.pdf"), 2048, QStringLiteral("application/pdf"), QStringLiteral("pdf"),
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("pending"));
    save();
    auto view = showNotes(ItemKind::odyssey, odyssey);
    QListView& list = view->list();
    ASSERT_EQ(list.model()->rowCount(), 1);
    EXPECT_TRUE(shownLayout(*view, 0).previews.isEmpty());
    QStringList words;
    const QModelIndex index = list.model()->index(0, 0);
    for (const PaintedMark& mark : view->rows().marks(list.visualRect(index), index, list.font()))
        words.append(mark.name);
    EXPECT_TRUE(words.contains("person.circle.fill")) << words.join(u'|').toStdString();
    EXPECT_FALSE(words.contains("P"));
    EXPECT_FALSE(words.contains("Download"));
    EXPECT_EQ(list.model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
        QStringLiteral("The lease, by pat@example.test"))
        << "no file named that the row does not show";
}

TEST_F(NotesViewTest, aPictureThatCannotShowSaysWhyAndADocumentOffersItsDownload)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QUuid note = addNote(ItemKind::goal, goal, QStringLiteral("Three files"), Me, 1);
    const auto attach = [&](const QString& name, const QString& path, const QString& mime) {
        auto* made = ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, name, path, 2048,
            mime, name.section(u'.', -1), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            QStringLiteral("uploaded"));
        return made;
    };
    attach(QStringLiteral("gone.jpg"), QStringLiteral("me/gone.jpg"), QStringLiteral("image/jpeg"));
    attach(QStringLiteral("nowhere.png"), QString(), QStringLiteral("image/png"));
    attach(QStringLiteral("plan.pdf"), QStringLiteral("me/plan.pdf"), QStringLiteral("application/pdf"));
    save();
    auto view = showNotes(ItemKind::goal, goal);
    QListView& list = view->list();
    const auto words = [&] {
        QStringList shown;
        const QModelIndex index = list.model()->index(0, 0);
        for (const PaintedMark& mark : view->rows().marks(list.visualRect(index), index, list.font()))
            if (mark.kind != PaintedMark::Kind::mark)
                shown.append(mark.name);
        return shown;
    };
    EXPECT_TRUE(words().contains("Invalid image URL"));
    EXPECT_TRUE(words().contains("Download"));
    ASSERT_TRUE(Ui::waitUntil([&] { return words().contains("Failed to load image"); }))
        << "a picture the server does not give";
    EXPECT_TRUE(rig.images.failed(QStringLiteral("me/gone.jpg"), AttachmentImages::Size::Preview));
}

TEST_F(NotesViewTest, theViewerShowsAPictureOnBlackOrSaysItFailed)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QUuid note = addNote(ItemKind::goal, goal, QStringLiteral("A lost photo"), Me, 1);
    auto* lost
        = ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, QStringLiteral("lost.jpg"),
            QStringLiteral("me/lost.jpg"), 2048, QStringLiteral("image/jpeg"), QStringLiteral("jpg"),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("uploaded"));
    save();
    AttachmentViewer viewer(rig.images, *lost);
    // Asked before the window shows: showing runs the event loop, where the
    // refusal may already arrive.
    EXPECT_TRUE(Ui::find<QWidget>(viewer, "viewerLoading")->isVisibleTo(&viewer)) << "first it loads";
    Ui::show(viewer);
    EXPECT_EQ(Ui::find<QWidget>(viewer, "viewerStage")->palette().color(QPalette::Window), QColor(Qt::black));
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return Ui::find<QLabel>(viewer, "viewerPicture")->text() == "Failed to load image"; }));
    EXPECT_FALSE(Ui::find<QWidget>(viewer, "viewerLoading")->isVisible());
}

TEST_F(NotesViewTest, anEventsContributorsOnlyThreadIsLockedWithoutARole)
{
    ui.signInOffline(Me);
    for (const std::optional<QString>& role :
        { std::optional(QStringLiteral("viewer")), std::optional<QString>() }) {
        const QUuid event = makeItem(ItemKind::event, true, role);
        addNote(ItemKind::event, event, QStringLiteral("Bring the projector"), Partner, 5, true);
        auto view = showNotes(ItemKind::event, event);
        Ui::click(*view, QStringLiteral("sectionContributors"));
        const auto* empty = Ui::find<EmptyState>(*view, QStringLiteral("emptyState"));
        QWidget* composer = Ui::findWidget(*view, QStringLiteral("composerPanel"));
        if (role) {
            EXPECT_FALSE(empty->isVisible());
            EXPECT_EQ(view->list().model()->rowCount(), 1);
            EXPECT_TRUE(composer->isVisible());
        } else {
            EXPECT_TRUE(empty->isVisible());
            EXPECT_EQ(empty->title(), QStringLiteral("Contributors Only"));
            EXPECT_FALSE(composer->isVisible());
        }
    }
}

TEST_F(NotesViewTest, aHabitsQuickLogNoteShowsBadgesAboveItsOwnText)
{
    ui.signInOffline(Me);
    const QUuid habit = makeItem(ItemKind::habit);
    addNote(ItemKind::habit, habit, QStringLiteral("QUICKLOG:action=didIt,mood=4,value=3\r\nMorning stretch"),
        Me, 2);
    addNote(ItemKind::habit, habit, QStringLiteral("Plain words"), Me, 1);
    auto view = showNotes(ItemKind::habit, habit);
    EXPECT_FALSE(Ui::findWidget(*view, QStringLiteral("attachButton"))->isVisible());
    const NoteRowLayout plain = view->rows().layoutOf(QRect(0, 0, 560, 0), 0, view->font());
    const NoteRowLayout logged = view->rows().layoutOf(QRect(0, 0, 560, 0), 1, view->font());
    EXPECT_TRUE(plain.badges.isNull());
    EXPECT_FALSE(logged.badges.isNull());
    // Only the body is text: one line, like the plain note.
    EXPECT_EQ(logged.text.height(), plain.text.height());

    // A screen reader hears what was logged, also where nothing was typed.
    addNote(ItemKind::habit, habit, QStringLiteral("QUICKLOG:action=skipped,mood=3"), Me, 3);
    view = showNotes(ItemKind::habit, habit);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view->list());
    ASSERT_TRUE(list);
    QStringList heard;
    for (int i = 0; i < list->childCount(); ++i)
        heard.append(list->child(i)->text(QAccessible::Name));
    EXPECT_TRUE(heard.contains(u"Did It, Morning stretch, by You")) << heard.join(u'|').toStdString();
    EXPECT_TRUE(heard.contains(u"Skipped, by You")) << heard.join(u'|').toStdString();
}

TEST_F(NotesViewTest, aVideoPlaysInItsRowAndItsWindowOpensOnceFromThere)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const QUuid note = addNote(ItemKind::goal, goal, QStringLiteral("Finish line"), Me, 1);
    auto* clip = ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me,
        QStringLiteral("finish.mp4"), QStringLiteral("me/finish.mp4"), 4096, QStringLiteral("video/mp4"),
        QStringLiteral("mp4"), 75, 1920, 1080, std::nullopt, QStringLiteral("pending"));
    save();
    auto view = showNotes(ItemKind::goal, goal);
    const auto rowLayout = [&] {
        return view->rows().layoutOf(view->list()
                                         .visualRect(view->list().model()->index(0, 0))
                                         .adjusted(0, 0, 0, -NoteRowLayout::RowSpacing),
            0, view->list().font());
    };
    const QRect thumbnail = rowLayout().previews.first().box;
    EXPECT_FALSE(view->inlinePlayer()) << "a player only once the video starts";
    Ui::click(*view->list().viewport(), thumbnail.center());
    ASSERT_TRUE(view->inlinePlayer());
    EXPECT_EQ(rig.videos.count(), 0) << "it plays in the row, not in a window";
    // No server here: the fetch fails, and the row's player says so.
    ASSERT_TRUE(
        Ui::waitUntil([&] { return Ui::findWidget(*view->inlinePlayer(), "videoProblem")->isVisible(); }));
    EXPECT_FALSE(Ui::findWidget(*view->inlinePlayer(), "videoLoading")->isVisible());
    Ui::settle();
    const QRect playing = rowLayout().previews.first().box;
    EXPECT_EQ(playing.width(), rowLayout().text.width()) << "the row's whole width";
    EXPECT_EQ(playing.height(), qRound(playing.width() * 1080 / 1920.0) + InlineVideoPlayer::ControlsHeight);
    EXPECT_EQ(view->inlinePlayer()->geometry(), playing) << "the player lies where its row made room";

    Ui::click(*view->inlinePlayer(), QStringLiteral("videoExpand"));
    QWidget* window = rig.videos.window(clip->localId());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("finish.mp4"));
    EXPECT_EQ(window->size(), QSize(1200, 800));
    EXPECT_EQ(Ui::find<QLabel>(*window, "videoFileName")->text(), QStringLiteral("finish.mp4"));
    EXPECT_TRUE(view->inlinePlayer()) << "the row's player stays";
    Ui::click(*view->inlinePlayer(), QStringLiteral("videoExpand"));
    EXPECT_EQ(rig.videos.count(), 1);
    EXPECT_EQ(rig.videos.window(clip->localId()), window);

    // Its note deleted, the player goes with it.
    view->state().deleteNote(note);
    ASSERT_TRUE(Ui::waitUntil([&] { return !view->inlinePlayer(); }));
}

// A video already fetched plays from its copy at once; scrolled away, or the
// view hidden, it pauses.
TEST_F(NotesViewTest, aVideoPlayingInItsRowPausesOutOfSight)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    ASSERT_TRUE(addClipOnThisDevice(goal, 10));
    auto view = showNotes(ItemKind::goal, goal);
    QMediaPlayer* const playing = playFirstClip(*view);
    ASSERT_TRUE(playing);
    QMediaPlayer& player = *playing;
    if (player.duration() <= 0) {
        // Qt 6.4 reads no length from a WebM: no slider to drag, and no "/ 0:00".
        EXPECT_FALSE(Ui::findWidget(*view->inlinePlayer(), "videoPosition")->isEnabled());
        EXPECT_FALSE(Ui::find<QLabel>(*view->inlinePlayer(), "videoTime")->text().contains(u'/'));
    }

    view->list().verticalScrollBar()->setValue(view->list().verticalScrollBar()->maximum());
    ASSERT_GT(view->list().verticalScrollBar()->maximum(), 0) << "the thread is longer than the view";
    EXPECT_EQ(player.playbackState(), QMediaPlayer::PausedState) << "scrolled out of sight";
    EXPECT_TRUE(view->inlinePlayer()) << "paused, not let go";

    view->list().verticalScrollBar()->setValue(0);
    Ui::click(*view->inlinePlayer(), QStringLiteral("playPause"));
    ASSERT_TRUE(Ui::waitUntil([&] { return player.playbackState() == QMediaPlayer::PlayingState; }));
    view->hide();
    EXPECT_EQ(player.playbackState(), QMediaPlayer::PausedState) << "the view hidden";
}

// The window opened from a playing row shows the video at its start and waits
// for Play, so two do not play at once.
TEST_F(NotesViewTest, aVideosWindowWaitsForPlay)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    const LocalNoteAttachment* clip = addClipOnThisDevice(goal);
    ASSERT_TRUE(clip);
    auto view = showNotes(ItemKind::goal, goal);
    ASSERT_TRUE(playFirstClip(*view));

    Ui::click(*view->inlinePlayer(), QStringLiteral("videoExpand"));
    QWidget* window = rig.videos.window(clip->localId());
    ASSERT_TRUE(window);
    auto* windowed = window->findChild<InlineVideoPlayer*>();
    ASSERT_TRUE(windowed);
    QMediaPlayer& inWindow = windowed->player();
    ASSERT_TRUE(Ui::waitUntil([&] { return inWindow.mediaStatus() == QMediaPlayer::LoadedMedia; }));
    Ui::settle();
    EXPECT_EQ(inWindow.playbackState(), QMediaPlayer::StoppedState) << "it waits for Play";
    EXPECT_EQ(inWindow.source(), QUrl::fromLocalFile(AttachmentRules::cachedCopy(*clip)));
    EXPECT_TRUE(view->inlinePlayer()) << "the row keeps its player";

    Ui::click(*windowed, QStringLiteral("playPause"));
    EXPECT_TRUE(Ui::waitUntil([&] { return inWindow.playbackState() == QMediaPlayer::PlayingState; }));
    window->close();
}

TEST(NoteRowLayoutTest, APictureIsFittedIntoItsBoxFromTheTopLeft)
{
    struct Case
    {
        const char* name;
        QSize picture;
        QRect expected;
    };
    const QRect box(50, 100, 260, 180);
    const Case cases[] {
        { "landscape, as high as the box", QSize(400, 300), QRect(50, 100, 240, 180) },
        { "portrait, at the left edge", QSize(300, 400), QRect(50, 100, 135, 180) },
        { "panorama, at the top", QSize(800, 200), QRect(50, 100, 260, 65) },
        { "small, enlarged", QSize(40, 30), QRect(50, 100, 240, 180) },
        { "no size, the whole box", QSize(), box },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteRowLayout::pictureIn(box, c.picture), c.expected) << c.name;
}

TEST(NoteRowLayoutTest, AnImageOfKnownShapeSpansTheRowFittedUpTo600HighAndOneOfUnknownShapeKeepsTheFixedBox)
{
    struct Case
    {
        const char* name;
        std::optional<QSize> shape;
        int rowWidth;
        QSize box;
    };
    // A row 700 wide leaves 633 for its text and pictures; one 200 wide, 133.
    const Case cases[] {
        { "wide", QSize(800, 200), 700, QSize(633, 158) },
        { "tall, capped", QSize(300, 400), 700, QSize(633, 600) },
        { "far taller than 600", QSize(500, 4000), 700, QSize(633, 600) },
        { "square", QSize(50, 50), 200, QSize(133, 133) },
        { "a sliver, still a line high", QSize(100000, 1), 700, QSize(633, 1) },
        { "unknown", std::nullopt, 700, QSize(260, 180) },
        { "an empty shape is unknown", QSize(0, 300), 700, QSize(260, 180) },
        { "unknown in a narrow row", std::nullopt, 200, QSize(133, 92) },
        { "wide in a narrow row", QSize(400, 100), 200, QSize(133, 33) },
    };
    for (const Case& c : cases) {
        LocalNoteAttachment image(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(),
            QStringLiteral("view.jpg"), QStringLiteral("me/view.jpg"), 1, QStringLiteral("image/jpeg"),
            QStringLiteral("jpg"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            QStringLiteral("done"));
        QStringList asked;
        const auto shapes = [&](const QString& path) {
            asked.append(path);
            return c.shape;
        };
        const NoteRowLayout row = NoteRowLayout::of(
            QRect(0, 0, c.rowWidth, 0), QStringLiteral("Look"), false, { &image }, true, QFont(), shapes);
        ASSERT_EQ(row.previews.size(), 1) << c.name;
        const QRect box = row.previews.first().box;
        EXPECT_EQ(box.size(), c.box) << c.name;
        EXPECT_EQ(box.left(), row.text.left()) << c.name << ": from the leading edge";
        EXPECT_EQ(row.footer.top(), box.bottom() + 1 + NoteRowLayout::Gap)
            << c.name << ": the row makes room";
        EXPECT_EQ(asked, QStringList { QStringLiteral("me/view.jpg") }) << c.name;
    }
}

// A row: the avatar 30 wide 12 in from the card's corner, the words 12 after
// it, the footer a caption line 8 under them and the card's edge 12 under that.
TEST(NoteRowLayoutTest, TheFooterIsACaptionLineWithTheCardsRoomUnderIt)
{
    QFont body;
    body.setPixelSize(20);
    const NoteRowLayout row = NoteRowLayout::of(
        QRect(0, 0, 500, 0), QStringLiteral("Packed the tent"), false, {}, true, body, {});
    EXPECT_EQ(row.avatar, QRect(12, 12, 30, 30));
    EXPECT_EQ(row.text.topLeft(), QPoint(12 + 30 + 12, 12));
    EXPECT_EQ(row.footer.top(), row.text.bottom() + 1 + 8);
    EXPECT_EQ(row.footer.height(), QFontMetrics(TextStyle::font(TextStyle::Size::Caption, body)).height());
    EXPECT_EQ(row.card.bottom() - row.footer.bottom(), 12);
}

// A document's row is a button across the note's width, its "Download" at
// the far end; a long name is not squeezed into a short box.
TEST(NoteRowLayoutTest, ADocumentsRowSpansTheNoteALineAndItsInsetHigh)
{
    QFont body;
    body.setPixelSize(20);
    const int line = QFontMetrics(body).height();
    LocalNoteAttachment document(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(),
        QStringLiteral("Quarterly report for the board.pdf"), QStringLiteral("me/report.pdf"), 2048,
        QStringLiteral("application/pdf"), QStringLiteral("pdf"), std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, QStringLiteral("done"));
    // A row 700 wide leaves 633 for its text and files; one 200 wide, 133.
    for (const auto& [rowWidth, width] : { std::pair { 700, 633 }, std::pair { 200, 133 } }) {
        const NoteRowLayout row = NoteRowLayout::of(
            QRect(0, 0, rowWidth, 0), QStringLiteral("Attached"), false, { &document }, true, body, {});
        ASSERT_EQ(row.previews.size(), 1) << rowWidth;
        const QRect box = row.previews.first().box;
        EXPECT_EQ(box.left(), row.text.left()) << rowWidth;
        EXPECT_EQ(box.width(), width) << rowWidth << ": across the note";
        EXPECT_EQ(box.height(), line + 2 * 12) << rowWidth << ": inset 12 above and below its line";
    }
}

TEST(NoteRowLayoutTest, ACappedImageIsDrawnAtItsProportionsFromTheLeadingEdge)
{
    const QSize box = NoteRowLayout::imageBox(QSize(300, 400), 633);
    EXPECT_EQ(NoteRowLayout::pictureIn(QRect(QPoint(54, 40), box), QSize(300, 400)), QRect(54, 40, 450, 600));
}

TEST(NoteRowLayoutTest, AVideoPlayingInItsRowIsFittedToItsShapeUpTo600High)
{
    struct Case
    {
        const char* name;
        std::optional<qint64> width, height;
        int expected;
    };
    const Case cases[] {
        { "landscape", 1920, 1080, 338 },
        { "portrait, capped", 1080, 1920, 600 },
        { "no width", std::nullopt, 1080, 300 },
        { "zero height", 1920, 0, 300 },
        { "negative width", -640, 480, 300 },
    };
    for (const Case& c : cases) {
        LocalNoteAttachment video(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(),
            QStringLiteral("clip.mp4"), QStringLiteral("me/clip.mp4"), 1, QStringLiteral("video/mp4"),
            QStringLiteral("mp4"), std::nullopt, c.width, c.height, std::nullopt, QStringLiteral("done"));
        EXPECT_EQ(NoteRowLayout::playingVideoHeight(video, 600), c.expected) << c.name;
    }
}

} // namespace

// The composer shows its focus look while its editor has the keyboard focus
// and the theme's focus effect is on, and only then.
TEST_F(NotesViewTest, theComposersFocusLookFollowsTheEditorsFocusAndTheTheme)
{
    ui.signInOffline(Me);
    for (const ItemKind kind : { ItemKind::appointment, ItemKind::event, ItemKind::habit }) {
        SCOPED_TRACE(ItemKinds::title(kind).toStdString());
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        auto view = showNotes(kind, makeItem(kind));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        auto* panel = Ui::find<ComposerPanel>(*view, "composerPanel");
        auto* glow = Ui::find<RotatingGlowView>(*view, "composerGlow");
        auto* editor = Ui::findWidget(*view, QStringLiteral("composerEditor"));
        editor->clearFocus();
        ASSERT_TRUE(Ui::waitUntil([&] { return !glow->isActive(); }));
        EXPECT_FALSE(panel->looksFocused());
        editor->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(Ui::waitUntil([&] { return glow->isActive(); }));
        EXPECT_TRUE(panel->looksFocused());
        EXPECT_TRUE(glow->isVisible());
        EXPECT_TRUE(
            glow->geometry().contains(QRect(panel->mapTo(glow->parentWidget(), QPoint()), panel->size())))
            << "the glow runs round the panel";
        ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
        EXPECT_FALSE(glow->isActive()) << "with the focus effect off nothing glows";
        EXPECT_FALSE(panel->looksFocused());
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        EXPECT_TRUE(glow->isActive());
        editor->clearFocus();
        ASSERT_TRUE(Ui::waitUntil([&] { return !glow->isActive(); })) << "losing the focus ends the look";
        EXPECT_FALSE(panel->looksFocused());
    }
}

// The panel under a thread and under a files grid: 16 below the line over it
// and from the view's sides; its parts on an inner panel 12 inside the card,
// the editor's words 12 further in, the attach circle its 16-point symbol with
// 8 round it, the bottom row 12 above the inner panel's foot, a busy bar 16
// from that row's edge. The event's section picker
// stands 12 from the sides and 8 from its line.
TEST_F(NotesViewTest, theComposerAndTheSectionPickerKeepTheirRoom)
{
    ui.signInOffline(Me);
    const QUuid event = makeItem(ItemKind::event);
    auto notes = showNotes(ItemKind::event, event);
    FilesView files(ui.env(), rig.services, ItemKind::event, event);
    files.resize(640, 720);
    Ui::show(files);
    const struct
    {
        const char* name;
        QWidget* view;
    } cases[] = { { "notes", notes.get() }, { "files", &files } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = Ui::find<ComposerPanel>(*c.view, "composerPanel");
        auto* editor = Ui::find<QPlainTextEdit>(*c.view, QStringLiteral("composerEditor"));
        QWidget* holder = panel->parentWidget();
        const QRect placed(panel->mapTo(holder, QPoint()), panel->size());
        int lineFoot = 0;
        for (const QFrame* line : holder->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
            if (line->frameShape() == QFrame::HLine)
                lineFoot = line->geometry().bottom() + 1;
        }
        EXPECT_EQ(placed.top() - lineFoot, 16) << "below the line over it";
        EXPECT_EQ(placed.left(), 16);
        EXPECT_EQ(holder->width() - 1 - placed.right(), 16);
        EXPECT_EQ(holder->height() - 1 - placed.bottom(), 16);
        EXPECT_EQ(editor->mapTo(panel, QPoint()).x(), 12) << "the inner panel's edge";
        EXPECT_EQ(editor->document()->documentMargin(), 12) << "the words' room in the editor";
        auto* attach = Ui::findWidget(*c.view, QStringLiteral("attachButton"));
        EXPECT_EQ(attach->size(), QSize(32, 32));
        const QRect circle(attach->mapTo(panel, QPoint()), attach->size());
        EXPECT_EQ(circle.left(), 24);
        auto* action = Ui::findWidget(*c.view, QStringLiteral("panelAction"));
        const int rowFoot
            = std::max(circle.bottom(), action->mapTo(panel, QPoint(0, action->height() - 1)).y());
        EXPECT_EQ(panel->height() - 1 - rowFoot, 24) << "the bottom row 12 above the inner panel's foot";
    }
    // While the upload runs, a small spinner stands where the action was, 16 in from the row's edge.
    auto* panel = Ui::find<ComposerPanel>(files, "composerPanel");
    panel->setBusy(true);
    Ui::settle();
    auto* busy = qobject_cast<BusyRing*>(Ui::findWidget(files, QStringLiteral("panelBusy")));
    ASSERT_TRUE(busy) << "a running bar, not a spinner";
    ASSERT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->size(), QSize(16, 16));
    EXPECT_EQ(busy->color(), TextStyle::color(TextStyle::Color::Secondary, panel->palette()));
    EXPECT_EQ(panel->width() - 1 - busy->mapTo(panel, QPoint(busy->width() - 1, 0)).x(), 24 + 16);
    // Files views have no sections; an event's thread has.
    auto* picker = Ui::findWidget(*notes, QStringLiteral("noteSection"));
    const QRect pickerRect(picker->mapTo(picker->parentWidget(), QPoint()), picker->size());
    EXPECT_EQ(pickerRect.left(), 12);
    EXPECT_EQ(picker->parentWidget()->width() - 1 - pickerRect.right(), 12);
    EXPECT_EQ(pickerRect.top(), 8);
}

// The composer's inner panel, 12 inside its card, is edged a shade fainter
// under an odyssey's thread than under its files pane or another kind's thread.
TEST_F(NotesViewTest, anOdysseysThreadEdgesItsComposerAShadeFainter)
{
    ui.signInOffline(Me);
    const QUuid odyssey = makeItem(ItemKind::odyssey);
    auto odysseyNotes = showNotes(ItemKind::odyssey, odyssey);
    auto taskNotes = showNotes(ItemKind::task, makeItem(ItemKind::task));
    FilesView odysseyFiles(ui.env(), rig.services, ItemKind::odyssey, odyssey);
    odysseyFiles.resize(640, 720);
    Ui::show(odysseyFiles);
    const struct
    {
        const char* name;
        QWidget* view;
        double edge; // a share of the words' colour over the panel
    } cases[] = { { "odyssey notes", odysseyNotes.get(), 0.12 }, { "odyssey files", &odysseyFiles, 0.14 },
        { "task notes", taskNotes.get(), 0.14 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = Ui::find<ComposerPanel>(*c.view, "composerPanel");
        const QImage shown = panel->grab().toImage();
        const QPalette& palette = panel->palette();
        const QColor expected = ReadableColor::blend(
            palette.color(QPalette::Base), palette.color(QPalette::WindowText), c.edge);
        // The middle of the inner panel's foot, where none of the parts lie.
        const QPoint onEdge(panel->width() / 2, panel->height() - 1 - 12);
        EXPECT_EQ(shown.pixelColor(onEdge * shown.devicePixelRatio()).name(), expected.name());
    }
}
