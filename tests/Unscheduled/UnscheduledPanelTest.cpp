#include "Support/NoSpecialDays.h"
#include "Support/StoreFile.h"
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
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"
#include "Veyrune/Unscheduled/UnscheduledListView.h"

#include <QAction>
#include <QDrag>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

// The unscheduled panel on real widgets beside a real week view, driven like a user.
namespace {

using Chip = UnscheduledRowDelegate::Part;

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

    UnscheduledListView& list() const { return panel->list(); }
    UnscheduledListModel& rows() const { return panel->list().rows(); }

    QStringList titles() const
    {
        QStringList shown;
        for (int at = 0; at < rows().rowCount(); ++at)
            shown.append(rows().index(at).data().toString());
        return shown;
    }

    QModelIndex row(const QString& title) const
    {
        for (int at = 0; at < rows().rowCount(); ++at)
            if (rows().index(at).data() == title)
                return rows().index(at);
        ADD_FAILURE() << "no row " << title.toStdString();
        return {};
    }

    // The chip's menu, opened by a click on the chip where the row draws it.
    QMenu* openChip(const QString& title, Chip chip) const
    {
        const QRect at = list().partRect(row(title), chip);
        if (at.isNull())
            return nullptr;
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at.center());
        return list().shownMenu();
    }

    void choose(const QString& title, Chip chip, const QString& entry) const
    {
        QMenu* menu = openChip(title, chip);
        ASSERT_TRUE(menu) << "no menu on " << title.toStdString();
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                action->trigger();
                menu->close();
                Ui::settle();
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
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

    QString shown(const QString& title, UnscheduledListModel::Role role) const
    {
        return row(title).data(role).toString();
    }

    // A real drag of the row, pressed where no part is: what it carries is
    // read while it runs, and it is cancelled then.
    DraggableCalendarEvent dragged(const QString& title) const
    {
        // Pressed on the window, so that the application holds the button while the drag runs.
        QWindow* window = list().window()->windowHandle();
        const QPoint from = list().viewport()->mapTo(
            list().window(), list().visualRect(row(title)).topLeft() + QPoint(4, 4));
        QStringList formats;
        std::optional<DraggableCalendarEvent> carried;
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTimer::singleShot(0, &list(), [&] {
            const QList<QDrag*> drags = list().findChildren<QDrag*>();
            if (drags.isEmpty())
                return;
            formats = drags.last()->mimeData()->formats();
            carried = DraggableCalendarEvent::fromMimeData(drags.last()->mimeData());
            QDrag::cancel();
        });
        QTest::mouseMove(window, from + QPoint(0, 3 * QApplication::startDragDistance()));
        EXPECT_EQ(formats, QStringList({ DraggableCalendarEvent::mimeType() }));
        EXPECT_TRUE(carried) << "no drag started from " << title.toStdString();
        return carried.value_or(DraggableCalendarEvent {});
    }

    static QStringList checked(const QMenu& menu)
    {
        QStringList entries;
        for (QAction* entry : menu.actions())
            if (entry->isChecked())
                entries.append(entry->text());
        return entries;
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
    const QLabel* badge = Ui::find<QLabel>(*panel, QStringLiteral("unscheduledBadge"));
    EXPECT_EQ(badge->text(), u"3");
    // The count stands 6 clear of its edges at the sides and 2 above and below.
    EXPECT_EQ(
        badge->sizeHint(), badge->fontMetrics().size(Qt::TextSingleLine, QStringLiteral("3")) + QSize(12, 4));
    choose(Ui::find<QToolButton>(*panel, QStringLiteral("unscheduledSort")), QStringLiteral("Alphabetical"));
    EXPECT_EQ(titles(), QStringList({ "Chapter 1", "Read paper", "Write report" }));

    EXPECT_EQ(shown(QStringLiteral("Write report"), UnscheduledListModel::DurationTextRole), u"1h")
        << "no length shows the default";
    EXPECT_FALSE(list().partRect(row(QStringLiteral("Write report")), Chip::blocks).isNull());
    EXPECT_TRUE(list().partRect(row(QStringLiteral("Chapter 1")), Chip::blocks).isNull())
        << "steps are not split";
    choose(QStringLiteral("Write report"), Chip::duration, QStringLiteral("1.5h"));
    EXPECT_EQ(write->targetDurationValue(), 90);
    EXPECT_EQ(write->targetDurationUnit(), u"minutes");
    choose(QStringLiteral("Chapter 1"), Chip::duration, QStringLiteral("1h"));
    EXPECT_EQ(chapter->targetDurationValue(), 1);
    EXPECT_EQ(chapter->targetDurationUnit(), u"hours");

    choose(QStringLiteral("Chapter 1"), Chip::timeOfDay, QStringLiteral("Evening"));
    EXPECT_EQ(chapter->timeOfDay(), u"evening");
    EXPECT_EQ(shown(QStringLiteral("Chapter 1"), UnscheduledListModel::TimeOfDayTextRole), u"Evening");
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
    const auto opacity = [success] {
        const auto* fade = qobject_cast<QGraphicsOpacityEffect*>(success->graphicsEffect());
        return fade ? fade->opacity() : -1.0;
    };
    EXPECT_TRUE(Ui::waitUntil([&] { return qFuzzyCompare(opacity(), 1.0); })) << "the line fades in";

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
    EXPECT_TRUE(Ui::waitUntil([&] { return !success->isVisible() && qFuzzyIsNull(opacity()); }))
        << "the line fades out with the run it reported";
}

// A run whose save fails places nothing, says so and offers no Undo; a run
// with only a step to place says that nothing could be placed, again
// without Undo.
TEST_F(UnscheduledPanelTest, AutoScheduleAllThatPlacesNothingSaysSoAndOffersNoUndo)
{
    open();
    auto* button = Ui::find<QPushButton>(*panel, QStringLiteral("autoScheduleAll"));
    auto* notice = Ui::find<QLabel>(*panel, QStringLiteral("unscheduledNotice"));
    auto* undo = Ui::find<QToolButton>(*panel, QStringLiteral("undoAutoScheduling"));
    auto* success = Ui::find<QLabel>(*panel, QStringLiteral("autoScheduleSuccess"));
    {
        RefusedSaves refused(ui.container().path());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->state().isAutoScheduling(); }));
        Ui::settle();
    }
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(u"could not be saved")) << notice->text().toStdString();
    EXPECT_FALSE(undo->isVisible());
    EXPECT_FALSE(success->isVisible());
    EXPECT_FALSE(write->startDate());
    EXPECT_FALSE(ui.context().hasChanges());
    EXPECT_EQ(titles().size(), 3);

    write->setDeletedAt(now());
    read->setDeletedAt(now());
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    ASSERT_EQ(titles(), QStringList({ "Chapter 1" }));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->state().isAutoScheduling(); }));
    Ui::settle();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), u"Nothing to schedule: only tasks and goals are placed automatically.");
    EXPECT_FALSE(undo->isVisible());
    EXPECT_FALSE(success->isVisible());
}

TEST_F(UnscheduledPanelTest, ARowDraggedOntoTheWeekViewIsSplitAndABlockDroppedBackIsUnscheduled)
{
    open();
    choose(QStringLiteral("Write report"), Chip::blocks, QStringLiteral("3 Blocks"));
    choose(QStringLiteral("Write report"), Chip::duration, QStringLiteral("1.5h"));
    EXPECT_EQ(shown(QStringLiteral("Write report"), UnscheduledListModel::SplitTextRole), u"3 Blocks")
        << "the split stays with its row across the save's refresh";
    const DraggableCalendarEvent payload = dragged(QStringLiteral("Write report"));
    EXPECT_EQ(payload.eventType.word(), u"task");
    EXPECT_EQ(payload.durationMinutes, 90);
    EXPECT_EQ(payload.splitCount, 3);

    CalendarScreen screen(window);
    screen.state().setSelectedDate(at(3, 12));
    screen.resize(900, 700);
    Ui::show(screen);
    Ui::settle();
    auto& grid = screen.timeGrid();
    const QPointF point(GridColumns::gutter + 10, 10 * grid.hourHeight() + 1);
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
        EXPECT_EQ(shown(QStringLiteral("Read paper"), UnscheduledListModel::DurationTextRole), row.duration);
        QMenu* durations = openChip(QStringLiteral("Read paper"), Chip::duration);
        ASSERT_TRUE(durations);
        EXPECT_EQ(checked(*durations), QStringList({ row.checkedDuration }));
        durations->close();
        EXPECT_EQ(shown(QStringLiteral("Read paper"), UnscheduledListModel::TimeOfDayTextRole), row.time);
        QMenu* times = openChip(QStringLiteral("Read paper"), Chip::timeOfDay);
        ASSERT_TRUE(times);
        EXPECT_EQ(checked(*times).size(), row.time == u"Custom" ? 0 : 1) << "custom is no entry of the menu";
        times->close();
        const DraggableCalendarEvent payload = rows().payload(this->row(QStringLiteral("Read paper")).row());
        EXPECT_FALSE(payload.splitCount) << "one block carries no split";
        EXPECT_EQ(payload.durationMinutes,
            this->row(QStringLiteral("Read paper")).data(UnscheduledListModel::DurationRole).toLongLong());
        panel.reset();
    }
}

// A panel on a page not shown (the lists' page of the sidebar) reads nothing,
// however often the store saves; its first show builds its list.
TEST_F(UnscheduledPanelTest, ItsListIsBuiltWhenThePanelFirstShows)
{
    panel = std::make_unique<UnscheduledItemsPanel>(window);
    Ui::settle();
    make<LocalTask>(QStringLiteral("Call the bank"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_TRUE(panel->state().items().isEmpty());
    EXPECT_EQ(rows().rowCount(), 0);
    EXPECT_FALSE(Ui::findWidget(*panel, QStringLiteral("unscheduledEmpty"))->isVisibleTo(panel.get()))
        << "no emptiness is claimed before the list is built";
    panel->resize(320, 900);
    Ui::show(*panel);
    Ui::settle();
    EXPECT_EQ(titles(), QStringList({ "Chapter 1", "Write report", "Read paper", "Call the bank" }));
    EXPECT_EQ(Ui::find<QLabel>(*panel, QStringLiteral("unscheduledBadge"))->text(), u"4");
}

// Out of sight again (the sidebar turned to its lists), the panel reads nothing while the
// store saves: its rows stay as they were shown, and come up to date when it shows again.
TEST_F(UnscheduledPanelTest, AHiddenPanelReadsNoSaveUntilItShowsAgain)
{
    open();
    const QStringList before = titles();
    panel->hide();
    Ui::settle();
    make<LocalTask>(QStringLiteral("Call the bank"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(panel->state().items().size(), before.size());
    EXPECT_EQ(titles(), before);
    Ui::show(*panel);
    Ui::settle();
    EXPECT_EQ(titles(), before + QStringList { "Call the bank" });
    EXPECT_EQ(Ui::find<QLabel>(*panel, QStringLiteral("unscheduledBadge"))->text(), u"4");
}

TEST_F(UnscheduledPanelTest, TappingAStepSelectsItsGoal)
{
    open();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
        list().partRect(row(QStringLiteral("Chapter 1")), Chip::open).center());
    EXPECT_EQ(window.selection(ItemKind::goal), chapter->goalId());
}

TEST_F(UnscheduledPanelTest, WithNothingUnscheduledTheListInvitesADrop)
{
    for (LocalTask* task : { write, read })
        task->setStatus(QStringLiteral("done"));
    chapter->setCompleted(true);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_EQ(rows().rowCount(), 0);
    EXPECT_FALSE(Ui::findWidget(*panel, QStringLiteral("unscheduledList"))->isVisible());
    EXPECT_TRUE(Ui::findWidget(*panel, QStringLiteral("unscheduledEmpty"))->isVisible());
    EXPECT_FALSE(Ui::find<QPushButton>(*panel, QStringLiteral("autoScheduleAll"))->isEnabled());
    EXPECT_FALSE(Ui::find<QLabel>(*panel, QStringLiteral("unscheduledBadge"))->isVisible());
}

// A title longer than its room wraps onto a second line, and a still longer one is cut there.
TEST_F(UnscheduledPanelTest, ALongTitleTakesASecondLineAndNoMore)
{
    const QString twoLines = QStringLiteral("Write the quarterly report for the whole board");
    const QString manyLines = QStringLiteral("Read ").repeated(60);
    write->setTitle(twoLines);
    read->setTitle(manyLines);
    make<LocalTask>(QStringLiteral("Call"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    // How far below the row's top its chips stand: the title's lines push them down.
    const auto chipsAt = [this](const QString& title) {
        const QModelIndex at = row(title);
        return list().partRect(at, Chip::duration).top() - list().visualRect(at).top();
    };
    const int line = QFontMetrics(TextStyle::font(TextStyle::Size::Subheadline, list().font())).height();
    EXPECT_EQ(chipsAt(twoLines) - chipsAt(QStringLiteral("Call")), line);
    EXPECT_EQ(chipsAt(manyLines), chipsAt(twoLines)) << "two lines at most";
    EXPECT_EQ(list().partRect(row(twoLines), Chip::open).height()
            - list().partRect(row(QStringLiteral("Call")), Chip::open).height(),
        line)
        << "the whole title is the link";
}

// The menu chips are the secondary colour at 15 % over the row's card.
TEST_F(UnscheduledPanelTest, AChipIsTheSecondaryColourAtFifteenPercent)
{
    ui.defaults().set(QStringLiteral("liquidGlassEnabled"), false);
    open();
    const QModelIndex at = row(QStringLiteral("Read paper"));
    const QRect chip = list().partRect(at, Chip::duration);
    const QImage shot = list().viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto lightness = [&](QPoint point) { return shot.pixelColor(point * ratio).lightnessF(); };
    const double card = lightness({ list().visualRect(at).left() + 6, chip.center().y() });
    const double fill = lightness({ chip.left() + 6, chip.center().y() });
    const double ink = list().palette().color(QPalette::WindowText).lightnessF();
    const double secondary = TextStyle::color(TextStyle::Color::Secondary, list().palette()).alphaF();
    EXPECT_NEAR((fill - card) / (ink - card), secondary * 0.15, 0.02);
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
