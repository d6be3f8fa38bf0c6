#include "Support/ListOnScreen.h"
#include "Support/NoSpecialDays.h"
#include "Support/OnScreen.h"
#include "Support/ScreenChecks.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"
#include "Support/XDisplay.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/CardDelegate.h"
#include "Veyrune/MainWindow/Sidebar/SectionHeaderWithSort.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarListView.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>

// The sidebar's "All" list on a real X display, scrolled every way a user
// scrolls it. A scroll moves the pixels already shown and paints only the
// strip it uncovered, so whatever the list works out while it paints (a row
// measured as it comes on screen) must already hold before the pixels move:
// after each step the screen must show what a full repaint of the same state
// shows, and each row's accessible place must be where its card is drawn.
namespace {

struct Listed
{
    const char* name;
    int items;
};

QString titleOf(int i)
{
    // Titles of one, two and three lines, and cards with a description under them.
    switch (i % 4) {
    case 0:
        return QStringLiteral("Task %1").arg(i);
    case 1:
        return QStringLiteral("Task %1, whose title is long enough to wrap onto a second line of its card")
            .arg(i);
    case 2:
        return QStringLiteral("Task %1, with a title long enough to take three lines of its card, however "
                              "wide the sidebar is drawn on the screen today")
            .arg(i);
    default:
        return QStringLiteral("Task %1 with notes").arg(i);
    }
}

class SidebarListOnScreenTest : public UiTest, public testing::WithParamInterface<Listed>
{
protected:
    void SetUp() override
    {
        if (!XDisplay::missing().isEmpty())
            GTEST_SKIP() << "The list is checked on an X display; " << XDisplay::missing().toStdString();
        for (int i = 0; i < GetParam().items; ++i)
            ui.context().create<LocalTask>(QUuid::createUuid(), titleOf(i),
                i % 4 == 3 ? std::optional(QStringLiteral("Bring the receipts and the old contract."))
                           : std::nullopt);
        ASSERT_TRUE(ui.context().save().ok());
        const SidebarFactory withSidebar
            = [this](MainWindowState& state, QWidget* parent) { return new Sidebar(state, admin, parent); };
        view = std::make_unique<ContentView>(
            ui.env(), days, QList<InvitationSource> {}, ContentView::Parts { withSidebar, nullptr }, [] {});
        view->resize(1280, 720);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), 60000));
        view->activateWindow();
        Ui::settleAll();
        ASSERT_EQ(view->state().currentSidebarView(), SidebarViewType::all);
        // A long list is read off the main thread; on a busy machine it can
        // arrive after the window has settled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model().rowCount() >= GetParam().items; }, 60000))
            << model().rowCount() << " rows of " << GetParam().items;
        Ui::settleAll();
        screen = std::make_unique<ListOnScreen>(list(), list(), ListOnScreen::Sight::filled,
            [this](QPainter& painter, QSize size, const QModelIndex& index) {
                return drawnAlone(painter, size, index);
            });
        ASSERT_TRUE(screen->waitUntilReady())
            << "the list's window never took the keys, or the list never drew the rows it places";
        expectDrawnAsRepainted("shown");
    }

    Sidebar& sidebar() { return static_cast<Sidebar&>(view->sidebar()); }
    SidebarListView& list() { return sidebar().listView(); }
    SidebarListModel& model() { return sidebar().listModel(); }
    QScrollBar& bar() { return *list().verticalScrollBar(); }
    QWidget& viewport() { return *list().viewport(); }

    // What the screen shows of the list is what a full repaint shows, every
    // row is where the list says it is, and so is every section's header.
    void expectDrawnAsRepainted(const std::string& step)
    {
        screen->expectDrawnAsRepainted(step);
        SCOPED_TRACE(step);
        expectHeadersOnTheirRows();
    }

    // A section's header is a widget of its own, not drawn by the cards' delegate.
    bool drawnAlone(QPainter& painter, QSize size, const QModelIndex& index)
    {
        if (model().rowType(index.row()) != SidebarListModel::RowType::item)
            return false;
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        if ((list().hasFocus() || viewport().hasFocus()) && index == list().currentIndex())
            option.state |= QStyle::State_HasFocus;
        list().delegate().paint(&painter, option, index);
        return true;
    }

    // A section's header, with its filter and sort buttons, stands on its own row.
    void expectHeadersOnTheirRows()
    {
        for (int row = 0; row < model().rowCount(); ++row) {
            if (model().rowType(row) != SidebarListModel::RowType::header)
                continue;
            QWidget* header = list().indexWidget(model().index(row));
            ASSERT_TRUE(header);
            EXPECT_EQ(header->geometry(), list().visualRect(model().index(row))) << "header of row " << row;
        }
    }

    NoSpecialDays days;
    AdminModeManager admin { ui.backend(), ui.defaults() };
    std::unique_ptr<ContentView> view;
    std::unique_ptr<ListOnScreen> screen;
};

TEST_P(SidebarListOnScreenTest, TheWheelScrollsWhatIsShown)
{
    const QPoint middle = viewport().rect().center();
    for (int notch = 1; notch <= 20; ++notch) {
        Ui::wheel(viewport(), middle, -1);
        expectDrawnAsRepainted("wheel down " + std::to_string(notch));
    }
    EXPECT_GT(bar().value(), 0) << "the wheel scrolled nothing";
    for (int notch = 1; notch <= 6; ++notch) {
        Ui::wheel(viewport(), middle, 1);
        expectDrawnAsRepainted("wheel up " + std::to_string(notch));
    }
    ASSERT_TRUE(Ui::waitUntil(
        [this] { return !list().findChild<QTimer*>(QStringLiteral("scrollRest"))->isActive(); }, 60000));
    expectDrawnAsRepainted("wheel at rest");
}

TEST_P(SidebarListOnScreenTest, TheThumbScrollsWhatIsShown)
{
    if (bar().maximum() == 0)
        GTEST_SKIP() << "the list fits its screen";
    screen->dragThumb([this](const std::string& step) { expectDrawnAsRepainted(step); });
}

TEST_P(SidebarListOnScreenTest, TheKeysScrollWhatIsShown)
{
    list().setFocus(Qt::TabFocusReason);
    Ui::settle();
    for (const ListOnScreen::KeyPress& press : ListOnScreen::keyWalk)
        for (int time = 1; time <= press.times; ++time) {
            QTest::keyClick(&list(), press.key);
            expectDrawnAsRepainted(press.name + std::string(" ") + std::to_string(time));
            if (press.key == Qt::Key_End) {
                EXPECT_EQ(bar().value(), bar().maximum()) << "End shows the last row";
            }
        }
    EXPECT_EQ(bar().value(), 0) << "Home shows the first row";
}

TEST_P(SidebarListOnScreenTest, AJumpToAnItemShowsIt)
{
    const int rows = model().rowCount();
    for (const int row : { rows - 1, rows / 2, rows / 3, 1, (2 * rows) / 3 }) {
        list().scrollTo(model().index(row), QAbstractItemView::PositionAtCenter);
        expectDrawnAsRepainted("jump to row " + std::to_string(row));
        EXPECT_TRUE(viewport().rect().intersects(list().visualRect(model().index(row))));
    }
}

// What a screen reader is told of each shown row lies where the server draws
// its card, and the words there read at their bar in both themes, on the
// chosen row and the others.
TEST_P(SidebarListOnScreenTest, EachRowIsReadWhereTheScreenDrawsIt)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list());
    ASSERT_TRUE(face);
    int chosen = -1;
    for (int row = 0; row < model().rowCount() && chosen < 0; ++row)
        if (model().rowType(row) == SidebarListModel::RowType::item)
            chosen = row;
    ASSERT_GE(chosen, 0);
    Ui::click(viewport(), list().visualRect(model().index(chosen)).center());
    Ui::settleAll();
    ASSERT_TRUE(model().index(chosen).data(SidebarListModel::SelectedRole).toBool())
        << "the click chose no row";
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        Ui::settleAll();
        const QImage picture = OnScreen::shown(sidebar());
        EXPECT_EQ(ScreenChecks::lowContrast(sidebar(), picture, picture.devicePixelRatio(), QPoint(0, 0)),
            QStringList());
        for (int row = 0; row < model().rowCount(); ++row) {
            const QModelIndex index = model().index(row);
            const QRect drawn = list().visualRect(index);
            if (model().rowType(row) != SidebarListModel::RowType::item || !viewport().rect().contains(drawn))
                continue;
            const QPoint middle = viewport().mapToGlobal(drawn.center());
            QAccessibleInterface* told = face->childAt(middle.x(), middle.y());
            ASSERT_TRUE(told) << "nothing told at row " << row;
            EXPECT_TRUE(told->text(QAccessible::Name).startsWith(index.data(Qt::DisplayRole).toString()))
                << told->text(QAccessible::Name).toStdString();
            EXPECT_EQ(told->rect(), QRect(viewport().mapToGlobal(drawn.topLeft()), drawn.size()))
                << "row " << row;
        }
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

INSTANTIATE_TEST_SUITE_P(Lists, SidebarListOnScreenTest,
    testing::Values(
        Listed { "Fifteen", 15 }, Listed { "AThousand", 1000 }, Listed { "AHundredThousand", 100000 }),
    [](const testing::TestParamInfo<Listed>& info) { return std::string(info.param.name); });

} // namespace
