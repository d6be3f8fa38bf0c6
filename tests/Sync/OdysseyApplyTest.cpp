#include "OdysseySyncTestSupport.h"
#include "RecordingNotices.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Sync/Domains/Odyssey/OdysseyApply.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

// How pulled odysseys, memberships and notes land in the store: the later
// change wins, whoever made it; a membership follows the winning version; a
// note keeps its author and announces itself once.

namespace {

const QDateTime T(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());

class OdysseyApplyTest : public ::testing::Test
{
protected:
    OdysseyApplyTest()
        : context(device.cycle(user))
        , apply(context, notices)
    { }

    LocalOdyssey& localOdyssey(const QDateTime& updatedAt, bool pending)
    {
        auto* odyssey
            = device.context().create<LocalOdyssey>(odysseyId, QStringLiteral("Local"), std::nullopt);
        odyssey->setPriority(5);
        odyssey->setUpdatedAt(updatedAt);
        odyssey->setPending(pending);
        EXPECT_TRUE(device.context().save().ok());
        return *odyssey;
    }
    OdysseyDTO odysseyRow(const QDateTime& updatedAt) const
    {
        OdysseyDTO row;
        row.id = odysseyId;
        row.user_id = user;
        row.title = QStringLiteral("Server");
        row.status = QStringLiteral("in_progress");
        row.created_at = T;
        row.updated_at = updatedAt;
        return row;
    }
    LocalGoal& member(std::optional<qint64> order)
    {
        auto* goal = device.context().create<LocalGoal>(goalId, QStringLiteral("Member"), std::nullopt);
        goal->setOdysseyId(odysseyId);
        goal->setOdysseyOrder(order);
        EXPECT_TRUE(device.context().save().ok());
        return *goal;
    }
    OdysseyItemDTO itemRow(const QString& kind, std::optional<qint64> order, const QDateTime& updatedAt) const
    {
        return { itemId, odysseyId, goalId, kind, order, T, updatedAt };
    }
    OdysseyNoteDTO noteRow(const QUuid& author, const QDateTime& updatedAt) const
    {
        OdysseyNoteDTO row;
        row.id = noteId;
        row.odyssey_id = odysseyId;
        row.user_id = author;
        row.text = QStringLiteral("From the server");
        row.author_user_id = author;
        row.author_name = QStringLiteral("Ann");
        row.created_at = T;
        row.updated_at = updatedAt;
        return row;
    }
    void runQueuedNotices() { QCoreApplication::processEvents(); }

    const QUuid user = QUuid::createUuid();
    const QUuid someoneElse = QUuid::createUuid();
    const QUuid odysseyId = QUuid::createUuid();
    const QUuid goalId = QUuid::createUuid();
    const QUuid itemId = QUuid::createUuid();
    const QUuid noteId = QUuid::createUuid();
    OdysseySyncDevice device;
    std::shared_ptr<RecordingNotices> notices = std::make_shared<RecordingNotices>();
    SyncContext context;
    OdysseyApply apply;
};

TEST_F(OdysseyApplyTest, ThePulledOdysseyReplacesTheLocalOneOnlyWhenItChangedLater)
{
    struct Case
    {
        const char* name;
        std::optional<QDateTime> localChange; // none: no local odyssey
        bool localPending;
        QDateTime rowChange;
        std::function<void(const LocalOdyssey&)> check;
    };
    const Case cases[] = {
        { "new: created as the server's, nothing to send", std::nullopt, false, T,
            [](const LocalOdyssey& o) {
                EXPECT_EQ(o.title(), u"Server");
                EXPECT_EQ(o.status(), u"in_progress");
                EXPECT_EQ(o.updatedAt(), T);
                EXPECT_FALSE(o.pending());
                EXPECT_FALSE(o.deletedAt());
                EXPECT_FALSE(o.isShared());
            } },
        { "the same change time: untouched", T, false, T,
            [](const LocalOdyssey& o) { EXPECT_EQ(o.title(), u"Local"); } },
        { "a later unsent change here: kept and still pending", T.addSecs(60), true, T,
            [](const LocalOdyssey& o) {
                EXPECT_EQ(o.title(), u"Local");
                EXPECT_TRUE(o.pending());
            } },
        { "a later change there: replaces an unsent one and clears its flag", T, true, T.addSecs(60),
            [](const LocalOdyssey& o) {
                EXPECT_EQ(o.title(), u"Server");
                EXPECT_EQ(o.priority(), std::nullopt) << "a column the row has empty empties the odyssey's";
                EXPECT_EQ(o.updatedAt(), T.addSecs(60));
                EXPECT_FALSE(o.pending());
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (LocalOdyssey* stale = device.find<LocalOdyssey>(odysseyId))
            device.context().remove(stale);
        ASSERT_TRUE(device.context().save().ok());
        if (c.localChange)
            localOdyssey(*c.localChange, c.localPending);
        apply.applyOdysseys({ odysseyRow(c.rowChange) }, {});
        const LocalOdyssey* odyssey = device.find<LocalOdyssey>(odysseyId);
        ASSERT_NE(odyssey, nullptr);
        c.check(*odyssey);
    }
}

TEST_F(OdysseyApplyTest, AnOdysseySharedWithTheUserNamesItsOwnerAndLeavesWhenNoLongerShared)
{
    OdysseyDTO shared = odysseyRow(T);
    shared.user_id = someoneElse;
    apply.applyOdysseys({ shared }, { { odysseyId, QStringLiteral("viewer") } });
    const LocalOdyssey* odyssey = device.find<LocalOdyssey>(odysseyId);
    ASSERT_NE(odyssey, nullptr);
    EXPECT_TRUE(odyssey->isShared());
    EXPECT_EQ(odyssey->odysseyOwnerId(), someoneElse);
    EXPECT_EQ(odyssey->partnerRole(), u"viewer");

    device.context().create<LocalOdysseyNote>(
        noteId, QStringLiteral("Theirs"), odysseyId, someoneElse, std::nullopt, std::nullopt, std::nullopt);
    apply.applyOdysseys({}, {});
    EXPECT_EQ(device.find<LocalOdyssey>(odysseyId), nullptr);
    EXPECT_EQ(device.find<LocalOdysseyNote>(noteId), nullptr) << "its notes go with it";
}

// Removed here and its deletion not sent yet: a pulled copy neither brings it
// back nor is written over a row the store no longer holds.
TEST_F(OdysseyApplyTest, AnOdysseyRemovedHereBeforeItsDeletionIsSentIsSkipped)
{
    LocalOdyssey& odyssey = localOdyssey(T, false);
    device.markSent();
    device.context().remove(&odyssey);
    ASSERT_TRUE(device.context().save().ok());
    OdysseyDTO shared = odysseyRow(T.addSecs(3600));
    shared.user_id = someoneElse;
    apply.applyOdysseys({ shared }, { { odysseyId, QStringLiteral("editor") } });
    EXPECT_EQ(device.find<LocalOdyssey>(odysseyId), nullptr);
}

TEST_F(OdysseyApplyTest, AServerDeletionLaterThanTheLocalChangeMarksTheOdysseyDeleted)
{
    LocalOdyssey& odyssey = localOdyssey(T, true);
    apply.applyOdysseyDeletions({ { odysseyId, T.addSecs(-60) } });
    EXPECT_FALSE(odyssey.deletedAt()) << "an unsent later edit wins";
    apply.applyOdysseyDeletions({ { odysseyId, T.addSecs(60) } });
    EXPECT_EQ(odyssey.deletedAt(), T.addSecs(60));
    EXPECT_FALSE(odyssey.pending());
}

TEST_F(OdysseyApplyTest, AMemberFollowsTheMembershipThatWon)
{
    struct Case
    {
        const char* name;
        QString kind;
        std::optional<qint64> localItemOrder; // none: no local item
        std::optional<qint64> rowOrder;
        QDateTime rowChange;
        std::optional<qint64> memberOrder; // the goal's afterwards
        bool memberInOdyssey;
    };
    const Case cases[] = {
        { "a new membership", "goal", std::nullopt, 4, T, 4, true },
        { "a later one without a position clears the member's", "goal", 2, std::nullopt, T.addSecs(60),
            std::nullopt, true },
        { "an older one than an unsent local change: the member keeps the local one", "goal", 2, 7,
            T.addSecs(-60), 2, true },
        { "a kind written otherwise names no member", "Goal", std::nullopt, 4, T, 9, false },
        { "a reminder is no member", "reminder", std::nullopt, 4, T, 9, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (LocalOdysseyItem* item : device.all<LocalOdysseyItem>())
            device.context().remove(item);
        if (LocalGoal* goal = device.find<LocalGoal>(goalId))
            device.context().remove(goal);
        ASSERT_TRUE(device.context().save().ok());
        // Clearing the stage is no deletion to send: a pull does not bring
        // back rows deleted here and not sent.
        device.context().discardAllRecordedChanges();
        LocalGoal& goal = member(9);
        goal.setOdysseyId(std::nullopt);
        if (c.localItemOrder) {
            auto* item = device.context().create<LocalOdysseyItem>(
                itemId, odysseyId, goalId, QStringLiteral("goal"), c.localItemOrder);
            item->setUpdatedAt(T);
            item->setPending(true);
        }
        apply.applyItems({ itemRow(c.kind, c.rowOrder, c.rowChange) });
        ASSERT_NE(device.find<LocalOdysseyItem>(itemId), nullptr)
            << "the membership is stored whatever its kind";
        EXPECT_EQ(goal.odysseyOrder(), c.memberOrder);
        EXPECT_EQ(goal.odysseyId() == odysseyId, c.memberInOdyssey);
    }
}

// Each kind an odyssey holds is found by its own word, and only under it: a
// word of another kind, or of a kind no odyssey holds, reaches no member.
TEST_F(OdysseyApplyTest, AMembershipReachesItsMemberOfEveryKindAnOdysseyHolds)
{
    ModelContext& store = device.context();
    const auto* goal = store.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Goal"), std::nullopt);
    const auto* task = store.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Task"), std::nullopt);
    const auto* event = store.create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Event"), std::nullopt, std::nullopt, std::nullopt);
    const auto* appointment = store.create<LocalAppointment>(
        QUuid::createUuid(), QStringLiteral("Appointment"), std::nullopt, std::nullopt, std::nullopt);
    const auto* habit = store.create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Habit"), std::nullopt, HabitType::positive);
    const auto* stranger
        = store.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Other"), std::nullopt);
    ASSERT_TRUE(store.save().ok());
    const auto row = [&](const char* kind, const QUuid& member, qint64 order) {
        return OdysseyItemDTO { QUuid::createUuid(), odysseyId, member, QString::fromLatin1(kind), order, T,
            T };
    };

    apply.applyItems({ row("goal", goal->localId(), 1), row("task", task->localId(), 2),
        row("event", event->localId(), 3), row("appointment", appointment->localId(), 4),
        row("habit", habit->localId(), 5), row("task", stranger->localId(), 6),
        row("odyssey", stranger->localId(), 7), row("reminder", stranger->localId(), 8) });

    const auto expectMember = [&](const auto& member, qint64 order) {
        SCOPED_TRACE(member.title().toStdString());
        EXPECT_EQ(member.odysseyId(), odysseyId);
        EXPECT_EQ(member.odysseyOrder(), order);
    };
    expectMember(*goal, 1);
    expectMember(*task, 2);
    expectMember(*event, 3);
    expectMember(*appointment, 4);
    expectMember(*habit, 5);
    EXPECT_EQ(stranger->odysseyId(), std::nullopt);
    EXPECT_EQ(stranger->odysseyOrder(), std::nullopt);
}

TEST_F(OdysseyApplyTest, AMembershipDeletedOnTheServerTakesTheMemberOutOfTheOdyssey)
{
    LocalGoal& goal = member(1);
    auto* item
        = device.context().create<LocalOdysseyItem>(itemId, odysseyId, goalId, QStringLiteral("goal"), 1);
    item->setUpdatedAt(T);
    item->setPending(false);
    apply.applyItemDeletions({ { itemId, T.addSecs(60) } });
    EXPECT_EQ(device.find<LocalOdysseyItem>(itemId), nullptr);
    EXPECT_EQ(goal.odysseyId(), std::nullopt);
    EXPECT_EQ(goal.odysseyOrder(), std::nullopt);
}

TEST_F(OdysseyApplyTest, NotesKeepTheirAuthorAndOnlyNewNotesOfOthersOnALiveOdysseyAreAnnounced)
{
    struct Case
    {
        const char* name;
        QUuid author; // the row's author: `user` or someone else
        std::optional<bool> odysseyDeleted; // none: the odyssey is not here
        bool noteHere;
        QDateTime rowChange;
        std::optional<QUuid> authorAfter;
        bool deleted;
        QString text;
        int notices;
    };
    const QUuid other = someoneElse;
    const Case cases[] = {
        { "the user's own new note", user, false, false, T, std::nullopt, false, "From the server", 0 },
        { "someone else's new note on a live odyssey", other, false, false, T, other, false,
            "From the server", 1 },
        { "someone else's new note on a deleted odyssey", other, true, false, T, other, true,
            "From the server", 0 },
        { "someone else's new note on an odyssey not here", other, std::nullopt, false, T, other, false,
            "From the server", 0 },
        { "a known note not newer takes its author and nothing else", other, false, true, T, other, false,
            "Written here", 0 },
        { "a known note that changed later is replaced, never announced", other, false, true, T.addSecs(60),
            other, false, "From the server", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (LocalOdysseyNote* note : device.all<LocalOdysseyNote>())
            device.context().remove(note);
        for (LocalOdyssey* odyssey : device.all<LocalOdyssey>())
            device.context().remove(odyssey);
        ASSERT_TRUE(device.context().save().ok());
        device.context().discardAllRecordedChanges();
        notices->notes.clear();
        if (c.odysseyDeleted) {
            LocalOdyssey& odyssey = localOdyssey(T, false);
            if (*c.odysseyDeleted)
                odyssey.setDeletedAt(T);
        }
        if (c.noteHere) {
            auto* note = device.context().create<LocalOdysseyNote>(noteId, QStringLiteral("Written here"),
                odysseyId, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
            note->setUpdatedAt(T);
            note->setPending(false);
        }
        apply.applyNotes({ noteRow(c.author, c.rowChange) });
        runQueuedNotices();
        const LocalOdysseyNote* note = device.find<LocalOdysseyNote>(noteId);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->authorUserId(), c.authorAfter);
        EXPECT_EQ(note->deletedAt().has_value(), c.deleted);
        EXPECT_EQ(note->text(), c.text);
        EXPECT_FALSE(note->pending());
        EXPECT_EQ(notices->notes.size(), c.notices);
    }
}

} // namespace
