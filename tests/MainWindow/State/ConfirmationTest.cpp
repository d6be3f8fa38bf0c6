#include "MainWindowStateFixture.h"

#include "Veyrune/MainWindow/State/ListedGoals.h"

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

// The question names the kind asked about; only the odyssey warns of more.
TEST_F(ConfirmationTest, EveryKindsQuestionNamesItAndWarnsOfItsOwnLoss)
{
    const char* const plain = "This cannot be undone.";
    const struct
    {
        ItemKind kind;
        const char* title;
        const char* message;
    } cases[] { { ItemKind::goal, "Delete goal?", plain }, { ItemKind::task, "Delete task?", plain },
        { ItemKind::habit, "Delete habit?", plain }, { ItemKind::event, "Delete event?", plain },
        { ItemKind::appointment, "Delete appointment?", plain },
        { ItemKind::odyssey, "Delete odyssey?",
            "This cannot be undone. All items in this odyssey will be unlinked." },
        { ItemKind::reminder, "Delete reminder?", plain } };
    for (const auto& c : cases) {
        state().deletions().requestDelete(c.kind, QUuid::createUuid());
        const auto text = Deletions::textOf(*state().deletions().pendingConfirmation());
        EXPECT_EQ(text.title, c.title);
        EXPECT_EQ(text.message, c.message) << c.title;
        EXPECT_EQ(text.confirmButton, "Delete") << c.title;
    }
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
    EXPECT_FALSE(ListedGoals::sorted(state()).contains(g));
    EXPECT_EQ(ui.context().fetchCount<LocalGoal>().value(), 1);
}

// A filter changed while the question was open: the confirmed deletion still happens.
TEST_F(ConfirmationTest, ADeletionConfirmedAfterTheListChangedStillHappens)
{
    LocalTask* t = task("Hidden by a filter now");
    LocalGoal* g = goal("Hidden too");
    state().deletions().requestDelete(ItemKind::task, t->localId());
    state().lists().setFilter({ QUuid::createUuid(), {} });
    confirm(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->deletedAt().has_value(); }, 10'000));
    state().deletions().requestDelete(ItemKind::goal, g->localId());
    confirm(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return g->deletedAt().has_value(); }, 10'000));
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
    ASSERT_TRUE(state().completedGoals().hidden().contains(g->localId()));
    state().deletions().requestRestore(g->localId());
    confirm(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->status() == u"todo"; }, 10'000));
    EXPECT_TRUE(g->pending());
    EXPECT_FALSE(state().completedGoals().hidden().contains(g->localId()));
    EXPECT_TRUE(ListedGoals::sorted(state()).contains(g));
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

// Every kind asks before it goes, and clears the window's selection of its kind.
TEST_F(ConfirmationTest, EventsAndRemindersAreDeletedAfterTheirQuestion)
{
    LocalEvent* e = event("Picnic");
    LocalReminder* r = reminder("Bins out");
    save();
    struct Case
    {
        ItemKind kind;
        PersistentModel* item;
        QUuid id;
        const char* title;
    };
    const Case cases[] { { ItemKind::event, e, e->localId(), "Delete event?" },
        { ItemKind::reminder, r, r->localId(), "Delete reminder?" } };
    for (const Case& c : cases) {
        state().select(c.kind, c.id);
        state().deletions().requestDelete(c.kind, c.id);
        EXPECT_EQ(Deletions::textOf(*state().deletions().pendingConfirmation()).title, c.title);
        confirm(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state().selection(c.kind); }, 10'000)) << c.title;
    }
    EXPECT_EQ(e->deletedAt(), now());
    EXPECT_TRUE(e->pending());
    EXPECT_EQ(r->deletedAt(), now());
    EXPECT_TRUE(r->pending());
}

// The odyssey's items stay, unlinked and pending; one already deleted keeps its link.
TEST_F(ConfirmationTest, DeletingAnOdysseyUnlinksItsItemsFirst)
{
    LocalOdyssey* o = odyssey("Walk the coast");
    LocalTask* first = task("Book hostels");
    LocalTask* second = task("Pack");
    LocalHabit* h = habit("Train");
    LocalGoal* gone = goal("Old plan");
    first->setOdysseyId(o->localId());
    first->setOdysseyOrder(1);
    second->setOdysseyId(o->localId());
    second->setOdysseyOrder(2);
    h->setOdysseyId(o->localId());
    gone->setOdysseyId(o->localId());
    gone->setDeletedAt(now());
    save();
    state().select(ItemKind::odyssey, o->localId());
    state().deletions().requestDelete(ItemKind::odyssey, o->localId());
    EXPECT_EQ(Deletions::textOf(*state().deletions().pendingConfirmation()).message,
        "This cannot be undone. All items in this odyssey will be unlinked.");
    confirm(true);
    ASSERT_TRUE(o->deletedAt());
    EXPECT_FALSE(state().selection(ItemKind::odyssey)) << "cleared before the server hears of it";
    for (LocalTask* t : { first, second }) {
        EXPECT_FALSE(t->odysseyId());
        EXPECT_FALSE(t->odysseyOrder());
        EXPECT_TRUE(t->pending());
        EXPECT_FALSE(t->deletedAt());
    }
    EXPECT_FALSE(h->odysseyId());
    EXPECT_EQ(gone->odysseyId(), o->localId());
    EXPECT_FALSE(ui.context().hasChanges());
}

// Which member of a series a restore keeps: the smallest index, else the
// earliest target, else the one changed longest ago.
TEST_F(ConfirmationTest, ARestoreKeepsTheSeriesCurrentOccurrence)
{
    struct Member
    {
        std::optional<qint64> index;
        std::optional<int> targetInDays;
        int updatedDaysAgo;
        const char* status;
    };
    struct Case
    {
        const char* name;
        QList<Member> members;
        int restored;
        int kept;
    };
    const Case cases[] {
        { "1 done and 2 open", { { 1, {}, 0, "done" }, { 2, {}, 0, "todo" } }, 0, 0 },
        { "the user picks 3 while 1 exists", { { 1, {}, 0, "todo" }, { 3, {}, 0, "done" } }, 1, 0 },
        { "no indexes: the earliest target", { { {}, 5, 0, "done" }, { {}, 2, 0, "done" } }, 0, 1 },
        { "no targets: changed longest ago", { { {}, {}, 1, "done" }, { {}, {}, 4, "done" } }, 0, 1 },
    };
    for (const Case& c : cases) {
        const QUuid series = QUuid::createUuid();
        QList<LocalGoal*> members;
        for (const Member& m : c.members) {
            LocalGoal* g
                = seriesMember(QString::fromLatin1(c.name), series, m.index, QString::fromLatin1(m.status));
            if (m.targetInDays)
                g->setTargetDate(now().addDays(*m.targetInDays));
            g->setUpdatedAt(now().addDays(-m.updatedDaysAgo));
            members.append(g);
        }
        save();
        state().deletions().requestRestore(members[c.restored]->localId());
        confirm(true);
        LocalGoal* kept = members[c.kept];
        EXPECT_TRUE(QTest::qWaitFor([&] { return kept->status() == u"todo" && kept->pending(); }, 10'000))
            << c.name;
        EXPECT_FALSE(kept->deletedAt()) << c.name;
        for (LocalGoal* member : members) {
            if (member != kept) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return member->deletedAt().has_value(); }, 10'000))
                    << c.name;
            }
        }
    }
}
