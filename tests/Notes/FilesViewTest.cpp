#include "NotesTestSupport.h"

#include "Detail/Support/PaintedListDriver.h"
#include "Veyrune/Notes/FileGridView.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/NoteDetailSheet.h"
#include "Veyrune/Notes/State/FileGridModel.h"
#include "Veyrune/Notes/State/FileListState.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class FilesViewTest : public NoteThreadTest
{
protected:
    enum class SaveMode { Save, Later };

    LocalNoteAttachment* attach(const QUuid& note, const QString& name, const QString& type, int minutesAgo,
        SaveMode saving = SaveMode::Save)
    {
        auto* file = ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, name,
            QStringLiteral("me/") + name, 1500, type, name.section(u'.', -1), std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, QStringLiteral("pending"));
        file->setCreatedAt(now().addSecs(-60 * minutesAgo));
        if (saving == SaveMode::Save)
            save();
        return file;
    }

    static QStringList cardNames(const FilesView& view)
    {
        return PaintedListDriver::rowNames(view, QStringLiteral("fileGrid"));
    }

    NotesRig rig { ui, probe };
};

TEST_F(FilesViewTest, cardsShowTheFilesNewestFirstWithTheirNotes)
{
    ui.signInOffline(Me);
    const QUuid task = makeItem(ItemKind::task);
    const QUuid returned = addNote(ItemKind::task, task, QStringLiteral("Last year's return"), Me, 60);
    attach(returned, QStringLiteral("2025.pdf"), QStringLiteral("application/pdf"), 60);
    attach(addNote(ItemKind::task, task, QString(), Me, 5), QStringLiteral("receipt.png"),
        QStringLiteral("image/png"), 5);
    FilesView view(ui.env(), rig.services, ItemKind::task, task);
    view.resize(700, 600);
    Ui::show(view);
    EXPECT_EQ(cardNames(view), (QStringList { QStringLiteral("receipt.png"), QStringLiteral("2025.pdf") }));
    // A note without text has no excerpt to open.
    EXPECT_EQ(PaintedListDriver::partNames(view, QStringLiteral("fileGrid"), QStringLiteral("receipt.png")),
        (QStringList { QStringLiteral("receipt.png"), QStringLiteral("1.46 KiB"),
            QStringLiteral("Download receipt.png") }));
    PaintedListDriver::click(
        view, QStringLiteral("fileGrid"), QStringLiteral("2025.pdf"), QStringLiteral("View full note"));
    auto* sheet = view.findChild<NoteDetailSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(
        Ui::find<QLabel>(*sheet, QStringLiteral("noteText"))->text(), QStringLiteral("Last year's return"));
    // The sheet names the author by the name the note carries, and by nothing else.
    EXPECT_FALSE(Ui::find<QLabel>(*sheet, QStringLiteral("noteAuthor"))->isVisibleTo(sheet));
    // The line under the sheet's title is the quiet divider of every sheet (the text colour at 15 % on
    // the sheet), not a black rule.
    Ui::show(*sheet);
    QFrame* divider = nullptr;
    for (QFrame* frame : sheet->findChildren<QFrame*>())
        if (frame->frameShape() == QFrame::HLine)
            divider = frame;
    ASSERT_TRUE(divider);
    const QImage shown = sheet->grab().toImage();
    const QPoint middle = divider->mapTo(sheet, divider->rect().center());
    const QColor ground = shown.pixelColor((middle - QPoint(0, 4)) * shown.devicePixelRatio());
    const QColor line = shown.pixelColor(middle * shown.devicePixelRatio());
    const QColor quiet = ReadableColor::blend(ground, sheet->palette().color(QPalette::WindowText), 0.15);
    EXPECT_LE(std::max({ std::abs(line.red() - quiet.red()), std::abs(line.green() - quiet.green()),
                  std::abs(line.blue() - quiet.blue()) }),
        2)
        << line.name().toStdString() << " for " << quiet.name().toStdString();
    // The title row keeps 16 all round: its close button 16 from the sheet's
    // corner, the line 16 under the row.
    auto* close = Ui::findWidget(*sheet, QStringLiteral("closeSheet"));
    const QRect button(close->mapTo(sheet, QPoint()), close->size());
    EXPECT_EQ(button.top(), 16);
    EXPECT_EQ(sheet->width() - 1 - button.right(), 16);
    EXPECT_EQ(divider->mapTo(sheet, QPoint()).y() - 1 - button.bottom(), 16);
    sheet->close();
    find<LocalTaskNote>(returned)->setAuthorName(QStringLiteral("Sam Lee"));
    save();
    PaintedListDriver::click(
        view, QStringLiteral("fileGrid"), QStringLiteral("2025.pdf"), QStringLiteral("View full note"));
    NoteDetailSheet* named = nullptr;
    for (NoteDetailSheet* open : view.findChildren<NoteDetailSheet*>())
        if (open->isVisible())
            named = open;
    ASSERT_TRUE(named);
    const auto* author = Ui::find<QLabel>(*named, QStringLiteral("noteAuthor"));
    EXPECT_TRUE(author->isVisibleTo(named));
    EXPECT_EQ(author->text(), QStringLiteral("Sam Lee"));
}

// An odyssey's pane lists a file by its type's symbol, its name, its size and
// its day: no picture is fetched and the note's words are not offered.
TEST_F(FilesViewTest, anOdysseysCardsShowTheSymbolNameSizeAndDayOnly)
{
    ui.signInOffline(Me);
    const QUuid odyssey = makeItem(ItemKind::odyssey);
    LocalNoteAttachment* file = attach(addNote(ItemKind::odyssey, odyssey, QStringLiteral("The view"), Me, 5),
        QStringLiteral("summit.jpg"), QStringLiteral("image/jpeg"), 5);
    FilesView view(ui.env(), rig.services, ItemKind::odyssey, odyssey);
    view.resize(700, 600);
    Ui::show(view);
    EXPECT_EQ(PaintedListDriver::partNames(view, QStringLiteral("fileGrid"), QStringLiteral("summit.jpg")),
        (QStringList { QStringLiteral("summit.jpg"), QStringLiteral("1.46 KiB"),
            DateText::format(file->createdAt(), DateStyle::long_, TimeStyle::none, QLocale()),
            QStringLiteral("Download summit.jpg") }));
    const FileGridModel::Row& card = view.grid().files().row(0);
    EXPECT_TRUE(card.picturePath.isEmpty());
    EXPECT_EQ(card.symbol, QStringLiteral("photo.fill"));
}

// An odyssey's card keeps the default room of 16 inside its edge and 8
// between its tile (120 tall), its name and its facts.
TEST_F(FilesViewTest, anOdysseysCardKeepsItsRoom)
{
    ui.signInOffline(Me);
    const QUuid odyssey = makeItem(ItemKind::odyssey);
    attach(addNote(ItemKind::odyssey, odyssey, QStringLiteral("The view"), Me, 5),
        QStringLiteral("summit.pdf"), QStringLiteral("application/pdf"), 5);
    FilesView view(ui.env(), rig.services, ItemKind::odyssey, odyssey);
    view.resize(700, 600);
    Ui::show(view);
    FileGridView& grid = view.grid();
    const QModelIndex card = grid.model()->index(0, 0);
    const QRect cell = grid.visualRect(card);
    QHash<QString, QRect> parts;
    for (const PaintedRowDelegate::Part& part : grid.partsOf(card))
        parts.insert(part.name, part.rect);
    const QRect name = parts.value(QStringLiteral("summit.pdf"));
    const QRect facts = parts.value(QStringLiteral("1.46 KiB"));
    ASSERT_FALSE(name.isNull());
    ASSERT_FALSE(facts.isNull());
    EXPECT_EQ(name.left() - cell.left(), 16);
    EXPECT_EQ(cell.left() + FileCardDelegate::CardWidth - 1 - name.right(), 16);
    EXPECT_EQ(name.top() - cell.top(), 16 + 120 + 8);
    EXPECT_EQ(facts.top() - name.bottom() - 1, 8);
    // The tile is white at 3 % over the card, its symbol drawn in a 40 box
    // (its ink a little inside it).
    const QImage shown = Ui::render(*grid.viewport());
    const QRect tile(cell.left() + 16, cell.top() + 16, FileCardDelegate::CardWidth - 32, 120);
    const QPalette& page = grid.viewport()->palette();
    const QPalette inside = CardFrame::paletteInside(page, CardFrame::raisedFill(page));
    const QColor fill
        = ReadableColor::blend(inside.color(QPalette::Window), inside.color(QPalette::Text), 0.03);
    EXPECT_EQ(shown.pixelColor(tile.left() + 4, tile.center().y()).name(), fill.name());
    QRect ink;
    for (int x = tile.left(); x <= tile.right(); ++x)
        for (int y = tile.top(); y <= tile.bottom(); ++y)
            if (std::abs(qGray(shown.pixel(x, y)) - qGray(fill.rgb())) > 24
                && tile.adjusted(8, 8, -8, -8).contains(x, y))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull());
    EXPECT_LT(ink.height(), 40) << ink.width() << "x" << ink.height();
    EXPECT_GE(ink.height(), 30) << ink.width() << "x" << ink.height();
}

// A picture on its way turns a spinner in its card's preview, and the grid
// stops turning it once the picture is there.
TEST_F(FilesViewTest, aPictureOnItsWayShowsASpinnerUntilItArrives)
{
    ui.signInOffline(Me);
    const QUuid task = makeItem(ItemKind::task);
    const LocalNoteAttachment* file = attach(addNote(ItemKind::task, task, QString(), Me, 5),
        QStringLiteral("view.png"), QStringLiteral("image/png"), 5);
    const QString path = file->filePath();
    rig.images.serve(path, ServedAttachmentImages::photo(Qt::blue, Qt::darkGreen));
    rig.images.hold(path);
    FilesView view(ui.env(), rig.services, ItemKind::task, task);
    view.resize(700, 600);
    Ui::show(view);
    FileGridView& grid = view.grid();
    const QModelIndex card = grid.model()->index(0, 0);
    const auto loadingMarks = [&] {
        int count = 0;
        for (const PaintedMark& mark : grid.marksOf(card))
            count += mark.name == u"loading";
        return count;
    };
    auto* spinners = grid.findChild<QTimer*>();
    ASSERT_TRUE(spinners);
    ASSERT_TRUE(Ui::waitUntil([&] { return spinners->isActive(); }));
    EXPECT_EQ(loadingMarks(), 1);

    rig.images.release(path);
    ASSERT_TRUE(Ui::waitUntil([&] { return rig.images.isLoaded(path, AttachmentImages::Size::Preview); }));
    grid.viewport()->repaint();
    EXPECT_FALSE(spinners->isActive());
    EXPECT_EQ(loadingMarks(), 0);
}

// A card's lines start in one column: its name, its facts, the note's words,
// and the links under them, which keep no button padding before their words.
TEST_F(FilesViewTest, aCardsLinesAndLinksStartInOneColumn)
{
    ui.signInOffline(Me);
    const QUuid task = makeItem(ItemKind::task);
    attach(addNote(ItemKind::task, task, QStringLiteral("Route for Sunday"), Me, 60),
        QStringLiteral("route.pdf"), QStringLiteral("application/pdf"), 60);
    FilesView view(ui.env(), rig.services, ItemKind::task, task);
    view.resize(700, 600);
    Ui::show(view);
    FileGridView& grid = view.grid();
    const QModelIndex card = grid.model()->index(0, 0);
    const QImage shown = Ui::render(*grid.viewport());
    const QColor ground = shown.pixelColor(grid.visualRect(card).topLeft() + QPoint(6, 60));
    // The first column of the part's rectangle where it draws anything but the card.
    const auto inkLeft = [&](const QRect& part) {
        for (int x = part.left(); x <= part.right(); ++x)
            for (int y = part.top(); y <= part.bottom(); ++y)
                if (shown.pixelColor(x, y) != ground)
                    return x;
        return -1;
    };
    QHash<QString, int> columns;
    for (const PaintedRowDelegate::Part& part : grid.partsOf(card))
        columns.insert(part.name, inkLeft(part.rect));
    const int column = columns.value(QStringLiteral("Route for Sunday"));
    ASSERT_GT(column, grid.visualRect(card).left());
    for (const char* line : { "route.pdf", "1.46 KiB", "View full note", "Download route.pdf" }) {
        SCOPED_TRACE(line);
        EXPECT_NEAR(columns.value(QString::fromLatin1(line), -1), column, 1);
    }
}

TEST_F(FilesViewTest, aRefusedFileIsSaidInThePanelAndLeavesNoNote)
{
    ui.signInOffline(Me);
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("minutes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("agenda");
    text.close();
    const QUuid event = makeItem(ItemKind::event);
    FilesView view(ui.env(), rig.services, ItemKind::event, event);
    Ui::show(view);
    EXPECT_FALSE(Ui::findWidget(view, QStringLiteral("panelAction"))->isEnabled());
    ui.prompter.answerFile(text.fileName());
    Ui::click(view, QStringLiteral("attachButton"));
    EXPECT_EQ(
        Ui::find<QLabel>(view, QStringLiteral("stagedFileName"))->text(), QStringLiteral("minutes.txt"));
    Ui::typeInto(view, QStringLiteral("composerEditor"), QStringLiteral("Meeting minutes"));
    Ui::click(view, QStringLiteral("panelAction"));
    ASSERT_TRUE(Ui::waitUntil([&] { return view.state().error().has_value(); }));
    const auto* error = Ui::find<QLabel>(view, QStringLiteral("panelError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("File type '.txt' is not supported"));
    EXPECT_EQ(count<LocalEventNote>(), 0);
    // The description and the file stay for another try.
    EXPECT_EQ(view.state().description(), QStringLiteral("Meeting minutes"));
    Ui::click(view, QStringLiteral("removeStagedFile"));
    EXPECT_FALSE(error->isVisible());
}

// A staged file's long name is cut to its chip on one line: the panel keeps to its window.
TEST_F(FilesViewTest, aLongStagedNameIsCutToTheChip)
{
    ui.signInOffline(Me);
    const QString name = QStringLiteral("Quarterly report ").repeated(12) + QStringLiteral(".pdf");
    const QUuid event = makeItem(ItemKind::event);
    FilesView view(ui.env(), rig.services, ItemKind::event, event);
    view.resize(700, 600);
    Ui::show(view);
    ui.prompter.answerFile(QDir::temp().filePath(name));
    Ui::click(view, QStringLiteral("attachButton"));
    const auto* shown = Ui::find<QLabel>(view, QStringLiteral("stagedFileName"));
    ASSERT_TRUE(Ui::waitUntil([&] { return shown->isVisible() && shown->text().endsWith(u'…'); }))
        << shown->text().toStdString();
    EXPECT_TRUE(name.startsWith(shown->text().chopped(1)));
    EXPECT_EQ(shown->accessibleName(), name);
    EXPECT_LE(view.minimumSizeHint().width(), 700);
    EXPECT_LE(view.width(), 700);
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width());
    view.resize(2400, 600);
    ASSERT_TRUE(Ui::waitUntil([&] { return shown->text() == name; })) << "the whole name where it fits";
}

// The staged file's chip draws its symbols in the palette's secondary ink,
// again when the desktop switches between light and dark.
TEST_F(FilesViewTest, theStagedFilesSymbolsFollowTheSchemeLive)
{
    ui.signInOffline(Me);
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("trail.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("png");
    picture.close();
    FilesView view(ui.env(), rig.services, ItemKind::event, makeItem(ItemKind::event));
    Ui::show(view);
    ui.prompter.answerFile(picture.fileName());
    Ui::click(view, QStringLiteral("attachButton"));
    auto* remove = Ui::find<QToolButton>(view, QStringLiteral("removeStagedFile"));
    ASSERT_TRUE(remove->isVisible());
    // The symbol's most opaque pixel: the secondary ink is the text's at 62 %.
    const auto ink = [remove] {
        const QImage drawn = remove->icon().pixmap(remove->iconSize()).toImage();
        QColor most(Qt::transparent);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).alpha() > most.alpha())
                    most = drawn.pixelColor(x, y);
        return most;
    };
    EXPECT_NEAR(ink().alpha(), 158, 8);
    EXPECT_LT(ink().lightness(), 100) << "dark ink on the light page";
    ui.useColorScheme(ColorScheme::Dark);
    Ui::settle();
    EXPECT_NEAR(ink().alpha(), 158, 8);
    EXPECT_GT(ink().lightness(), 155) << "light ink on the dark page";
}

// A video's card sets its size, resolution and running time apart with a
// dot 8 from either, marks its still with the play symbol on a soft shadow
// (no disc under it), stands its Download symbol at its words' size, and is
// white at 3 % over the dark page.
TEST_F(FilesViewTest, aVideosCardSetsItsFactsApartAndMarksItsStillOnASoftShadow)
{
    ui.signInOffline(Me);
    const QUuid goal = makeItem(ItemKind::goal);
    LocalNoteAttachment* file = attach(addNote(ItemKind::goal, goal, QString(), Me, 5),
        QStringLiteral("trip.mp4"), QStringLiteral("video/mp4"), 5, SaveMode::Later);
    file->setVideoHeight(1080);
    file->setVideoDurationSeconds(83);
    file->setThumbnailPath(QStringLiteral("me/trip.jpg"));
    save();
    const QColor ground(128, 128, 128);
    rig.images.serve(QStringLiteral("me/trip.jpg"), ServedAttachmentImages::photo(ground, ground));
    FilesView view(ui.env(), rig.services, ItemKind::goal, goal);
    view.resize(700, 600);
    Ui::show(view);
    FileGridView& grid = view.grid();
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return rig.images.isLoaded(QStringLiteral("me/trip.jpg"), AttachmentImages::Size::Preview); }));
    const QModelIndex card = grid.model()->index(0, 0);
    QHash<QString, QRect> parts;
    for (const PaintedRowDelegate::Part& part : grid.partsOf(card))
        parts.insert(part.name, part.rect);
    const QStringList facts { QLocale().formattedDataSize(1500), QStringLiteral("1080p"),
        *file->formattedDuration() };
    const int dot = QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("•"));
    for (qsizetype i = 1; i < facts.size(); ++i) {
        SCOPED_TRACE(facts.at(i).toStdString());
        EXPECT_TRUE(parts.contains(facts.at(i - 1)) && parts.contains(facts.at(i)));
        EXPECT_EQ(parts.value(facts.at(i)).left() - parts.value(facts.at(i - 1)).right() - 1, 8 + dot + 8);
    }
    const QFont caption = TextStyle::font(TextStyle::Size::Caption, grid.font());
    EXPECT_EQ(parts.value(QStringLiteral("Download trip.mp4")).height(), QFontMetrics(caption).height())
        << "the symbol no taller than its words";

    // Up from the still's middle: past the symbol's white the shadow fades
    // out softly, never as dark as a disc of black at a third.
    grid.viewport()->repaint();
    const QImage shown = Ui::render(*grid.viewport());
    const QRect cell = grid.visualRect(card);
    const QPoint middle(cell.left() + FileCardDelegate::CardWidth / 2, cell.top() + 12 + 60);
    const auto level = [&](int y) { return qGray(shown.pixel(middle.x(), y)); };
    int edge = middle.y() - 34;
    while (edge < middle.y() && level(edge) < 230)
        ++edge;
    ASSERT_LT(edge, middle.y()) << "the play symbol is drawn";
    // The still as it shows, well clear of the mark.
    const double still = level(edge - 14);
    double darkest = 0;
    for (int y = edge - 8; y < edge; ++y)
        darkest = std::max(darkest, 1.0 - level(y) / still);
    EXPECT_LT(darkest, 0.25) << "no hard disc under the symbol";
    EXPECT_GT(1.0 - level(edge - 2) / still, 0.04) << "a shadow under the symbol";

    ui.useColorScheme(ColorScheme::Dark);
    Ui::settle();
    grid.viewport()->repaint();
    const QImage dark = Ui::render(*grid.viewport());
    const QPalette& page = grid.viewport()->palette();
    const QColor expected
        = ReadableColor::blend(page.color(QPalette::Window), page.color(QPalette::WindowText), 0.03);
    const QColor painted = dark.pixelColor(cell.left() + 6, cell.top() + 12 + 130);
    EXPECT_NEAR(painted.red(), expected.red(), 2);
    EXPECT_NEAR(painted.green(), expected.green(), 2);
    EXPECT_NEAR(painted.blue(), expected.blue(), 2);
}

// The grid follows its files by change: a new file is one card inserted,
// a removed one one card removed, a note's edit one card changed; the other
// cards stay as they are, and the current card stays current.
TEST_F(FilesViewTest, theGridFollowsItsFilesCardByCard)
{
    ui.signInOffline(Me);
    const QUuid task = makeItem(ItemKind::task);
    const QUuid first = addNote(ItemKind::task, task, QStringLiteral("Scans"), Me, 90);
    attach(first, QStringLiteral("a.pdf"), QStringLiteral("application/pdf"), 90);
    LocalNoteAttachment* middle
        = attach(first, QStringLiteral("b.pdf"), QStringLiteral("application/pdf"), 60);
    attach(first, QStringLiteral("c.pdf"), QStringLiteral("application/pdf"), 30);
    FilesView view(ui.env(), rig.services, ItemKind::task, task);
    Ui::show(view);
    QAbstractItemModel& cards = *view.grid().model();
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.grid().setCurrentIndex(cards.index(2, 0));
    QSignalSpy resets(&cards, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&cards, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&cards, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&cards, &QAbstractItemModel::dataChanged);

    attach(first, QStringLiteral("d.pdf"), QStringLiteral("application/pdf"), 5);
    ASSERT_TRUE(Ui::waitUntil([&] { return cards.rowCount() == 4; }));
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 0);
    EXPECT_EQ(view.grid().currentIndex().data().toString(), QStringLiteral("a.pdf"));

    ui.context().remove(middle);
    save();
    ASSERT_TRUE(Ui::waitUntil([&] { return cards.rowCount() == 3; }));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(cardNames(view),
        (QStringList { QStringLiteral("d.pdf"), QStringLiteral("c.pdf"), QStringLiteral("a.pdf") }));

    find<LocalTaskNote>(first)->setText(QStringLiteral("Scans, signed"));
    save();
    ASSERT_TRUE(Ui::waitUntil([&] {
        return cards.index(0, 0).data(FileGridModel::ExcerptRole).toString()
            == QStringLiteral("Scans, signed");
    }));
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(resets.isEmpty());
    EXPECT_EQ(view.grid().currentIndex().data().toString(), QStringLiteral("a.pdf"));
}

// However many columns the width holds, the rows stand in the middle of the grid.
TEST_F(FilesViewTest, theGridsColumnsStandInTheMiddle)
{
    ui.signInOffline(Me);
    const QUuid task = makeItem(ItemKind::task);
    const QUuid note = addNote(ItemKind::task, task, QStringLiteral("Receipts"), Me, 60);
    for (int i = 0; i < 5; ++i)
        attach(note, QStringLiteral("Receipt %1.pdf").arg(i), QStringLiteral("application/pdf"), 5 - i);
    FileListState files(ui.env(), probe, ItemKind::task, task);
    FileGridModel cards(files);
    FileGridView grid(cards, rig.images);
    Ui::show(grid);
    const struct
    {
        int width;
        int columns;
    } widths[] = { { 330, 1 }, { 700, 2 }, { 930, 3 }, { 1250, 4 } };
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        grid.resize(w.width, 900);
        QApplication::processEvents();
        const int row = grid.visualRect(grid.model()->index(0, 0)).top();
        EXPECT_EQ(grid.visualRect(grid.model()->index(w.columns - 1, 0)).top(), row);
        EXPECT_GT(grid.visualRect(grid.model()->index(w.columns, 0)).top(), row);
        const int start = grid.viewport()->x() + grid.visualRect(grid.model()->index(0, 0)).left();
        const int end = grid.viewport()->x() + grid.visualRect(grid.model()->index(w.columns - 1, 0)).left()
            + FileCardDelegate::CardWidth;
        const int before = start - grid.frameWidth();
        const int after = grid.viewport()->geometry().right() + 1 - end;
        EXPECT_LE(std::abs(before - after), 1) << before << " before, " << after << " after";
    }
}

// An item with thousands of files: no widget per card, the grid scrolls to
// its last card and works from the keyboard, and every card and its links
// are on the accessibility bus.
TEST_F(FilesViewTest, aLongGridScrollsAndWorksFromTheKeyboard)
{
    constexpr int FileCount = 2'000;
    ui.signInOffline(Me);
    const QUuid task = makeItem(ItemKind::task);
    const QUuid note
        = addNote(ItemKind::task, task, QStringLiteral("Every receipt of the year"), Me, 60 * 24);
    for (int i = 0; i < FileCount; ++i)
        attach(note, QStringLiteral("Receipt %1.pdf").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("application/pdf"), FileCount - i, SaveMode::Later);
    save();
    FileListState files(ui.env(), probe, ItemKind::task, task);
    FileGridModel cards(files);
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::Fatal);
    FileGridView grid(cards, rig.images);
    grid.resize(930, 600);
    Ui::show(grid);
    ASSERT_EQ(grid.model()->rowCount(), FileCount);
    EXPECT_LT(grid.findChildren<QWidget*>().size(), 10);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("Receipt 1999.pdf"));
    // Three cards to a row at this width.
    EXPECT_EQ(
        grid.visualRect(grid.model()->index(2, 0)).top(), grid.visualRect(grid.model()->index(0, 0)).top());
    EXPECT_GT(
        grid.visualRect(grid.model()->index(3, 0)).top(), grid.visualRect(grid.model()->index(0, 0)).top());

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_End);
    const QModelIndex last = grid.model()->index(FileCount - 1, 0);
    EXPECT_EQ(grid.currentIndex(), last);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(last)));

    // Right steps through the card's links, then on to the next card.
    QTest::keyClick(&grid, Qt::Key_Home);
    QSignalSpy downloads(&grid, &FileGridView::downloadRequested);
    QSignalSpy notes(&grid, &FileGridView::noteRequested);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.focusedPart(), int(FileCardDelegate::Part::fullNote));
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Space);
    ASSERT_EQ(downloads.size(), 1);
    EXPECT_EQ(
        downloads.first().first().toUuid(), grid.model()->index(0, 0).data(FileGridModel::IdRole).toUuid());
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.focusedPart(), int(FileCardDelegate::Part::none));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex().row(), 4);
    // The card itself and its preview press nothing, from the keyboard or the pointer.
    QTest::keyClick(&grid, Qt::Key_Return);
    const QModelIndex second = grid.model()->index(1, 0);
    Ui::click(*grid.viewport(), grid.visualRect(second).topLeft() + QPoint(60, 60));
    EXPECT_EQ(downloads.size(), 1);
    EXPECT_TRUE(notes.isEmpty());

    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->childCount(), FileCount);
    QAccessibleInterface* card = bus->child(FileCount - 1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("Receipt 0000.pdf"));
    QStringList parts;
    for (int i = 0; i < card->childCount(); ++i)
        parts << card->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(parts.contains(QStringLiteral("View full note"))) << parts.join(u'|').toStdString();
    EXPECT_TRUE(parts.contains(QStringLiteral("Download Receipt 0000.pdf")));
}

} // namespace
