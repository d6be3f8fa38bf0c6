#include "Support/NoSpecialDays.h"
#include "Support/UiTest.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"
#include "Veyrune/Unscheduled/UnscheduledItemRow.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// The unscheduled panel on real widgets beside a real week view, driven like a user.
namespace {

class UnscheduledPanelTest : public UiTest
{
protected:
    void SetUp() override
    {
        write = make<LocalTask>(QStringLiteral("Write report"));
        write->setPriority(2);
        read = make<LocalTask>(QStringLiteral("Read paper"));
        auto* learn = make<LocalGoal>(QStringLiteral("Learn Rust"));
        chapter = ui.context().create<LocalStep>(
            QUuid::createUuid(), learn->localId(), QStringLiteral("Chapter 1"), 0);
        learn->setSteps({ chapter });
        learn->setStartDate(at(4, 9));
        learn->setTargetDate(at(4, 10));
        ASSERT_TRUE(ui.context().save().ok());
        window.calendarFilters().setViewMode(CalendarViewMode::week);
    }

    template <typename Model>
    Model* make(const QString& title)
    {
        return ui.context().create<Model>(QUuid::createUuid(), title, std::nullopt);
    }

    void open()
    {
        panel = std::make_unique<UnscheduledItemsPanel>(window);
        panel->resize(320, 900);
        Ui::show(*panel);
        Ui::settle();
    }

    QStringList titles() const
    {
        QStringList shown;
        for (UnscheduledItemRow* row : panel->rows())
            shown.append(row->item().title());
        return shown;
    }

    UnscheduledItemRow* row(const QString& title) const
    {
        for (UnscheduledItemRow* row : panel->rows())
            if (row->item().title() == title)
                return row;
        return nullptr;
    }

    static void choose(QToolButton* menuButton, const QString& entry)
    {
        for (QAction* action : menuButton->menu()->actions())
            if (action->text() == entry) {
                action->trigger();
                Ui::settle();
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }

    static QDateTime at(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    }

    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    LocalTask* write = nullptr;
    LocalTask* read = nullptr;
    LocalStep* chapter = nullptr;
    std::unique_ptr<UnscheduledItemsPanel> panel;
};

TEST_F(UnscheduledPanelTest, RowsSortAndARowsDurationIsStored)
{
    open();
    EXPECT_EQ(titles(), QStringList({ "Chapter 1", "Write report", "Read paper" }));
    EXPECT_EQ(Ui::find<QLabel>(*panel, QStringLiteral("unscheduledBadge"))->text(), u"3");
    choose(Ui::find<QToolButton>(*panel, QStringLiteral("unscheduledSort")), QStringLiteral("Alphabetical"));
    EXPECT_EQ(titles(), QStringList({ "Chapter 1", "Read paper", "Write report" }));

    UnscheduledItemRow* writing = row(QStringLiteral("Write report"));
    ASSERT_TRUE(writing);
    EXPECT_EQ(writing->durationMenu()->text(), u"1h") << "no length shows the default";
    EXPECT_TRUE(writing->blocksMenu());
    EXPECT_FALSE(row(QStringLiteral("Chapter 1"))->blocksMenu()) << "steps are not split";
    choose(writing->durationMenu(), QStringLiteral("1.5h"));
    EXPECT_EQ(write->targetDurationValue(), 90);
    EXPECT_EQ(write->targetDurationUnit(), u"minutes");
    choose(row(QStringLiteral("Chapter 1"))->durationMenu(), QStringLiteral("1h"));
    EXPECT_EQ(chapter->targetDurationValue(), 1);
    EXPECT_EQ(chapter->targetDurationUnit(), u"hours");

    choose(row(QStringLiteral("Chapter 1"))->timeOfDayMenu(), QStringLiteral("Evening"));
    EXPECT_EQ(chapter->timeOfDay(), u"evening");
    EXPECT_EQ(row(QStringLiteral("Chapter 1"))->timeOfDayMenu()->text(), u"Evening");
}

TEST_F(UnscheduledPanelTest, AutoScheduleAllPlacesTheTasksTheWeekViewShowsThemAndUndoTakesThemBack)
{
    open();
    QTest::mouseClick(Ui::find<QPushButton>(*panel, QStringLiteral("autoScheduleAll")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->state().isAutoScheduling(); }));
    Ui::settle();
    ASSERT_TRUE(write->startDate());
    ASSERT_TRUE(read->startDate());
    EXPECT_TRUE(write->pending());
    EXPECT_EQ(titles(), QStringList({ "Chapter 1" }));
    auto* success = Ui::find<QLabel>(*panel, QStringLiteral("autoScheduleSuccess"));
    EXPECT_TRUE(success->isVisible());
    EXPECT_EQ(success->text(), u"✓ Scheduled 2 items");

    CalendarScreen screen(window);
    screen.state().setSelectedDate(*write->startDate());
    screen.resize(900, 700);
    Ui::show(screen);
    Ui::settle();
    screen.state().rebuild();
    QStringList onCalendar;
    for (const auto& block : screen.timeGrid().blocks())
        onCalendar.append(block.item.title());
    EXPECT_TRUE(onCalendar.contains(u"Write report"));

    QTest::mouseClick(Ui::find<QToolButton>(*panel, QStringLiteral("undoAutoScheduling")), Qt::LeftButton);
    Ui::settle();
    EXPECT_FALSE(write->startDate());
    EXPECT_FALSE(write->targetDate());
    EXPECT_EQ(titles().size(), 3);
    EXPECT_FALSE(Ui::find<QToolButton>(*panel, QStringLiteral("undoAutoScheduling"))->isVisible());
}

TEST_F(UnscheduledPanelTest, ARowDraggedOntoTheWeekViewIsSplitAndABlockDroppedBackIsUnscheduled)
{
    open();
    UnscheduledItemRow* writing = row(QStringLiteral("Write report"));
    choose(writing->blocksMenu(), QStringLiteral("3 Blocks"));
    choose(writing->durationMenu(), QStringLiteral("1.5h"));
    const DraggableCalendarEvent payload = writing->payload();
    EXPECT_EQ(payload.eventType, u"task");
    EXPECT_EQ(payload.durationMinutes, 90);
    EXPECT_EQ(payload.splitCount, 3);

    CalendarScreen screen(window);
    screen.state().setSelectedDate(at(3, 12));
    screen.resize(900, 700);
    Ui::show(screen);
    Ui::settle();
    auto& grid = screen.timeGrid();
    const QPointF point(GridColumns::gutter + 10, 10 * TimeGridView::hourHeight + 1);
    std::unique_ptr<QMimeData> data(payload.toMimeData());
    QDragEnterEvent enter(point.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &drop);
    Ui::settle();
    ASSERT_TRUE(write->startDate());
    auto blocks = ui.context().fetch<LocalTimeBlock>();
    ASSERT_TRUE(blocks.ok());
    EXPECT_EQ(blocks.value().size(), 3);
    EXPECT_FALSE(titles().contains(u"Write report"));

    // An auto-scheduled item of the calendar goes back to the list.
    read->setStartDate(at(5, 14));
    read->setTargetDate(at(5, 15));
    read->setIsAutoScheduled(true);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    const DraggableCalendarEvent back { QStringLiteral("task"), read->localId(), read->title(), at(5, 14),
        false, true, 60, std::nullopt };
    std::unique_ptr<QMimeData> backData(back.toMimeData());
    QDragEnterEvent enterPanel(
        QPoint(100, 100), Qt::MoveAction, backData.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.get(), &enterPanel);
    ASSERT_TRUE(enterPanel.isAccepted());
    QDropEvent dropPanel(QPointF(100, 100), Qt::MoveAction, backData.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.get(), &dropPanel);
    Ui::settle();
    EXPECT_FALSE(read->startDate());
    EXPECT_FALSE(read->isAutoScheduled());
    EXPECT_TRUE(titles().contains(u"Read paper"));
}

// What a row's menus show for what is stored, and what its drag carries.
TEST_F(UnscheduledPanelTest, ARowShowsTheStoredChoicesItOffersAndTheDefaultOtherwise)
{
    struct Case
    {
        const char* name;
        std::optional<qint64> value;
        std::optional<QString> unit;
        std::optional<QString> timeOfDay;
        QString duration;
        QString checkedDuration;
        QString time;
    };
    const Case cases[] = {
        { "no length", std::nullopt, std::nullopt, std::nullopt, "1h", "1h", "Not Set" },
        { "20 minutes is no choice", 20, QStringLiteral("minutes"), std::nullopt, "1h", "1h", "Not Set" },
        { "3 hours is no choice", 3, QStringLiteral("hours"), QStringLiteral("morning"), "1h", "1h",
            "Morning" },
        { "2 hours", 2, QStringLiteral("hours"), QStringLiteral("custom"), "2h", "2h", "Custom" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        read->setTargetDurationValue(row.value);
        read->setTargetDurationUnit(row.unit);
        read->setTimeOfDayType(row.timeOfDay);
        ASSERT_TRUE(ui.context().save().ok());
        open();
        UnscheduledItemRow* reading = this->row(QStringLiteral("Read paper"));
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->durationMenu()->text(), row.duration);
        QStringList checked;
        for (QAction* entry : reading->durationMenu()->menu()->actions())
            if (entry->isChecked())
                checked.append(entry->text());
        EXPECT_EQ(checked, QStringList({ row.checkedDuration }));
        EXPECT_EQ(reading->timeOfDayMenu()->text(), row.time);
        int timesChecked = 0;
        for (QAction* entry : reading->timeOfDayMenu()->menu()->actions())
            timesChecked += entry->isChecked() ? 1 : 0;
        EXPECT_EQ(timesChecked, row.time == u"Custom" ? 0 : 1) << "custom is no entry of the menu";
        EXPECT_FALSE(reading->payload().splitCount) << "one block carries no split";
        EXPECT_EQ(reading->payload().durationMinutes, reading->selectedDurationMinutes());
        panel.reset();
    }
}

TEST_F(UnscheduledPanelTest, TappingAStepSelectsItsGoal)
{
    open();
    QTest::mouseClick(
        Ui::find<QPushButton>(*row(QStringLiteral("Chapter 1")), QStringLiteral("rowTitle")), Qt::LeftButton);
    EXPECT_EQ(window.selection(ItemKind::goal), chapter->goalId());
}

TEST_F(UnscheduledPanelTest, WithNothingUnscheduledTheListInvitesADrop)
{
    for (LocalTask* task : { write, read })
        task->setStatus(QStringLiteral("done"));
    chapter->setCompleted(true);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_TRUE(panel->rows().isEmpty());
    EXPECT_TRUE(Ui::findWidget(*panel, QStringLiteral("unscheduledEmpty"))->isVisible());
    EXPECT_FALSE(Ui::find<QPushButton>(*panel, QStringLiteral("autoScheduleAll"))->isEnabled());
    EXPECT_FALSE(Ui::find<QLabel>(*panel, QStringLiteral("unscheduledBadge"))->isVisible());
}

// Under the calendar filters the panel is one more section: its title starts
// where the sections' titles do, its content where theirs does.
TEST_F(UnscheduledPanelTest, ItsTitleAndContentLineUpWithTheFilterSectionsAbove)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    auto* filters = new QWidget;
    auto* filtersColumn = new QVBoxLayout(filters);
    filtersColumn->setContentsMargins(AccordionSection::ContentInset, 0, 0, 0);
    auto* filter = new QLabel(QStringLiteral("No tags"), filters);
    filtersColumn->addWidget(filter);
    auto* section = new AccordionSection(QStringLiteral("Tags"), filters);
    section->setExpanded(true);
    layout->addWidget(section);
    auto* panel = new UnscheduledItemsPanel(window);
    layout->addWidget(panel);
    column.resize(320, 900);
    Ui::show(column);
    EXPECT_NEAR(Ui::inkLeft(*Ui::findWidget(*panel, QStringLiteral("unscheduledHeader")), column),
        Ui::inkLeft(*Ui::findWidget(*section, QStringLiteral("accordionHeader")), column), 1);
    EXPECT_EQ(Ui::findWidget(*panel, QStringLiteral("autoScheduleAll"))->mapTo(&column, QPoint()).x(),
        filter->mapTo(&column, QPoint()).x());
}

} // namespace
