#include "DetailStateFixture.h"

#include "Veyrune/Detail/State/Debouncer.h"
#include "Veyrune/Detail/State/SectionVisibility.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Desktop/WindowPosition.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QSignalSpy>
#include <QTest>

namespace {

TEST_F(DetailStateTest, TheItemIsFoundAgainByIdAndIsGoneOnceDeleted)
{
    ASSERT_NE(state->item(), nullptr);
    EXPECT_EQ(state->item()->title(), "Run");
    QSignalSpy gone(state.get(), &DetailState::itemGone);
    ui.context().remove(goal);
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_EQ(state->item(), nullptr);
    EXPECT_EQ(gone.size(), 1);
    EXPECT_FALSE(state->edit([](DetailItem& item) { item.setTitle(QStringLiteral("Lost")); }));
}

TEST_F(DetailStateTest, AnEditStampsSavesAndStaysSaved)
{
    markSynced();
    ASSERT_TRUE(state->edit([](DetailItem& item) { item.setTitle(QStringLiteral("Run far")); }));
    EXPECT_FALSE(ui.context().hasChanges());
    EXPECT_TRUE(goal->pending());
    EXPECT_EQ(goal->updatedAt(), now());
    EXPECT_EQ(goal->title(), "Run far");
}

TEST_F(DetailStateTest, WatchersHearChangesOnceTheWriteIsOverAndKnowWhoMadeThem)
{
    QStringList heard;
    state->watch<QString>([](DetailItem& item) { return item.title(); },
        [&](const QString& title) { heard.append(title + (state->isOwnWrite() ? " (own)" : " (outside)")); });
    state->edit([](DetailItem& item) { item.setTitle(QStringLiteral("Run far")); });
    EXPECT_TRUE(heard.isEmpty()) << "watchers run after the edit, not in the middle of it";
    Ui::settle();
    fromOutside([](LocalGoal& g) { g.setTitle(QStringLiteral("Run farther")); });
    fromOutside([](LocalGoal& g) { g.setDesc(QStringLiteral("Only the description")); });
    EXPECT_EQ(heard, (QStringList { "Run far (own)", "Run farther (outside)" }));
}

TEST_F(DetailStateTest, TheItemFaceReadsAndWritesTheFieldsOfEachKind)
{
    DetailItemOf<LocalGoal> goalFace(*goal, ItemKind::goal);
    EXPECT_TRUE(goalFace.has(DetailField::difficulty));
    EXPECT_TRUE(goalFace.has(DetailField::steps));
    goalFace.setTimeOfDay(QStringLiteral("evening"), std::nullopt, std::nullopt);
    goalFace.setTargetDuration({ 2, QStringLiteral("hours"), QStringLiteral("day"), std::nullopt });
    EXPECT_EQ(goal->timeOfDayType(), "evening");
    EXPECT_EQ(goal->targetDurationValue(), 2);
    auto step = goalFace.addStep(ui.context(), QUuid::createUuid(), QStringLiteral("Warm up"), 1);
    ASSERT_TRUE(step);
    EXPECT_EQ(goal->steps().size(), 1);
    EXPECT_TRUE(step->pending());
    EXPECT_EQ(step->title(), "Warm up");

    auto* task = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("File"), std::nullopt);
    DetailItemOf<LocalTask> taskFace(*task, ItemKind::task);
    taskFace.setLevel(DetailItem::Level::priority, 4);
    EXPECT_EQ(task->priority(), 4);
    EXPECT_TRUE(taskFace.addStep(ui.context(), QUuid::createUuid(), QStringLiteral("Scan"), 1));
    EXPECT_EQ(task->steps().size(), 1);
}

TEST_F(DetailStateTest, SectionSwitchesDefaultToShownAndFollowTheSettings)
{
    SectionVisibility sections(ui.defaults(), ItemKind::goal);
    for (DetailSectionKind section : DetailSections::all())
        EXPECT_TRUE(sections.isShown(section));
    EXPECT_EQ(
        SectionVisibility::key(ItemKind::goal, DetailSectionKind::startDate), "profile.showGoalStartDate");
    EXPECT_EQ(
        SectionVisibility::key(ItemKind::task, DetailSectionKind::shortcuts), "profile.showTaskShortcuts");
    QSignalSpy changed(&sections, &SectionVisibility::changed);
    ui.defaults().set(QStringLiteral("profile.showGoalSteps"), false);
    EXPECT_FALSE(sections.isShown(DetailSectionKind::steps));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<DetailSectionKind>(), DetailSectionKind::steps);
    ui.defaults().set(QStringLiteral("profile.showTaskSteps"), false);
    EXPECT_EQ(changed.size(), 1);
}

TEST(Debouncer, RunsTheLastWorkOnceAfterTheQuietAndCanBeFlushed)
{
    Debouncer debouncer(std::chrono::milliseconds(40));
    QStringList ran;
    debouncer.schedule([&] { ran.append("first"); });
    QTest::qWait(25);
    debouncer.schedule([&] { ran.append("second"); });
    QTest::qWait(25);
    EXPECT_TRUE(ran.isEmpty()) << "each call restarts the wait";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ran.isEmpty(); }, 1000));
    EXPECT_EQ(ran, QStringList { "second" });
    debouncer.schedule([&] { ran.append("flushed"); });
    debouncer.flush();
    EXPECT_EQ(ran.last(), "flushed");
    EXPECT_FALSE(debouncer.isPending());
}

TEST(WindowPositions, TheMenuHasTwentyFourPositionsInFourGroups)
{
    const QList<WindowPosition>& all = WindowPosition::all();
    ASSERT_EQ(all.size(), 24);
    QList<int> groupSizes(4, 0);
    for (const WindowPosition& position : all)
        ++groupSizes[position.group - 1];
    EXPECT_EQ(groupSizes, (QList<int> { 2, 11, 7, 4 }));
    EXPECT_EQ(WindowPosition::nameOf(QStringLiteral("topRightQuarter")), "Top-Right");
    EXPECT_EQ(WindowPosition::nameOf(QStringLiteral("LeftHalf")), "Unknown");
    const QRectF third = WindowPosition::find(QStringLiteral("leftThird"))->area;
    EXPECT_NEAR(third.width() * 80, 26.67, 0.01);
    EXPECT_EQ(WindowPosition::find(QStringLiteral("bottomRightQuarter"))->area, QRectF(0.5, 0.5, 0.5, 0.5));
    EXPECT_TRUE(WindowPosition::find(QStringLiteral("previous"))->area.isEmpty());
}

} // namespace
