#pragma once

#include "CalendarFixture.h"

#include "Support/NoSpecialDays.h"
#include "Support/StoreFile.h"
#include "Support/UiTest.h"

#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/ItemDetail/CalendarItemDetail.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/AllDayHeader.h"
#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/MonthView.h"
#include "Veyrune/Calendar/Views/RescheduleSheet.h"
#include "Veyrune/Calendar/Views/ServiceHolidays.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/Calendar/Views/YearView.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/MainWindow/Sidebar/CalendarFilterPanel.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/Widgets/SplitBlockModal.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/ColorWell.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/PanelLayers.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TintedChip.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <array>

// The calendar screen on real widgets, driven like a user.
class CalendarScreenTest : public UiTest
{
protected:
    CalendarScreenTest() = default;
    explicit CalendarScreenTest(QUrl backendUrl)
        : UiTest(std::move(backendUrl))
    { }

    void open(CalendarViewMode mode)
    {
        fixture = CalendarFixture::fill(ui.context());
        showScreen(mode);
    }

    // The screen over what the store holds now.
    void showScreen(CalendarViewMode mode)
    {
        window.calendarFilters().setViewMode(mode);
        screen = std::make_unique<CalendarScreen>(window);
        screen->resize(900, 700);
        Ui::show(*screen);
        Ui::settle();
    }

    // Presses the row of the block popover a tap or Return opened.
    void pressPopoverRow()
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return bool(screen->timeGrid().popover()); }));
        Ui::click(*screen->timeGrid().popover(), QStringLiteral("popoverRow"));
    }

    // Taps the item's block, then its popover's row, and waits for its detail sheet.
    CalendarItemDetail* openDetail(const QString& title)
    {
        Ui::click(screen->timeGrid(), block(title)->rect.center().toPoint());
        pressPopoverRow();
        CalendarItemDetail* detail = nullptr;
        EXPECT_TRUE(Ui::waitUntil([&] {
            return bool((detail = screen->findChild<CalendarItemDetail*>()) && detail->isVisible());
        }));
        return detail;
    }

    const TimeGridView::Block* block(const QString& title) const
    {
        for (const auto& block : screen->timeGrid().blocks())
            if (block.item.title() == title)
                return &block;
        return nullptr;
    }

    // The name a screen reader hears of the block the keyboard is on; none while it is on none.
    QString focusedBlockName() const { return focusedPartName(screen->timeGrid()); }
    // The same of any view whose painted parts the keyboard walks.
    static QString focusedPartName(QWidget& view)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&view);
        for (int i = 0; i < face->childCount(); ++i)
            if (face->child(i)->state().focused)
                return face->child(i)->text(QAccessible::Name);
        return QString();
    }

    QString title() const { return Ui::find<QLabel>(*screen, QStringLiteral("calendarTitle"))->text(); }

    // Drops the payload on the grid, as a drag from any calendar view ends.
    void dropOn(const DraggableCalendarEvent& payload, QPointF at)
    {
        auto& grid = screen->timeGrid();
        std::unique_ptr<QMimeData> data(payload.toMimeData());
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drop);
        Ui::settle();
    }

    // Presses the grid at `at` and pulls the pointer `by` away, as a drag begins.
    void pull(QPointF at, QPointF by)
    {
        auto& grid = screen->timeGrid();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        const QPointF to = at + by;
        QMouseEvent move(
            QEvent::MouseMove, to, grid.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
    }

    void release(QPointF at)
    {
        auto& grid = screen->timeGrid();
        QMouseEvent up(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(&grid, &up);
        Ui::settle();
    }

    // A drag in progress moves over the grid to `at`; whether the grid would take a drop there.
    bool dragOver(const QMimeData* data, QPointF at)
    {
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&screen->timeGrid(), &move);
        return move.isAccepted();
    }

    // A point of the week grid, `offset` below the start of `hour` on `day`.
    QPointF weekPoint(QDate day, int hour, double offset = 1) const
    {
        const GridColumns& columns = screen->timeGrid().columns();
        const qsizetype column = columns.days.indexOf(day);
        EXPECT_GE(column, 0) << day.toString(Qt::ISODate).toStdString();
        return { columns.left(column) + 10, hour * screen->timeGrid().hourHeight() + offset };
    }

    // Chooses an entry of the block's context menu.
    void choose(const CalendarEventItem& item, const QString& entry)
    {
        std::unique_ptr<QMenu> menu(screen->menuFor(item));
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                action->trigger();
                Ui::settle();
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }

    static QStringList entries(CalendarScreen& screen, const CalendarEventItem& item)
    {
        std::unique_ptr<QMenu> menu(screen.menuFor(item));
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts.append(action->text());
        return texts;
    }

    // The split sheet the block menu opened, answered with `count` blocks (0: Cancel).
    void answerSplit(int count)
    {
        // The screen lets go of the sheet once it is answered, so it is watched, not held.
        QPointer<SplitBlockModal> modal = screen->findChild<SplitBlockModal*>();
        ASSERT_TRUE(modal && modal->isVisible());
        QPushButton* button = count ? modal->optionButton(count)
                                    : Ui::find<QPushButton>(*modal, QStringLiteral("splitCancel"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        Ui::settle();
        EXPECT_TRUE(!modal || !modal->isVisible());
    }

    int storedBlocks()
    {
        auto count = ui.context().fetchCount<LocalTimeBlock>();
        return count.ok() ? count.value() : -1;
    }

    QPointF pointAt(double column, int hour, int minute = 0) const
    {
        return { GridColumns::gutter + column, (hour + minute / 60.0) * screen->timeGrid().hourHeight() + 1 };
    }

    static QDateTime berlin(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    }

    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    CalendarFixture::Items fixture;
    std::unique_ptr<CalendarScreen> screen;
};
