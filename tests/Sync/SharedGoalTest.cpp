#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/Goal/ParticipantCopy.h"

#include <gtest/gtest.h>

namespace {

// An owner's goal shared with an editor, who changes, removes or adds one
// of its rows offline, the goal's own row untouched, while the owner removes
// the link: the copy leaves with the change. The editor is told once for the
// goal; nothing of it goes up or waits, and the owner's goal keeps its own
// rows.
class SharedGoalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.signIn(ownerAccount);
        partner.signIn(partnerAccount);
        LocalGoal* goal = owner.context().insert(
            std::make_unique<LocalGoal>(goalId, QStringLiteral("Run a marathon"), std::nullopt));
        auto* step = owner.context().insert(
            std::make_unique<LocalStep>(stepId, goalId, QStringLiteral("Buy shoes"), 1));
        step->setGoal(goal);
        owner.save();
        owner.syncNow();
        joinTeamOf(owner, ownerAccount, partner, partnerAccount);
    }

    void link(const QString& status)
    {
        ASSERT_TRUE(owner.upsertOnServer(QStringLiteral("goal_partners"),
            QJsonObject { { QStringLiteral("goal_id"), uuidText(goalId) },
                { QStringLiteral("partner_user_id"), uuidText(partnerAccount.userId) },
                { QStringLiteral("role"), QStringLiteral("editor") }, { QStringLiteral("status"), status } },
            QStringLiteral("goal_id,partner_user_id")));
    }

    const TestAccount ownerAccount = TestAccount::create();
    const TestAccount partnerAccount = TestAccount::create();
    const QUuid goalId = QUuid::createUuid();
    const QUuid stepId = QUuid::createUuid();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    ItemSyncDevice owner;
    ItemSyncDevice partner { proxy.url() };
};

TEST_F(SharedGoalTest, AnEditorRemovedWhileChangingTheGoalOfflineIsToldOnce)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        { "a step",
            [this] {
                LocalStep* step = partner.find<LocalStep>(stepId);
                step->setTitle(QStringLiteral("Buy trail shoes"));
                step->setPending(true);
            } },
        { "a step removed", [this] { partner.context().remove(partner.find<LocalStep>(stepId)); } },
        { "a note of its own",
            [this] {
                partner.context().insert(
                    std::make_unique<LocalNote>(QUuid::createUuid(), QStringLiteral("Ask about the route"),
                        goalId, partnerAccount.userId, std::nullopt, std::nullopt, std::nullopt));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link(QStringLiteral("active"));
        partner.syncNow();
        ASSERT_NE(partner.find<LocalGoal>(goalId), nullptr);
        ASSERT_NE(partner.find<LocalStep>(stepId), nullptr);
        c.change();
        partner.save();
        link(QStringLiteral("removed"));

        expectToldOnceNotSent(partner.service(),
            QStringLiteral(
                "Your change to the goal was not sent: you are no longer a partner of “Run a marathon”"),
            [&] {
                partner.syncNow();
                partner.syncNow();
            });
        EXPECT_EQ(partner.find<LocalGoal>(goalId), nullptr);
        EXPECT_EQ(partner.find<LocalStep>(stepId), nullptr);
        EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty()) << "nothing waits that cannot go";
        EXPECT_EQ(owner.serverRow(QStringLiteral("goal_steps"), stepId).value("title").toString(),
            QStringLiteral("Buy shoes"))
            << "the owner's step is unchanged";
        auto notes = runToEnd(owner.client()
                                  .from(QStringLiteral("goal_notes"))
                                  .select(QStringLiteral("id"))
                                  .eq(QStringLiteral("goal_id"), goalId)
                                  .rows());
        ASSERT_TRUE(notes.ok());
        EXPECT_TRUE(notes->isEmpty()) << "no note reached the owner's goal";
    }
}

// The owner deletes the shared goal first; the editor, offline, writes a
// note on it, ticks a step for itself and sets its own priority after. The
// owner's deletion stands: when it reaches the server first, the editor's
// copy leaves with those changes and the editor is told what of theirs was
// not kept, also when the program was started again in between; nothing of
// theirs is stored under the deleted goal, and the server refuses it there.
// When the editor's changes reach the server first, they were kept while the
// goal lived and leave with it: nothing is told, and nothing waits.
class OwnerDeletionTest : public SharedGoalTest
{
protected:
    void SetUp() override
    {
        SharedGoalTest::SetUp();
        link(QStringLiteral("active"));
        partner.syncNow();
        ASSERT_NE(partner.find<LocalGoal>(goalId), nullptr);
        ASSERT_NE(ownPlan(), nullptr);
    }

    LocalParticipantSettings* ownPlan()
    {
        return ParticipantCopy::find(partner.context(), goalId, partnerAccount.userId);
    }

    // Offline, after the owner's deletion was made.
    void changeOnThePartner()
    {
        partner.context().insert(std::make_unique<LocalNote>(noteId, QStringLiteral("Ask about the route"),
            goalId, partnerAccount.userId, std::nullopt, std::nullopt, std::nullopt));
        partner.context().insert(std::make_unique<LocalParticipantProgress>(
            QUuid::createUuid(), goalId, partnerAccount.userId, stepId, true, std::nullopt));
        LocalParticipantSettings* plan = ownPlan();
        plan->setPriority(3);
        plan->setUpdatedAt(Clock::now());
        plan->setPending(true);
        partner.save();
    }

    void deleteOnTheOwner(bool sent)
    {
        LocalGoal* goal = owner.find<LocalGoal>(goalId);
        goal->setDeletedAt(Clock::now());
        goal->setUpdatedAt(Clock::now());
        goal->setPending(true);
        owner.save();
        if (sent)
            owner.syncNow();
    }

    void expectThePartnersCopyGoneAndNothingWaiting()
    {
        EXPECT_EQ(partner.find<LocalGoal>(goalId), nullptr);
        EXPECT_EQ(partner.find<LocalNote>(noteId), nullptr);
        EXPECT_EQ(ownPlan(), nullptr);
        EXPECT_EQ(partner.context().fetchCount<LocalParticipantProgress>().value(), 0);
        EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty()) << "nothing waits that cannot go";
        EXPECT_FALSE(owner.serverRow(QStringLiteral("goals"), goalId).value("deleted_at").isNull())
            << "the owner's deletion stands";
    }

    void toldWhatWasNotKept(bool restarted);

    const QUuid noteId = QUuid::createUuid();
};

// The owner's deletion reached the server first.
void OwnerDeletionTest::toldWhatWasNotKept(bool restarted)
{
    deleteOnTheOwner(true);
    changeOnThePartner();
    if (restarted)
        partner.reopenStore();
    expectToldOnceNotSent(partner.service(),
        QStringLiteral("Your change to the goal was not sent: its owner deleted “Run a marathon”"), [&] {
            partner.syncNow();
            partner.syncNow();
        });
    expectThePartnersCopyGoneAndNothingWaiting();
    EXPECT_TRUE(owner.serverRow(QStringLiteral("goal_notes"), noteId).isEmpty())
        << "no note is stored under the deleted goal";
    auto plans = runToEnd(partner.client()
                              .from(QStringLiteral("participant_settings"))
                              .select(QStringLiteral("priority"))
                              .eq(QStringLiteral("goal_id"), goalId)
                              .rows());
    ASSERT_TRUE(plans.ok());
    for (const QJsonValue plan : *plans)
        EXPECT_NE(plan.toObject().value("priority").toInt(), 3) << "the partner's priority was not stored";

    // Another client of the partner's, sending the note straight to the server, is refused.
    const auto written
        = runToEnd(partner.client()
                       .from(QStringLiteral("goal_notes"))
                       .upsert(QJsonArray { QJsonObject { { QStringLiteral("id"), uuidText(noteId) },
                                   { QStringLiteral("goal_id"), uuidText(goalId) },
                                   { QStringLiteral("user_id"), uuidText(partnerAccount.userId) },
                                   { QStringLiteral("text"), QStringLiteral("Ask about the route") } } },
                           QStringLiteral("id"))
                       .execute());
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.error().message.contains(u"deleted by its owner"))
        << written.error().description().toStdString();
    EXPECT_TRUE(owner.serverRow(QStringLiteral("goal_notes"), noteId).isEmpty());
}

TEST_F(OwnerDeletionTest, ThePartnerIsToldWhatOfTheirsWasNotKeptWhenTheDeletionWentUpFirst)
{
    toldWhatWasNotKept(false);
}

TEST_F(OwnerDeletionTest, ThePartnerIsToldAlsoWhenTheProgramWasStartedAgainBeforeItsSync)
{
    toldWhatWasNotKept(true);
}

TEST_F(OwnerDeletionTest, ThePartnersChangesSentFirstLeaveWithTheGoalUntold)
{
    deleteOnTheOwner(false);
    changeOnThePartner();
    partner.syncNow();
    EXPECT_EQ(owner.serverRow(QStringLiteral("goal_notes"), noteId).value("text").toString(),
        QStringLiteral("Ask about the route"))
        << "kept while the goal lived";
    owner.syncNow();
    expectToldOnceNotSent(partner.service(), QString(), [&] { partner.syncNow(); });
    expectThePartnersCopyGoneAndNothingWaiting();
}

} // namespace
