#include "ShellInstallation.h"

#include "Support/QtPrinters.h"
#include "Support/SampleData.h"
#include "Support/UiTest.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/SidebarColumn.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Shell/MainWindow.h"

#include <QAbstractScrollArea>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

// The main window on screens of several sizes: where it opens, what its
// narrowest still shows, and the divider between its columns.
namespace {

class MainWindowGeometryTest : public testing::Test
{
protected:
    MainWindowGeometryTest() { installation.signInOffline(QUuid::createUuid()); }

    ContentView& start(const QRect& screen = QRect(0, 0, 1920, 1080))
    {
        installation.setScreenArea(screen);
        VeyruneApp& program = installation.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.contentView() != nullptr; }, 3000));
        Ui::settle();
        return *program.contentView();
    }

    QWidget& window() { return *installation.program().mainWindow(); }

    PinnedClock clock { UiTest::now() };
    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>() };
};

// Scrolled into view, or in a column dragged shut, a control is not one the window must hold.
bool outOfReach(const QWidget& widget)
{
    for (const QWidget* up = widget.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up)
            return true;
        if (const auto* split = qobject_cast<const QSplitter*>(up->parentWidget());
            split && split->sizes().value(split->indexOf(const_cast<QWidget*>(up))) == 0)
            return true;
    }
    return false;
}

// The controls a user reaches without scrolling (the toolbar's, the
// columns' headers and footers, the floating "+") that are cut off: lying
// past the window's edge or past the edge of what holds them.
QStringList cutOffControls(QWidget& window)
{
    QStringList cut;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->window() != &window || control->focusPolicy() == Qt::NoFocus
            || outOfReach(*control))
            continue;
        for (const QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
            const QRect there(control->mapTo(holder, QPoint(0, 0)), control->size());
            if (!holder->rect().contains(there)) {
                cut.append(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in %7 of %8")
                               .arg(QString::fromLatin1(control->metaObject()->className()),
                                   control->objectName().isEmpty() ? control->accessibleName()
                                                                   : control->objectName())
                               .arg(there.x())
                               .arg(there.y())
                               .arg(there.width())
                               .arg(there.height())
                               .arg(holder->objectName())
                               .arg(holder->width()));
                break;
            }
            if (holder == &window)
                break;
        }
    }
    return cut;
}

TEST_F(MainWindowGeometryTest, TheWindowOpensWithinTheScreensFreeArea)
{
    const struct
    {
        const char* screen;
        QRect available;
        QRect opens;
        bool bothColumns;
    } cases[] = {
        // The offscreen desktop draws a frame two pixels wide round a window.
        { "1600 by 1000", QRect(0, 0, 1600, 1000), QRect(200, 100, 1200, 800), true },
        { "1366 by 768 under a panel", QRect(0, 28, 1366, 740), QRect(83, 30, 1200, 736), true },
        { "800 by 600 beside a dock", QRect(48, 0, 752, 600), QRect(50, 2, 748, 596), false },
    };
    for (const auto& [screen, available, opens, bothColumns] : cases) {
        // Each its first opening: nothing kept from the screen before.
        installation.defaults().remove(MainWindow::FrameKey);
        ContentView& content = start(available);
        EXPECT_EQ(window().geometry(), opens) << screen;
        EXPECT_TRUE(available.contains(window().frameGeometry()))
            << screen << ": the frame at " << testing::PrintToString(window().frameGeometry());
        EXPECT_LE(window().minimumWidth(), available.width()) << screen;
        EXPECT_EQ(content.state().columnVisibility() == MainWindowState::ColumnVisibility::all, bothColumns)
            << screen << ": a screen too narrow for both columns shows the detail column alone";
        installation.stop();
    }
}

TEST_F(MainWindowGeometryTest, AtItsNarrowestEveryControlOutsideThePagesIsInTheWindow)
{
    const QUuid goal = SampleData::fill(installation.context()).goals.first()->localId();
    ContentView& content = start();
    MainWindowState& state = content.state();
    const QStringList calendarControls { QStringLiteral("calendarPrevious"), QStringLiteral("calendarToday"),
        QStringLiteral("calendarNext"), QStringLiteral("creationButton") };
    const struct
    {
        const char* view;
        std::function<void()> show;
        QStringList named;
    } views[] = {
        { "a goal", [&] { state.select(ItemKind::goal, goal); }, { QStringLiteral("creationButton") } },
        { "the week",
            [&] {
                state.select(ItemKind::goal, std::nullopt);
                state.calendarFilters().setViewMode(CalendarViewMode::week);
                state.setCurrentSidebarView(SidebarViewType::calendar);
            },
            calendarControls },
        { "the day", [&] { state.calendarFilters().setViewMode(CalendarViewMode::day); }, calendarControls },
        { "the month", [&] { state.calendarFilters().setViewMode(CalendarViewMode::month); },
            calendarControls },
        { "the tasks alone",
            [&] {
                state.setCurrentSidebarView(SidebarViewType::tasks);
                state.setColumnVisibility(MainWindowState::ColumnVisibility::detailOnly);
            },
            { QStringLiteral("creationButton") } },
    };
    for (const auto& [view, show, named] : views) {
        show();
        Ui::settle();
        window().resize(window().minimumSize());
        Ui::settle();
        EXPECT_EQ(window().size(), window().minimumSize()) << view;
        const QStringList cut = cutOffControls(window());
        EXPECT_TRUE(cut.isEmpty()) << view << ": " << cut.join(QStringLiteral("; ")).toStdString();
        for (const QString& name : named) {
            auto* control = window().findChild<QWidget*>(name);
            ASSERT_TRUE(control && control->isVisible()) << view << ": no " << name.toStdString();
            const QRect there(control->mapTo(&window(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(window().rect().contains(there)) << view << ": " << name.toStdString();
        }
    }
    // The columns' own minimums side by side are what the window keeps with both shown.
    state.setColumnVisibility(MainWindowState::ColumnVisibility::all);
    state.setCurrentSidebarView(SidebarViewType::goals);
    Ui::settle();
    EXPECT_GE(content.twoColumnMinimumWidth(), 260 + 580);
}

// The divider dragged shut hides the sidebar; dragged back, even from a
// window narrowed to the detail column alone, both columns lie inside the window.
TEST_F(MainWindowGeometryTest, TheDividerDraggedBackLeavesBothColumnsInsideTheWindow)
{
    const QUuid goal = SampleData::fill(installation.context()).goals.first()->localId();
    ContentView& content = start();
    content.state().select(ItemKind::goal, goal);
    Ui::settle();
    auto* split = Ui::find<QSplitter>(content, QStringLiteral("splitView"));
    const auto drag = [&](int toX) {
        QWidget* handle = split->handle(1);
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + QPoint(toX - handle->mapTo(split, from).x(), 0));
        QTest::mouseRelease(
            handle, Qt::LeftButton, {}, from + QPoint(toX - handle->mapTo(split, from).x(), 0));
        Ui::settle();
    };
    const auto columnsInside = [&](const char* when) {
        const QRect sidebar(content.sidebar().mapTo(&window(), QPoint(0, 0)), content.sidebar().size());
        const QRect detail(
            content.detailColumn().mapTo(&window(), QPoint(0, 0)), content.detailColumn().size());
        EXPECT_GE(sidebar.left(), 0) << when;
        EXPECT_GE(sidebar.width(), content.sidebar().minimumWidth()) << when;
        EXPECT_LE(detail.right(), window().rect().right()) << when;
        EXPECT_GE(detail.width(), content.detailColumn().minimumWidth()) << when;
        EXPECT_GT(detail.left(), sidebar.right()) << when;
    };

    drag(0);
    ASSERT_EQ(content.state().columnVisibility(), MainWindowState::ColumnVisibility::detailOnly);
    drag(320);
    ASSERT_EQ(content.state().columnVisibility(), MainWindowState::ColumnVisibility::all);
    columnsInside("dragged back");

    drag(0);
    window().resize(window().minimumSize());
    Ui::settle();
    ASSERT_LT(window().width(), content.twoColumnMinimumWidth());
    drag(300);
    ASSERT_EQ(content.state().columnVisibility(), MainWindowState::ColumnVisibility::all);
    EXPECT_GE(window().width(), content.twoColumnMinimumWidth());
    columnsInside("dragged back in a narrowed window");
}

} // namespace
