#include "MainWindowStateFixture.h"

#include <QSignalSpy>
#include <QTest>

// Deleting and restoring after the user confirmed. Deletions are soft and
// pending until the server has them; nothing is deleted outright.
namespace {

class ConfirmationTest : public MainWindowStateTest
{
protected:
    void confirm(bool yes)
    {
        state().deletions().answerConfirmation(yes);
        Ui::settle();
    }

    LocalGoal* seriesMember(
        const QString& title, const QUuid& series, std::optional<qint64> index, const QString& status)
    {
        LocalGoal* g = goal(title);
        g->setSeriesId(series);
        g->setOccurrenceIndex(index);
        g->setStatus(status);
        g->setPending(false);
        save();
        return g;
    }
};

} // namespace

TEST_F(ConfirmationTest, EachRequestAsksItsOwnQuestion)
{
    QSignalSpy asked(&state().deletions(), &Deletions::confirmationRequested);
    state().deletions().requestDelete(ItemKind::goal, QUuid::createUuid());
    EXPECT_EQ(Deletions::textOf(*state().deletions().pendingConfirmation()).title, "Delete goal?");
    state().deletions().requestRestore(QUuid::createUuid());
    const auto restore = Deletions::textOf(*state().deletions().pendingConfirmation());
    EXPECT_EQ(restore.title, "Restore completed goal?");
    EXPECT_EQ(restore.confirmButton, "Restore");
    state().deletions().requestDelete(ItemKind::habit, QUuid::createUuid());
    EXPECT_EQ(
        Deletions::textOf(*state().deletions().pendingConfirmation()).message, "This cannot be undone.");
    EXPECT_EQ(asked.count(), 3);
}

TEST_F(ConfirmationTest, CancelChangesNothing)
{
    LocalGoal* g = goal("Keep me");
    g->setPending(false);
    save();
    state().deletions().requestDelete(ItemKind::goal, g->localId());
    confirm(false);
    EXPECT_FALSE(state().deletions().pendingConfirmation());
    EXPECT_FALSE(g->deletedAt());
    EXPECT_FALSE(g->pending());
}

// The server cannot be reached here: the goal still leaves the lists and
// stays pending, so a later push carries its deletion.
TEST_F(ConfirmationTest, ADeletedGoalLeavesTheListsAndWaitsForTheServer)
{
    LocalGoal* g = goal("Delete me");
    g->setPending(false);
    save();
    state().deletions().requestDelete(ItemKind::goal, g->localId());
    confirm(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->deletedAt().has_value(); }, 10'000));
    EXPECT_EQ(g->deletedAt(), now());
    EXPECT_TRUE(g->pending());
    EXPECT_FALSE(state().sortedGoals().contains(g));
    EXPECT_EQ(ui.context().fetchCount<LocalGoal>().value(), 1);
}

// A filter changed while the question was open: the confirmed deletion still happens.
TEST_F(ConfirmationTest, ADeletionConfirmedAfterTheListChangedStillHappens)
{
    LocalTask* t = task("Hidden by a filter now");
    state().deletions().requestDelete(ItemKind::task, t->localId());
    state().setFilter({ QUuid::createUuid(), {} });
    confirm(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->deletedAt().has_value(); }, 10'000));
}

TEST_F(ConfirmationTest, DeletingTheSelectedHabitClearsItsSelection)
{
    LocalHabit* h = habit("Habit");
    state().select(ItemKind::habit, h->localId());
    state().deletions().requestDelete(ItemKind::habit, h->localId());
    confirm(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->deletedAt().has_value(); }, 10'000));
    EXPECT_TRUE(h->pending());
    EXPECT_FALSE(state().selection(ItemKind::habit));
    EXPECT_EQ(state().detailScreen().type, DetailScreen::Type::quote);
}

TEST_F(ConfirmationTest, RestoringAGoalOutsideASeriesReopensIt)
{
    LocalGoal* g = goal("Done once");
    g->setStatus(QStringLiteral("done"));
    save();
    state().appeared();
    ASSERT_TRUE(state().hiddenCompleted().contains(g->localId()));
    state().deletions().requestRestore(g->localId());
    confirm(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->status() == u"todo"; }, 10'000));
    EXPECT_TRUE(g->pending());
    EXPECT_FALSE(state().hiddenCompleted().contains(g->localId()));
    EXPECT_TRUE(state().sortedGoals().contains(g));
}

// The series comes back as its first member; the others leave as pending
// soft deletions instead of vanishing from the store unsent.
TEST_F(ConfirmationTest, RestoringASeriesKeepsItsFirstMemberAndSoftDeletesTheRest)
{
    const QUuid series = QUuid::createUuid();
    LocalGoal* second = seriesMember("Second", series, 2, QStringLiteral("done"));
    LocalGoal* third = seriesMember("Third", series, 3, QStringLiteral("done"));
    LocalGoal* fourth = seriesMember("Fourth", series, 4, QStringLiteral("todo"));
    LocalGoal* gone = seriesMember("Already deleted", series, 1, QStringLiteral("done"));
    gone->setDeletedAt(now().addDays(-1));
    gone->setPending(false);
    save();

    state().deletions().requestRestore(third->localId());
    confirm(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->status() == u"todo"; }, 10'000));
    for (LocalGoal* left : { third, fourth }) {
        EXPECT_EQ(left->deletedAt(), now()) << left->title().toStdString();
        EXPECT_TRUE(left->pending());
    }
    EXPECT_FALSE(second->deletedAt());
    EXPECT_EQ(gone->deletedAt(), now().addDays(-1));
    EXPECT_FALSE(gone->pending());
    EXPECT_EQ(ui.context().fetchCount<LocalGoal>().value(), 4);
}
