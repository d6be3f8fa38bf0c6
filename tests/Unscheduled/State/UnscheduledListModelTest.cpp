#include "UnscheduledFixture.h"

#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

// The panel's rows over a list of a few thousand: every change of the list
// reaches a view as the rows it touches, never as a reset.
namespace {

constexpr int TaskCount = 3'000;

class UnscheduledListModelTest : public UnscheduledFixture
{
protected:
    void SetUp() override
    {
        UnscheduledFixture::SetUp();
        for (int i = 0; i < TaskCount; ++i)
            tasks.append(task(QStringLiteral("Task %1").arg(i, 4, 10, QLatin1Char('0'))));
        save();
        panel = std::make_unique<UnscheduledPanelState>(context(), settings);
        rows = std::make_unique<UnscheduledListModel>(*panel, context());
        tester = std::make_unique<QAbstractItemModelTester>(
            rows.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        tester.reset();
        rows.reset();
        panel.reset();
        UnscheduledFixture::TearDown();
    }

    UnscheduledPanelState& state() const { return *panel; }
    UnscheduledListModel& model() const { return *rows; }

    // What the panel lists and what the model shows, title for title.
    QStringList listed() const
    {
        QStringList titles;
        for (const UnscheduledItem& item : state().items())
            titles.append(item.title());
        return titles;
    }
    QStringList shown() const
    {
        QStringList titles;
        for (int row = 0; row < model().rowCount(); ++row)
            titles.append(model().index(row).data().toString());
        return titles;
    }
    void saveAndRefresh()
    {
        save();
        state().refresh();
    }

    QList<LocalTask*> tasks;
    std::unique_ptr<UnscheduledPanelState> panel;
    std::unique_ptr<UnscheduledListModel> rows;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(UnscheduledListModelTest, IsEmptyUntilItFollowsThenTakesEveryChangeAsTheRowsItTouches)
{
    state().refresh();
    EXPECT_EQ(model().rowCount(), 0) << "nothing is built before it is asked to follow";
    model().follow();
    ASSERT_EQ(model().rowCount(), TaskCount);
    EXPECT_EQ(shown(), listed());

    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    QSignalSpy moved(&model(), &QAbstractItemModel::layoutChanged);

    tasks[10]->setStatus(QStringLiteral("done"));
    tasks[11]->setStatus(QStringLiteral("done"));
    tasks[2'000]->setStatus(QStringLiteral("done"));
    saveAndRefresh();
    ASSERT_EQ(removed.count(), 2) << "two runs of rows leave";
    EXPECT_EQ(removed.at(0).at(1).toInt(), 2'000) << "the later run goes first";
    EXPECT_EQ(removed.at(1).at(1).toInt(), 10);
    EXPECT_EQ(removed.at(1).at(2).toInt(), 11);
    EXPECT_EQ(shown(), listed());

    task(QStringLiteral("Task new"));
    saveAndRefresh();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt() - inserted.at(0).at(1).toInt(), 0) << "one row";
    EXPECT_EQ(shown(), listed());
    EXPECT_EQ(moved.count(), 0) << "what stays keeps its order";

    tasks[20]->setTitle(QStringLiteral("Task renamed"));
    tasks[20]->setPriority(3);
    saveAndRefresh();
    ASSERT_EQ(changed.count(), 1);
    const int renamed = changed.at(0).at(0).toModelIndex().row();
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), renamed) << "only the renamed row";
    EXPECT_EQ(model().index(renamed).data().toString(), u"Task renamed");
    EXPECT_EQ(model().index(renamed).data(UnscheduledListModel::PriorityRole).toLongLong(), 3);

    state().refresh();
    EXPECT_EQ(changed.count(), 1) << "a refresh that changes nothing says nothing";
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(UnscheduledListModelTest, ANewSortMovesTheRowsAndEachKeepsItsSplit)
{
    state().refresh();
    model().follow();
    const QPersistentModelIndex last = model().index(TaskCount - 1);
    const QString lastTitle = last.data().toString();
    model().chooseSplit(last.row(), 3);
    model().chooseSplit(0, 9);
    EXPECT_EQ(model().index(0).data(UnscheduledListModel::SplitCountRole).toLongLong(),
        UnscheduledListModel::MaxSplit)
        << "a split past the choices is the most there is";

    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
    QSignalSpy moved(&model(), &QAbstractItemModel::layoutChanged);
    tasks[0]->setTitle(QStringLiteral("Zebra crossing"));
    save();
    state().setSort(UnscheduledSort::alphabetical);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(shown(), listed());
    EXPECT_EQ(model().index(TaskCount - 1).data().toString(), u"Zebra crossing");
    ASSERT_TRUE(last.isValid());
    EXPECT_EQ(last.data().toString(), lastTitle) << "a kept index follows its row";
    EXPECT_EQ(last.data(UnscheduledListModel::SplitTextRole).toString(), u"3 Blocks");
    const DraggableCalendarEvent payload = model().payload(last.row());
    EXPECT_EQ(payload.eventType.word(), u"task");
    EXPECT_EQ(payload.splitCount, 3);
    EXPECT_EQ(payload.durationMinutes, 60) << "no length drags the default";
}

TEST_F(UnscheduledListModelTest, ALengthChosenShowsAtOnceAndIsStored)
{
    state().refresh();
    model().follow();
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    const QUuid id = model().index(5).data(UnscheduledListModel::IdRole).toUuid();
    model().chooseDuration(5, 90);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model().index(5).data(UnscheduledListModel::DurationTextRole).toString(), u"1.5h");
    LocalTask* chosen
        = *std::find_if(tasks.cbegin(), tasks.cend(), [&](LocalTask* t) { return t->localId() == id; });
    EXPECT_EQ(chosen->targetDurationValue(), 90);
    EXPECT_EQ(chosen->targetDurationUnit(), u"minutes");
    model().chooseTimeOfDay(5, TimeOfDayType::evening);
    EXPECT_EQ(model().index(5).data(UnscheduledListModel::TimeOfDayTextRole).toString(), u"Evening");
    EXPECT_EQ(chosen->timeOfDayType(), u"evening");
}

} // namespace
