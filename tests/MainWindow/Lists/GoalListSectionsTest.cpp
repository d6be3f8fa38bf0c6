#include "GoalListFixture.h"

#include "Veyrune/MainWindow/Lists/GoalListSections.h"

// The goal list's first part by sort mode.
namespace {

class GoalListSectionsTest : public GoalListFixture
{
protected:
    GoalListSections::Sections build(GoalSortMode mode)
    {
        return GoalListSections::build(
            mode, sorted(mode), [](const LocalGoal& g) { return GoalLists::effectivePriority(g, nullptr); },
            QLocale(QLocale::German));
    }

    QStringList groupTitles(const GoalListSections::Sections& sections)
    {
        QStringList list;
        for (const auto& group : sections.groups)
            list.append(group.title);
        return list;
    }
};

} // namespace

TEST_F(GoalListSectionsTest, ManualAndAlphabeticalShareOneMyGoalsSection)
{
    goal(QStringLiteral("Zebra"))->setManualRank(0);
    goal(QStringLiteral("Apple"))->setManualRank(1);
    const auto manual = build(GoalSortMode::manual);
    const auto alphabetical = build(GoalSortMode::alphabetical);
    for (const auto& sections : { manual, alphabetical }) {
        EXPECT_EQ(sections.layout, GoalListSections::Layout::myGoals);
        EXPECT_EQ(sections.header, "My Goals");
        ASSERT_EQ(sections.groups.size(), 1);
    }
    EXPECT_EQ(titles(manual.groups[0].goals), (QStringList { "Zebra", "Apple" }));
    EXPECT_EQ(titles(alphabetical.groups[0].goals), (QStringList { "Apple", "Zebra" }));
}

TEST_F(GoalListSectionsTest, PriorityGroupsHighestFirstWithNoPriorityLast)
{
    goal(QStringLiteral("None"));
    goal(QStringLiteral("Two"))->setPriority(2);
    goal(QStringLiteral("Five"))->setPriority(5);
    const auto sections = build(GoalSortMode::priority);
    EXPECT_EQ(sections.header, "Goals");
    EXPECT_EQ(groupTitles(sections), (QStringList { "Priority 5", "Priority 2", "Priority 0" }));
}

TEST_F(GoalListSectionsTest, DueDateGroupsByDayAndEndsWithNoDate)
{
    const QTimeZone berlin("Europe/Berlin");
    goal(QStringLiteral("Morning"))->setTargetDate(QDateTime(QDate(2026, 3, 5), QTime(8, 0), berlin));
    goal(QStringLiteral("Evening"))->setTargetDate(QDateTime(QDate(2026, 3, 5), QTime(20, 0), berlin));
    goal(QStringLiteral("Earlier"))->setNextDueDay(QDateTime(QDate(2026, 3, 3), QTime(9, 0), berlin));
    goal(QStringLiteral("Undated"));
    const auto sections = build(GoalSortMode::dueDate);
    EXPECT_EQ(groupTitles(sections), (QStringList { "03.03.26", "05.03.26", "No Date" }));
    EXPECT_EQ(sections.groups[1].goals.size(), 2);
    for (const auto& group : sections.groups)
        EXPECT_TRUE(group.reorderable);
}

TEST_F(GoalListSectionsTest, NoDateIsLeftOutWhenEveryGoalHasADay)
{
    goal(QStringLiteral("Dated"))
        ->setTargetDate(QDateTime(QDate(2026, 3, 5), QTime(8, 0), QTimeZone("Europe/Berlin")));
    EXPECT_FALSE(groupTitles(build(GoalSortMode::dueDate)).contains("No Date"));
}

TEST_F(GoalListSectionsTest, CompletedIsOneSectionOfDoneGoals)
{
    goal(QStringLiteral("Open"));
    goal(QStringLiteral("Finished"), QStringLiteral("done"));
    const auto sections = build(GoalSortMode::completed);
    EXPECT_EQ(sections.layout, GoalListSections::Layout::completed);
    ASSERT_EQ(sections.groups.size(), 1);
    EXPECT_EQ(titles(sections.groups[0].goals), QStringList { "Finished" });
}

TEST_F(GoalListSectionsTest, ADragRanksItsOwnDayFromZeroAndLeavesOtherDaysAlone)
{
    const QTimeZone berlin("Europe/Berlin");
    QList<LocalGoal*> day;
    for (const char* title : { "First", "Second", "Third", "Fourth" }) {
        LocalGoal* made = goal(QString::fromUtf8(title));
        made->setTargetDate(QDateTime(QDate(2026, 3, 5), QTime(9, 0), berlin));
        day.append(made);
    }
    LocalGoal* otherDay = goal(QStringLiteral("Other day"));
    otherDay->setTargetDate(QDateTime(QDate(2026, 3, 6), QTime(9, 0), berlin));
    otherDay->setDueDateRank(7);
    const QDateTime otherUpdated = otherDay->updatedAt();
    const QDateTime now(QDate(2026, 3, 2), QTime(11, 0), berlin);

    GoalListSections::moveWithinDueDateGroup(day, { 2 }, 0, now);
    EXPECT_EQ(titles(sorted(GoalSortMode::dueDate)),
        (QStringList { "Third", "First", "Second", "Fourth", "Other day" }));
    for (LocalGoal* g : day) {
        EXPECT_EQ(g->updatedAt(), now);
        EXPECT_TRUE(g->pending());
    }
    EXPECT_EQ(day[2]->dueDateRank(), 0);
    EXPECT_EQ(day[0]->dueDateRank(), 1);
    EXPECT_EQ(day[3]->dueDateRank(), 3);
    EXPECT_EQ(otherDay->dueDateRank(), 7);
    EXPECT_EQ(otherDay->updatedAt(), otherUpdated);

    // Downwards: the first row dropped after the last one.
    GoalListSections::moveWithinDueDateGroup(sorted(GoalSortMode::dueDate).mid(0, 4), { 0 }, 4, now);
    EXPECT_EQ(titles(sorted(GoalSortMode::dueDate)),
        (QStringList { "First", "Second", "Fourth", "Third", "Other day" }));
}
