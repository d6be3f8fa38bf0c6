#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalStep.h"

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

} // namespace
