#include "DetailStateFixture.h"

#include "Veyrune/Detail/State/Debouncer.h"
#include "Veyrune/Detail/State/DetailSections.h"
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
    for (const SectionInfo& info : DetailSections::of(ItemKind::goal))
        EXPECT_TRUE(sections.isShown(info.key));
    QSignalSpy changed(&sections, &SectionVisibility::changed);
    ui.defaults().set(QStringLiteral("profile.showGoalSteps"), false);
    EXPECT_FALSE(sections.isShown(DetailSections::Name::steps));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<SectionKey>(), SectionKey(ItemKind::goal, QStringLiteral("Steps")));
    ui.defaults().set(QStringLiteral("profile.showTaskSteps"), false);
    EXPECT_EQ(changed.size(), 1);

    SectionVisibility reminders(ui.defaults(), ItemKind::reminder);
    ui.defaults().set(QStringLiteral("profile.showReminderTags"), false);
    EXPECT_TRUE(reminders.isShown(DetailSections::Name::tags)) << "the reminder's sections have no switch";
}

// Each kind's sections in screen order: name, card title, setting (empty
// for none).
struct SectionRow
{
    const char* name;
    const char* title;
    const char* setting;
};

void expectSections(ItemKind kind, const std::vector<SectionRow>& rows)
{
    const QList<SectionInfo>& list = DetailSections::of(kind);
    ASSERT_EQ(list.size(), qsizetype(rows.size())) << ItemKinds::title(kind).toStdString();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SectionInfo& info = list[qsizetype(i)];
        EXPECT_EQ(info.key.kind(), kind);
        EXPECT_EQ(info.key.name(), rows[i].name) << "at " << i;
        EXPECT_EQ(info.title, rows[i].title) << rows[i].name;
        EXPECT_EQ(info.key.setting(), rows[i].setting) << rows[i].name;
        EXPECT_EQ(info.key.hasSwitch(), *rows[i].setting != 0);
    }
}

TEST(SectionKeys, GoalsListTheirSeventeenSectionsWithTheirSwitches)
{
    expectSections(ItemKind::goal,
        { { "Header", "Overview", "profile.showGoalHeader" },
            { "Description", "Description", "profile.showGoalDescription" },
            { "Status", "Status", "profile.showGoalStatus" },
            { "Priority", "Priority", "profile.showGoalPriority" },
            { "Difficulty", "Difficulty", "profile.showGoalDifficulty" },
            { "StartDate", "Start Date", "profile.showGoalStartDate" },
            { "TargetDate", "Target Date", "profile.showGoalTargetDate" },
            { "TimeOfDay", "Time of Day", "profile.showGoalTimeOfDay" },
            { "TargetDuration", "Target Duration", "profile.showGoalTargetDuration" },
            { "Repeats", "Repeats", "profile.showGoalRepeats" },
            { "Notifications", "Notifications", "profile.showGoalNotifications" },
            { "Categories", "Categories", "profile.showGoalCategories" },
            { "Tags", "Tags", "profile.showGoalTags" },
            { "Accountability", "Accountability", "profile.showGoalAccountability" },
            { "Steps", "Steps", "profile.showGoalSteps" }, { "Apps", "Apps", "profile.showGoalApps" },
            { "Shortcuts", "Shortcuts", "profile.showGoalShortcuts" } });
}

TEST(SectionKeys, TasksTitleTheirAccountabilityCardContributors)
{
    const auto contributors = DetailSections::find(ItemKind::task, u"Accountability");
    ASSERT_TRUE(contributors);
    EXPECT_EQ(contributors->title, "Contributors");
    EXPECT_EQ(contributors->key.setting(), "profile.showTaskAccountability");
    EXPECT_EQ(DetailSections::of(ItemKind::task).size(), 17);
    EXPECT_EQ(DetailSections::of(ItemKind::task).last().key.setting(), "profile.showTaskShortcuts");
}

TEST(SectionKeys, HabitsAddTheirOwnSectionsAndEndWithHistory)
{
    expectSections(ItemKind::habit,
        { { "QuickLog", "Quick Log", "profile.showHabitQuickLog" },
            { "Progress", "Progress", "profile.showHabitProgress" },
            { "Description", "Description", "profile.showHabitDescription" },
            { "Status", "Status", "profile.showHabitStatus" },
            { "Type", "Habit Type", "profile.showHabitType" },
            { "Target", "Target", "profile.showHabitTarget" },
            { "Duration", "Time to Complete", "profile.showHabitDuration" },
            { "StartDate", "Start Date", "profile.showHabitStartDate" },
            { "TimeOfDay", "Time of Day", "profile.showHabitTimeOfDay" },
            { "IncrementPlan", "Gradual Change Plan", "profile.showHabitIncrementPlan" },
            { "Priority", "Priority", "profile.showHabitPriority" },
            { "Difficulty", "Difficulty", "profile.showHabitDifficulty" },
            { "Notifications", "Notifications", "profile.showHabitNotifications" },
            { "Categories", "Categories", "profile.showHabitCategories" },
            { "Tags", "Tags", "profile.showHabitTags" },
            { "Accountability", "Accountability", "profile.showHabitAccountability" },
            { "Apps", "Apps", "profile.showHabitApps" },
            { "Shortcuts", "Shortcuts", "profile.showHabitShortcuts" },
            { "History", "History", "profile.showHabitHistory" } });
}

TEST(SectionKeys, EventsAndAppointmentsHaveLocationAttendeesAndContributors)
{
    expectSections(ItemKind::event,
        { { "Header", "Overview", "profile.showEventHeader" },
            { "Description", "Description", "profile.showEventDescription" },
            { "Location", "Location", "profile.showEventLocation" },
            { "StartDate", "Start Date", "profile.showEventStartDate" },
            { "TargetDate", "End Date", "profile.showEventTargetDate" },
            { "Attendees", "Attendees", "profile.showEventAttendees" },
            { "Contributors", "Contributors", "profile.showEventContributors" },
            { "Repeats", "Repeats", "profile.showEventRepeats" },
            { "Notifications", "Notifications", "profile.showEventNotifications" },
            { "Categories", "Categories", "profile.showEventCategories" },
            { "Tags", "Tags", "profile.showEventTags" }, { "Steps", "Steps", "profile.showEventSteps" },
            { "Apps", "Apps", "profile.showEventApps" },
            { "Shortcuts", "Shortcuts", "profile.showEventShortcuts" } });
    const QList<SectionInfo>& appointments = DetailSections::of(ItemKind::appointment);
    ASSERT_EQ(appointments.size(), 14);
    EXPECT_EQ(appointments[2].title, "Starts");
    EXPECT_EQ(appointments[2].key.setting(), "profile.showAppointmentStartDate");
    EXPECT_EQ(appointments[3].title, "Ends");
    EXPECT_EQ(appointments[3].key.setting(), "profile.showAppointmentTargetDate");
    EXPECT_EQ(appointments[4].key.setting(), "profile.showAppointmentLocation");
}

TEST(SectionKeys, OdysseysHaveNoAppsAndRemindersNoSwitches)
{
    expectSections(ItemKind::odyssey,
        { { "Schedule", "Schedule", "profile.showOdysseySchedule" },
            { "Contributors", "Contributors", "profile.showOdysseyContributors" },
            { "Description", "Description", "profile.showOdysseyDescription" },
            { "Status", "Status", "profile.showOdysseyStatus" },
            { "Priority", "Priority", "profile.showOdysseyPriority" },
            { "StartDate", "Start Date", "profile.showOdysseyStartDate" },
            { "DueDate", "Due Date", "profile.showOdysseyDueDate" } });
    expectSections(ItemKind::reminder,
        { { "Description", "Description", "" }, { "DateTime", "Date & Time", "" },
            { "Priority", "Priority", "" }, { "Repeats", "Repeats", "" },
            { "Notifications", "Notifications", "" }, { "Categories", "Categories", "" },
            { "Tags", "Tags", "" }, { "Location", "Location", "" } });
}

// The owner-managed cards of a shared habit carry the same symbols as the owner's own.
TEST(SectionKeys, AParticipantsHabitCardsShowTheirSymbols)
{
    const std::pair<const char*, const char*> cards[] { { "Accountability", "person.2.fill" },
        { "Categories", "folder.fill" }, { "Tags", "tag.fill" }, { "Apps", "app.badge" } };
    for (const auto& [name, symbol] : cards) {
        const auto info = DetailSections::find(
            ItemKind::habit, QString::fromLatin1(name), DetailSections::View::participant);
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->icon, symbol) << name;
    }
}

TEST(Debouncer, RunsTheLastWorkOnceAfterTheQuietAndCanBeFlushed)
{
    using namespace std::chrono_literals;
    Debouncer debouncer(1000ms);
    QStringList ran;
    debouncer.schedule([&] { ran.append("first"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return debouncer.remaining() < 900ms; }, 2000));
    debouncer.schedule([&] { ran.append("second"); });
    EXPECT_GT(debouncer.remaining(), 900ms) << "each call restarts the wait";
    EXPECT_TRUE(ran.isEmpty());

    Debouncer quick(20ms);
    quick.schedule([&] { ran.append("first"); });
    quick.schedule([&] { ran.append("second"); });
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

TEST(WindowPositions, SnapShapesTileTheirDisplayAndAnythingUnlistedFillsIt)
{
    const QRectF display(10, 20, 90, 60);
    const auto shape = [&display](const char* raw) {
        return WindowPosition::snapShape(QString::fromLatin1(raw), display);
    };
    // Rows of shapes that lie side by side and together cover the display.
    const QList<QList<const char*>> tilings { { "leftThird", "centerThird", "rightThird" },
        { "topThird", "middleThird", "bottomThird" }, { "leftQuarter", "rightThreeQuarters" },
        { "leftThreeQuarters", "rightQuarter" }, { "leftHalf", "rightHalf" },
        { "topTwoThirds", "bottomThird" },
        { "topLeftQuarter", "topRightQuarter", "bottomLeftQuarter", "bottomRightQuarter" } };
    for (const QList<const char*>& tiling : tilings) {
        SCOPED_TRACE(tiling.front());
        double area = 0;
        QRectF covered;
        for (const char* raw : tiling) {
            area += shape(raw).width() * shape(raw).height();
            covered = covered.united(shape(raw));
        }
        EXPECT_NEAR(area, display.width() * display.height(), 1e-6) << "no overlap, no gap";
        EXPECT_EQ(covered, display);
    }
    EXPECT_EQ(shape("bottomTwoThirds"), QRectF(10, 40, 90, 40));
    EXPECT_EQ(shape("rightTwoThirds"), QRectF(40, 20, 60, 60));
    for (const char* whole : { "fullScreen", "previous", "LeftHalf", "lefthalf", "", "diagonal" })
        EXPECT_EQ(shape(whole), display) << whole << ": case counts, and the unknown fill the display";
    // The screens other than the habit's draw an unknown position as nothing at all.
    for (const char* unlisted : { "previous", "LeftHalf", "", "diagonal" })
        EXPECT_TRUE(WindowPosition::snapShape(
            QString::fromLatin1(unlisted), display, WindowPosition::Unlisted::showsNothing)
                        .isEmpty())
            << unlisted;
    EXPECT_EQ(WindowPosition::snapShape(
                  QStringLiteral("fullScreen"), display, WindowPosition::Unlisted::showsNothing),
        display);
    for (const WindowPosition& position : WindowPosition::all())
        EXPECT_TRUE(WindowPosition::snapShape(position.rawValue, QRectF()).isEmpty())
            << position.rawValue.toStdString();
}

} // namespace
