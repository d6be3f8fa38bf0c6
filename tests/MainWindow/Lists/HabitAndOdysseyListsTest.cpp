#include "ListFixture.h"

#include "Veyrune/MainWindow/Lists/HabitLists.h"
#include "Veyrune/MainWindow/Lists/OdysseyLists.h"
#include "Veyrune/Models/LocalHabitCategory.h"
#include "Veyrune/Models/LocalHabitTag.h"

// Habits keep the query's order and are chosen by status; odysseys sort by
// their own keys; reminders are listed as they come.
namespace {

class HabitAndOdysseyListsTest : public ListFixture
{
protected:
    LocalHabit* habit(const QString& title, const QString& status)
    {
        LocalHabit* made = make<LocalHabit>(title);
        made->setStatusRaw(status);
        return made;
    }

    QStringList own(GoalSortMode mode, const ItemListFilter& filter = {})
    {
        return titles(HabitLists::filteredHabits(context(), all<LocalHabit>(), filter, mode));
    }

    QStringList odysseys(GoalSortMode mode)
    {
        return titles(OdysseyLists::sortedOdysseys(all<LocalOdyssey>(), mode));
    }
};

} // namespace

TEST_F(HabitAndOdysseyListsTest, TheModeChoosesArchivedHabitsWithoutReordering)
{
    habit(QStringLiteral("b paused"), QStringLiteral("paused"));
    habit(QStringLiteral("Archived"), QStringLiteral("archived"));
    habit(QStringLiteral("c capitalised"), QStringLiteral("Archived"));
    habit(QStringLiteral("a empty"), QString());
    const QStringList active { "a empty", "c capitalised", "b paused" };
    for (GoalSortMode mode :
        { GoalSortMode::manual, GoalSortMode::alphabetical, GoalSortMode::priority, GoalSortMode::dueDate })
        EXPECT_EQ(own(mode), active) << GoalSortModes::rawValue(mode).toStdString();
    EXPECT_EQ(own(GoalSortMode::completed), QStringList { "Archived" });
}

TEST_F(HabitAndOdysseyListsTest, SharedHabitsKeepEveryStatusAndOdysseyMembersNone)
{
    habit(QStringLiteral("Shared archived"), QStringLiteral("archived"))->setIsShared(true);
    LocalHabit* member = habit(QStringLiteral("Member"), QStringLiteral("active"));
    member->setIsShared(true);
    member->setOdysseyId(QUuid::createUuid());
    EXPECT_EQ(titles(HabitLists::sharedHabits(context(), all<LocalHabit>(), {})),
        QStringList { "Shared archived" });
}

TEST_F(HabitAndOdysseyListsTest, ACategoryAndATagMustBothMatch)
{
    const QUuid category = QUuid::createUuid();
    const QUuid tagA = QUuid::createUuid();
    const QUuid tagB = QUuid::createUuid();
    LocalHabit* both = habit(QStringLiteral("Both"), QStringLiteral("active"));
    LocalHabit* categoryOnly = habit(QStringLiteral("Category only"), QStringLiteral("active"));
    LocalHabit* tagOnly = habit(QStringLiteral("Tag B only"), QStringLiteral("active"));
    for (LocalHabit* h : { both, categoryOnly })
        context().create<LocalHabitCategory>(h->localId(), category, std::nullopt);
    context().create<LocalHabitTag>(both->localId(), tagA, std::nullopt);
    context().create<LocalHabitTag>(tagOnly->localId(), tagB, std::nullopt);
    EXPECT_EQ(
        own(GoalSortMode::manual, { std::nullopt, { tagA, tagB } }), (QStringList { "Tag B only", "Both" }));
    EXPECT_EQ(own(GoalSortMode::manual, { category, { tagA, tagB } }), QStringList { "Both" });
    EXPECT_TRUE(own(GoalSortMode::manual, { QUuid::createUuid(), {} }).isEmpty());
}

TEST_F(HabitAndOdysseyListsTest, OdysseysSortByTheirOwnKeysAndOnlyCompletedOnesCount)
{
    make<LocalOdyssey>(QStringLiteral("Unranked older"));
    make<LocalOdyssey>(QStringLiteral("Rank 0"))->setManualRank(0);
    make<LocalOdyssey>(QStringLiteral("Done word"))->setStatus(QStringLiteral("done"));
    make<LocalOdyssey>(QStringLiteral("Capitalised"))->setStatus(QStringLiteral("Completed"));
    make<LocalOdyssey>(QStringLiteral("Completed"))->setStatus(QStringLiteral("completed"));
    make<LocalOdyssey>(QStringLiteral("Deleted"))->setDeletedAt(base);
    const QList<LocalOdyssey*> everything = context().fetch<LocalOdyssey>().value();
    EXPECT_EQ(titles(OdysseyLists::sortedOdysseys(everything, GoalSortMode::completed)),
        QStringList { "Completed" });
    EXPECT_EQ(odysseys(GoalSortMode::manual),
        (QStringList { "Rank 0", "Completed", "Capitalised", "Done word", "Unranked older" }));
}

TEST_F(HabitAndOdysseyListsTest, OdysseysWithoutADueDateComeLastByRankThenTitle)
{
    make<LocalOdyssey>(QStringLiteral("b undated"));
    make<LocalOdyssey>(QStringLiteral("Dated"))->setDueDate(at(2026, 4, 1));
    make<LocalOdyssey>(QStringLiteral("z undated ranked"))->setDueDateRank(3);
    make<LocalOdyssey>(QStringLiteral("a undated"));
    EXPECT_EQ(odysseys(GoalSortMode::dueDate),
        (QStringList { "Dated", "z undated ranked", "a undated", "b undated" }));
}

TEST_F(HabitAndOdysseyListsTest, RemindersIgnoreEveryModeAndKeepCompletedOnes)
{
    make<LocalReminder>(QStringLiteral("Done"))->setStatus(QStringLiteral("done"));
    make<LocalReminder>(QStringLiteral("Deleted"))->setDeletedAt(base);
    make<LocalReminder>(QStringLiteral("Open"));
    EXPECT_EQ(titles(OdysseyLists::liveReminders(context().fetch<LocalReminder>().value())),
        (QStringList { "Done", "Open" }));
}
