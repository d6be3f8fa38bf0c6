#include "GoalListFixture.h"

#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalParticipantSettings.h"

// The goal lists: which goals each shows, filtered and in which order.
namespace {
class GoalListsTest : public GoalListFixture
{ };
} // namespace

TEST_F(GoalListsTest, OwnSharedAndOdysseyGoalsGoToTheirLists)
{
    goal(QStringLiteral("Own"));
    goal(QStringLiteral("Shared"))->setIsShared(true);
    goal(QStringLiteral("In an odyssey"))->setOdysseyId(QUuid::createUuid());
    LocalGoal* sharedInOdyssey = goal(QStringLiteral("Shared in an odyssey"));
    sharedInOdyssey->setIsShared(true);
    sharedInOdyssey->setOdysseyId(QUuid::createUuid());
    goal(QStringLiteral("Shared and done"), QStringLiteral("done"))->setIsShared(true);

    EXPECT_EQ(titles(sorted(GoalSortMode::manual)), QStringList { "Own" });
    // Completed shared goals stay, whatever the mode.
    EXPECT_EQ(titles(GoalLists::sharedGoals(context(), goalsAll(), {})),
        (QStringList { "Shared and done", "Shared" }));
}

TEST_F(GoalListsTest, TheCategoryFilterReadsOnlyLinkRows)
{
    const QUuid category = QUuid::createUuid();
    LocalGoal* ownField = goal(QStringLiteral("Own category field only"));
    ownField->setCategoryId(category);
    LocalGoal* linked = goal(QStringLiteral("Linked"));
    ItemListFilter filter { category, {} };
    EXPECT_TRUE(sorted(GoalSortMode::manual, filter).isEmpty());
    context().insert(std::make_unique<LocalGoalCategory>(linked->localId(), category, std::nullopt));
    EXPECT_EQ(titles(sorted(GoalSortMode::manual, filter)), QStringList { "Linked" });
}

TEST_F(GoalListsTest, AnyOfTheChosenTagsLetsAGoalThrough)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    LocalGoal* taggedB = goal(QStringLiteral("Tagged B"));
    goal(QStringLiteral("No tags"));
    LocalGoal* taggedOther = goal(QStringLiteral("Tagged other"));
    context().insert(std::make_unique<LocalGoalTag>(taggedB->localId(), b, std::nullopt));
    context().insert(
        std::make_unique<LocalGoalTag>(taggedOther->localId(), QUuid::createUuid(), std::nullopt));
    EXPECT_EQ(titles(sorted(GoalSortMode::manual, { std::nullopt, { a, b } })), QStringList { "Tagged B" });
}

TEST_F(GoalListsTest, BothFiltersTogetherLetThroughOnlyGoalsThatPassEach)
{
    const QUuid category = QUuid::createUuid();
    const QUuid tag = QUuid::createUuid();
    struct Case
    {
        const char* title;
        bool inCategory;
        bool tagged;
    };
    const Case cases[] = {
        { "Neither", false, false },
        { "Category only", true, false },
        { "Tag only", false, true },
        { "Both", true, true },
    };
    for (const Case& c : cases) {
        LocalGoal* made = goal(QString::fromLatin1(c.title));
        if (c.inCategory)
            context().insert(std::make_unique<LocalGoalCategory>(made->localId(), category, std::nullopt));
        if (c.tagged)
            context().insert(std::make_unique<LocalGoalTag>(made->localId(), tag, std::nullopt));
    }
    const ItemListFilter both { category, { tag } };
    EXPECT_EQ(titles(sorted(GoalSortMode::manual, both)), QStringList { "Both" });
    EXPECT_EQ(titles(GoalLists::listedGoals(context(), goalsAll(), both, GoalSortMode::manual, {})),
        QStringList { "Both" });
}

TEST(ItemListFilterTest, ARowClickTogglesItsCategoryOrTag)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    ItemListFilter filter;
    EXPECT_FALSE(filter.isActive());
    filter = filter.withCategoryToggled(first);
    EXPECT_EQ(filter.category, first);
    // One category at a time: another replaces it, the same one clears it.
    EXPECT_EQ(filter.withCategoryToggled(second).category, second);
    filter = filter.withCategoryToggled(first).withTagToggled(first).withTagToggled(second);
    EXPECT_EQ(filter.category, std::nullopt);
    EXPECT_EQ(filter.tags, (QSet<QUuid> { first, second }));
    EXPECT_TRUE(filter.isActive());
    EXPECT_FALSE(filter.withTagToggled(first).withTagToggled(second).isActive());
}

TEST_F(GoalListsTest, CompletedGoalsHideOnlyWhenTheWindowHidesThem)
{
    goal(QStringLiteral("Open"));
    LocalGoal* doneEarlier = goal(QStringLiteral("Done before the window opened"), QStringLiteral("done"));
    goal(QStringLiteral("Done just now"), QStringLiteral("Done"));
    goal(QStringLiteral("No status"))->setStatus(std::nullopt);
    const QSet<QUuid> hidden { doneEarlier->localId() };
    for (GoalSortMode mode :
        { GoalSortMode::manual, GoalSortMode::alphabetical, GoalSortMode::priority, GoalSortMode::dueDate }) {
        const QStringList shown = titles(sorted(mode, {}, hidden));
        EXPECT_TRUE(shown.contains("Done just now")) << GoalSortModes::rawValue(mode).toStdString();
        EXPECT_FALSE(shown.contains("Done before the window opened"));
    }
    // The completed mode lists every done goal, hidden or not, newest first.
    EXPECT_EQ(titles(sorted(GoalSortMode::completed, {}, hidden)),
        (QStringList { "Done just now", "Done before the window opened" }));
}

TEST_F(GoalListsTest, ManualPutsUnrankedGoalsLastNewestFirst)
{
    goal(QStringLiteral("Unranked older"));
    goal(QStringLiteral("Second"))->setManualRank(2);
    goal(QStringLiteral("Unranked newer"));
    goal(QStringLiteral("First"))->setManualRank(1);
    EXPECT_EQ(titles(sorted(GoalSortMode::manual)),
        (QStringList { "First", "Second", "Unranked newer", "Unranked older" }));
}

TEST_F(GoalListsTest, AlphabeticalIgnoresCaseAndKeepsEqualTitlesInQueryOrder)
{
    goal(QStringLiteral("banana"));
    goal(QStringLiteral("Apple"));
    goal(QStringLiteral("BANANA"));
    EXPECT_EQ(titles(sorted(GoalSortMode::alphabetical)), (QStringList { "Apple", "BANANA", "banana" }));
}

TEST_F(GoalListsTest, AnOpenStepLiftsItsGoalsPriority)
{
    LocalGoal* lifted = goal(QStringLiteral("Priority 1, open step 5"));
    lifted->setPriority(1);
    LocalStep* urgent = step(lifted, 5, false);
    goal(QStringLiteral("Priority 4"))->setPriority(4);
    goal(QStringLiteral("No priority"));
    EXPECT_EQ(titles(sorted(GoalSortMode::priority)),
        (QStringList { "Priority 1, open step 5", "Priority 4", "No priority" }));
    urgent->setCompleted(true);
    EXPECT_EQ(titles(sorted(GoalSortMode::priority)),
        (QStringList { "Priority 4", "Priority 1, open step 5", "No priority" }));
}

TEST_F(GoalListsTest, AParticipantsOwnPriorityCountsForASharedGoal)
{
    LocalGoal* shared = goal(QStringLiteral("Shared"));
    shared->setIsShared(true);
    shared->setPartnerRole(QStringLiteral("editor"));
    shared->setPriority(1);
    const QUuid user = QUuid::createUuid();
    auto* settings = context().insert(
        std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), shared->localId(), user));
    settings->setPriority(7);
    const QList<LocalParticipantSettings*> all { settings };
    EXPECT_EQ(GoalLists::effectivePriority(*shared, GoalLists::participantSettingsOf(*shared, all, user)), 7);
    EXPECT_EQ(GoalLists::participantSettingsOf(*shared, all, std::nullopt), nullptr);
    EXPECT_EQ(GoalLists::effectivePriority(*shared, nullptr), 1);
}

TEST_F(GoalListsTest, DueDatesSortByDayThenRankThenTitle)
{
    const QTimeZone berlin("Europe/Berlin");
    goal(QStringLiteral("b undated"));
    goal(QStringLiteral("Due today at ten"))
        ->setNextDueDay(QDateTime(QDate(2026, 3, 2), QTime(10, 0), berlin));
    goal(QStringLiteral("Target today"))->setTargetDate(QDateTime(QDate(2026, 3, 2), QTime(18, 0), berlin));
    goal(QStringLiteral("a undated"));
    goal(QStringLiteral("ranked undated"))->setDueDateRank(0);
    EXPECT_EQ(titles(sorted(GoalSortMode::dueDate)),
        (QStringList { "Target today", "Due today at ten", "ranked undated", "a undated", "b undated" }));
}
