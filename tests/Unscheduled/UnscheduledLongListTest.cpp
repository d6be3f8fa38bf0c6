#include "Support/NoSpecialDays.h"
#include "Support/UiTest.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"
#include "Veyrune/Unscheduled/UnscheduledListView.h"

#include <QAccessible>
#include <QAction>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

// The panel with thousands of rows in a scrolling column, as the calendar's
// filters hold it, driven like a user: it scrolls, selects, opens a row's
// menus, drags a row onto the week and works from the keyboard as a short
// list does, with no widget per row.
namespace {

using Chip = UnscheduledRowDelegate::Part;

constexpr int TaskCount = 3'000;

class UnscheduledLongListTest : public UiTest
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < TaskCount; ++i)
            tasks.append(ui.context().create<LocalTask>(QUuid::createUuid(),
                QStringLiteral("Task %1").arg(i, 4, 10, QLatin1Char('0')), std::nullopt));
        ASSERT_TRUE(ui.context().save().ok());
        window.calendarFilters().setViewMode(CalendarViewMode::week);
        panel = new UnscheduledItemsPanel(window);
        page.setWidget(panel);
        page.setWidgetResizable(true);
        page.resize(320, 700);
        Ui::show(page);
        Ui::settle();
    }

    UnscheduledListView& list() const { return panel->list(); }
    UnscheduledListModel& rows() const { return panel->list().rows(); }
    QModelIndex row(int at) const { return rows().index(at); }

    // Whether the row shows inside the page's viewport.
    bool inSight(const QModelIndex& index) const
    {
        const QRect rect = list().visualRect(index);
        const QRect onPage(list().viewport()->mapTo(page.viewport(), rect.topLeft()), rect.size());
        return page.viewport()->rect().contains(onPage);
    }

    void click(const QModelIndex& index, Chip part) const
    {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().partRect(index, part).center());
    }

    LocalTask* taskOf(const QModelIndex& index) const
    {
        const QUuid id = index.data(UnscheduledListModel::IdRole).toUuid();
        for (LocalTask* task : tasks)
            if (task->localId() == id)
                return task;
        return nullptr;
    }

    static QDateTime at(int day, int hour)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone("Europe/Berlin"));
    }

    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    QList<LocalTask*> tasks;
    QScrollArea page;
    UnscheduledItemsPanel* panel = nullptr;
};

TEST_F(UnscheduledLongListTest, ThousandsOfRowsAreOneViewThatScrollsToItsLastRow)
{
    ASSERT_EQ(rows().rowCount(), TaskCount);
    EXPECT_LT(panel->findChildren<QWidget*>().size(), 100) << "no widget per row";
    EXPECT_EQ(list().height(), list().sizeHint().height()) << "the list is as tall as its rows";
    const QModelIndex last = row(TaskCount - 1);
    EXPECT_FALSE(inSight(last));
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    Ui::settle();
    EXPECT_TRUE(inSight(last));

    click(last, Chip::duration);
    QMenu* menu = list().shownMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 6);
    entries[1]->trigger();
    menu->close();
    Ui::settle();
    LocalTask* chosen = taskOf(last);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->targetDurationValue(), 30);
    EXPECT_EQ(last.data(UnscheduledListModel::DurationTextRole).toString(), u"30m");
}

TEST_F(UnscheduledLongListTest, TheKeyboardWalksTheRowsTheirChipsAndOpensAnItem)
{
    list().setFocus();
    QTest::mouseClick(
        list().viewport(), Qt::LeftButton, {}, list().visualRect(row(0)).topLeft() + QPoint(4, 4));
    EXPECT_EQ(list().currentIndex(), row(0)) << "a click selects the row";
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(list().currentIndex(), row(40));
    EXPECT_TRUE(inSight(row(40))) << "the page follows the current row";

    QTest::keyClick(&list(), Qt::Key_Right);
    EXPECT_EQ(list().focusedPart(), int(Chip::open));
    QTest::keyClick(&list(), Qt::Key_Right);
    QTest::keyClick(&list(), Qt::Key_Right);
    EXPECT_EQ(list().focusedPart(), int(Chip::timeOfDay));
    QTest::keyClick(&list(), Qt::Key_Space);
    QMenu* menu = list().shownMenu();
    ASSERT_TRUE(menu) << "Space opens the chip's menu";
    EXPECT_EQ(menu->actions().first()->text(), u"Not Set");
    menu->close();

    QTest::keyClick(&list(), Qt::Key_Left);
    QTest::keyClick(&list(), Qt::Key_Left);
    QTest::keyClick(&list(), Qt::Key_Left);
    EXPECT_EQ(list().focusedPart(), PaintedRowDelegate::NoPart) << "left of the title is the row again";
    QTest::keyClick(&list(), Qt::Key_Return);
    EXPECT_EQ(window.selection(ItemKind::task), taskOf(row(40))->localId()) << "Return opens the item";
}

TEST_F(UnscheduledLongListTest, ARowFarDownIsDraggedOntoTheWeekAndLeavesTheListAlone)
{
    const QModelIndex far = row(2'500);
    LocalTask* dragged = taskOf(far);
    page.verticalScrollBar()->setValue(list().mapTo(panel, list().visualRect(far).topLeft()).y());
    Ui::settle();
    ASSERT_TRUE(inSight(far));

    // A real drag, pressed on the window so that the button is held while it runs.
    QWindow* shown = page.windowHandle();
    const QPoint from = list().viewport()->mapTo(&page, list().visualRect(far).topLeft() + QPoint(4, 4));
    std::unique_ptr<QMimeData> carried;
    QTest::mousePress(shown, Qt::LeftButton, {}, from);
    QTimer::singleShot(0, &list(), [&] {
        if (const QList<QDrag*> drags = list().findChildren<QDrag*>(); !drags.isEmpty()) {
            carried = std::make_unique<QMimeData>();
            for (const QString& format : drags.last()->mimeData()->formats())
                carried->setData(format, drags.last()->mimeData()->data(format));
        }
        QDrag::cancel();
    });
    QTest::mouseMove(shown, from + QPoint(0, 3 * QApplication::startDragDistance()));
    ASSERT_TRUE(carried) << "the press and move started no drag";
    const auto payload = DraggableCalendarEvent::fromMimeData(carried.get());
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->originalId, dragged->localId());
    EXPECT_EQ(payload->eventType.word(), u"task");

    CalendarScreen screen(window);
    screen.state().setSelectedDate(at(3, 12));
    screen.resize(900, 700);
    Ui::show(screen);
    Ui::settle();
    QSignalSpy removed(&rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&rows(), &QAbstractItemModel::modelReset);
    const QPointF point(GridColumns::gutter + 10, 10 * screen.timeGrid().hourHeight() + 1);
    QDragEnterEvent enter(point.toPoint(), Qt::MoveAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&screen.timeGrid(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::MoveAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&screen.timeGrid(), &drop);
    Ui::settle();
    EXPECT_TRUE(dragged->startDate());
    EXPECT_EQ(rows().rowCount(), TaskCount - 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(UnscheduledLongListTest, EveryRowIsOnTheAccessibilityBusWithItsChips)
{
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(&list());
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->childCount(), TaskCount);
    QAccessibleInterface* last = bus->child(TaskCount - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(QAccessible::Name), row(TaskCount - 1).data().toString());
    EXPECT_EQ(last->text(QAccessible::Description), u"Drag onto the calendar to schedule");
    QStringList parts;
    for (int i = 0; i < last->childCount(); ++i)
        parts << last->child(i)->text(QAccessible::Name);
    EXPECT_EQ(parts,
        QStringList(
            { "Open " + row(TaskCount - 1).data().toString(), "Task", "Duration", "Time of Day", "Blocks" }));
}

} // namespace
