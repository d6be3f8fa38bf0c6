#include "NotesTestSupport.h"

#include "Veyrune/Notes/FileCard.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/NoteDetailSheet.h"
#include "Veyrune/Notes/State/FileListState.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>

namespace {

class FilesViewTest : public NoteThreadTest
{
protected:
    void attach(const QUuid& note, const QString& name, const QString& type, int minutesAgo)
    {
        auto* file = ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, name,
            QStringLiteral("me/") + name, 1500, type, name.section(u'.', -1), std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, QStringLiteral("pending"));
        file->setCreatedAt(now().addSecs(-60 * minutesAgo));
        save();
    }

    static QStringList cardNames(const FilesView& view)
    {
        QStringList names;
        for (const FileCard* card : view.findChildren<FileCard*>())
            names.append(card->entry().attachment->fileName());
        return names;
    }

    NotesRig rig { ui, probe };
};

TEST_F(FilesViewTest, cardsShowTheFilesNewestFirstWithTheirNotes)
{
    ui.signInOffline(Me);
    const QUuid task = makeItem(ItemKind::task);
    attach(addNote(ItemKind::task, task, QStringLiteral("Last year's return"), Me, 60),
        QStringLiteral("2025.pdf"), QStringLiteral("application/pdf"), 60);
    attach(addNote(ItemKind::task, task, QString(), Me, 5), QStringLiteral("receipt.png"),
        QStringLiteral("image/png"), 5);
    FilesView view(ui.env(), rig.services, ItemKind::task, task);
    view.resize(700, 600);
    Ui::show(view);
    EXPECT_EQ(cardNames(view), (QStringList { QStringLiteral("receipt.png"), QStringLiteral("2025.pdf") }));
    // A note without text has no excerpt to open.
    const QList<FileCard*> cards = view.findChildren<FileCard*>();
    EXPECT_FALSE(cards[0]->findChild<QWidget*>(QStringLiteral("viewFullNote")));
    Ui::click(*cards[1], QStringLiteral("viewFullNote"));
    auto* sheet = view.findChild<NoteDetailSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(
        Ui::find<QLabel>(*sheet, QStringLiteral("noteText"))->text(), QStringLiteral("Last year's return"));
    EXPECT_EQ(Ui::find<QLabel>(*sheet, QStringLiteral("noteAuthor"))->text(), QStringLiteral("by You"));
    // The line under the sheet's title is the quiet divider of every sheet, not a black rule.
    Ui::show(*sheet);
    QFrame* divider = nullptr;
    for (QFrame* frame : sheet->findChildren<QFrame*>())
        if (frame->frameShape() == QFrame::HLine)
            divider = frame;
    ASSERT_TRUE(divider);
    const QImage shown = sheet->grab().toImage();
    const QPoint middle = divider->mapTo(sheet, divider->rect().center());
    EXPECT_EQ(shown.pixelColor(middle * shown.devicePixelRatio()).name(),
        sheet->palette().color(QPalette::Mid).name());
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
    FileCard* card = view.findChild<FileCard*>();
    ASSERT_TRUE(card);
    const int column = Ui::inkLeft(*Ui::find(*card, QStringLiteral("noteExcerpt")), *card);
    ASSERT_GE(column, 0);
    for (const char* line : { "fileName", "fileFacts", "viewFullNote", "downloadFile" }) {
        SCOPED_TRACE(line);
        EXPECT_NEAR(Ui::inkLeft(*Ui::find(*card, QString::fromLatin1(line)), *card), column, 1);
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

} // namespace
