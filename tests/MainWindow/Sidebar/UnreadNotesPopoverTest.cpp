#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/State/UnreadNotesListModel.h"
#include "Veyrune/MainWindow/Sidebar/UnreadNoteDelegate.h"
#include "Veyrune/MainWindow/Sidebar/UnreadNoteListView.h"
#include "Veyrune/MainWindow/Sidebar/UnreadNotesPopover.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// The unread-notes popover over thousands of notes a partner wrote, driven
// like a user: one painted list, no widget per note; it scrolls, opens a
// note by click or key, follows the notes by change, and every note is on
// the accessibility bus.
namespace {

constexpr int NoteCount = 2'000;

class UnreadNotesPopoverTest : public UiTest
{
protected:
    UnreadNotesPopoverTest()
    {
        ui.signInOffline(QUuid::createUuid());
        SampleData::fillEveryKind(ui.context());
        goal = ui.context().create<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Read the whole archive"), std::nullopt);
        goal->setIsShared(true);
        const QUuid partner = QUuid::createUuid();
        for (int i = 0; i < NoteCount; ++i)
            ui.context()
                .create<LocalNote>(QUuid::createUuid(),
                    QStringLiteral("Archive note %1").arg(i, 4, 10, QLatin1Char('0')), goal->localId(),
                    partner, std::optional(QStringLiteral("Mara Lindqvist")), std::nullopt, std::nullopt)
                ->setCreatedAt(now().addSecs(-60 * (NoteCount - i)));
        EXPECT_TRUE(ui.context().save().ok());
        const SidebarFactory withSidebar
            = [this](MainWindowState& state, QWidget* parent) { return new Sidebar(state, admin, parent); };
        view = std::make_unique<ContentView>(
            ui.env(), days, QList<InvitationSource> {}, ContentView::Parts { withSidebar, nullptr }, [] {});
        view->resize(1100, 900);
        Ui::show(*view);
        Ui::settle();
        Ui::click(*view, QStringLiteral("unreadNotesButton"));
        Ui::settle();
    }

    bool seen(const QUuid& note)
    {
        const auto found = ui.context().fetch(FetchDescriptor<LocalNote> {
            Predicate::equal(QStringLiteral("localId"), note), {}, std::nullopt, 0 });
        return found && found->size() == 1 && found->first()->lastSeenAt().has_value();
    }

    Sidebar& sidebar() { return static_cast<Sidebar&>(view->sidebar()); }
    UnreadNotesPopover& popover() { return sidebar().unreadNotesPopover(); }
    UnreadNoteListView& list() { return popover().list(); }
    QAbstractItemModel& notes() { return *list().model(); }
    QScrollArea& page() { return *popover().findChild<QScrollArea*>(); }

    NoSpecialDays days;
    AdminModeManager admin { ui.backend(), ui.defaults() };
    LocalGoal* goal = nullptr;
    std::unique_ptr<ContentView> view;
};

// The header is a band of glass across the popover, its words 16 from the
// sides and 12 from its top and bottom.
TEST_F(UnreadNotesPopoverTest, TheHeaderStandsOnAGlassBand)
{
    const auto* header = popover().findChild<CardFrame*>(QStringLiteral("unreadNotesHeader"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->surface(), CardFrame::Surface::glass);
    EXPECT_EQ(header->layout()->contentsMargins(), QMargins(16, 12, 16, 12));
    EXPECT_EQ(header->width(), popover().contentsRect().width()) << "from side to side";
}

TEST_F(UnreadNotesPopoverTest, ALongListIsPaintedByOneViewAndScrolls)
{
    ASSERT_TRUE(popover().isVisible());
    QAbstractItemModelTester tester(&notes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(notes().rowCount(), NoteCount + 2);
    EXPECT_EQ(notes().index(0, 0).data(UnreadNotesListModel::PreviewRole).toString(),
        QStringLiteral("Archive note 1999"));
    EXPECT_LT(popover().findChildren<QWidget*>().size(), 40);
    EXPECT_LE(page().height(), 400);
    // Four digits stretch the count's disc wider than its 20-point height; it is never cut short.
    const auto* count = Ui::find<QLabel>(popover(), QStringLiteral("unreadCount"));
    EXPECT_EQ(count->text(), QString::number(NoteCount + 2));
    EXPECT_GE(count->height(), 20);
    EXPECT_GT(count->width(), count->height());
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));

    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_End);
    const QModelIndex last = notes().index(notes().rowCount() - 1, 0);
    EXPECT_EQ(list().currentIndex(), last);
    EXPECT_EQ(page().verticalScrollBar()->value(), page().verticalScrollBar()->maximum());
    EXPECT_EQ(last.data(UnreadNotesListModel::PreviewRole).toString(), QStringLiteral("Archive note 0000"));

    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(&list());
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->childCount(), notes().rowCount());
    QAccessibleInterface* row = bus->child(0);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Goal • Read the whole archive"));
    EXPECT_EQ(row->text(QAccessible::Description), QStringLiteral("Archive note 1999"));
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_EQ(row->child(0)->text(QAccessible::Name), QStringLiteral("Open Read the whole archive"));
}

TEST_F(UnreadNotesPopoverTest, AClickOrReturnOpensTheNoteAndClosesThePopover)
{
    const QModelIndex second = notes().index(1, 0);
    const QUuid secondId = second.data(UnreadNotesListModel::IdRole).toUuid();
    Ui::click(*list().viewport(), list().visualRect(second).center());
    Ui::settle();
    EXPECT_FALSE(popover().isVisible());
    MainWindowState& state = view->state();
    EXPECT_EQ(state.notes().of(ItemKind::goal), goal->localId());
    EXPECT_TRUE(seen(secondId));

    // Opened again, the list has lost the note just read and nothing else.
    QSignalSpy resets(&notes(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(&notes(), &QAbstractItemModel::rowsRemoved);
    Ui::click(*view, QStringLiteral("unreadNotesButton"));
    Ui::settle();
    ASSERT_TRUE(popover().isVisible());
    EXPECT_EQ(notes().rowCount(), NoteCount + 1);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_TRUE(resets.isEmpty());

    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_Home);
    QTest::keyClick(&list(), Qt::Key_Down);
    const QUuid chosen = list().currentIndex().data(UnreadNotesListModel::IdRole).toUuid();
    QTest::keyClick(&list(), Qt::Key_Return);
    Ui::settle();
    EXPECT_FALSE(popover().isVisible());
    EXPECT_TRUE(seen(chosen));
}

// The row's parts hang from its top: the chevron at the trailing edge stands
// beside the title's line, not halfway down the disc.
TEST_F(UnreadNotesPopoverTest, TheChevronStandsAtTheTopOfItsRow)
{
    ASSERT_TRUE(popover().isVisible());
    const QRect row = list().visualRect(notes().index(0, 0));
    const QImage shown = Ui::render(*list().viewport());
    const int chevron = QFontMetrics(TextStyle::font(TextStyle::Size::Caption, list().font())).height();
    const QRect strip(row.right() - 16 - chevron, row.top(), chevron + 1, row.height());
    const QColor ground = shown.pixelColor(row.right() - 4, row.top() + 4);
    int inkTop = -1;
    for (int y = strip.top(); y <= strip.bottom() && inkTop < 0; ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (ReadableColor::contrast(shown.pixelColor(x, y), ground) > 1.2) {
                inkTop = y;
                break;
            }
    ASSERT_GE(inkTop, 0) << "the chevron is painted";
    // Padded 12 from the row's top; centred on the 40-point disc it would start near 26.
    EXPECT_GE(inkTop - row.top(), 12);
    EXPECT_LT(inkTop - row.top(), 12 + (40 - chevron) / 2);
}

} // namespace
