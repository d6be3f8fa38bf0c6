#include "Sync/GoalSyncTestSupport.h"

#include "Veyrune/Account/State/InviteURLHandler.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Notifications/ToastPresenter.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

// Sharing from end to end on the local backend, with two users on two
// devices: an invitation answered through its link, the shared goal arriving
// with a sync, the partner's edits as editor and as viewer, and the removal.

namespace {

struct Toasts : ToastPresenter
{
    void show(const Toast& toast) override { titles.append(toast.title); }
    QStringList titles;
};

class SharingRoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ann = TestAccount::create();
        ben = TestAccount::create();
        annDevice.signIn(ann);
        benDevice.signIn(ben);
        QObject::connect(&notifications, &AppNotices::invitationAccepted, &listener, [this] {
            ++accepted;
            benDevice.syncNow();
        });
    }

    // Ben's direct edit of the goal's title; whether a row changed.
    bool benRetitles(const QUuid& goal, const QString& title)
    {
        const auto changed = runToEnd(benDevice.client()
                                          .from(QStringLiteral("goals"))
                                          .update(QJsonObject { { "title", title } })
                                          .eq(QStringLiteral("id"), goal)
                                          .select(QStringLiteral("id"))
                                          .rows());
        EXPECT_TRUE(changed.ok());
        return changed && !changed->isEmpty();
    }

    QJsonArray serverGoal(TestDevice& device, const QUuid& goal)
    {
        const auto rows = runToEnd(device.client()
                                       .from(QStringLiteral("goals"))
                                       .select(QStringLiteral("title,user_id"))
                                       .eq(QStringLiteral("id"), goal)
                                       .rows());
        EXPECT_TRUE(rows.ok());
        return rows ? *rows : QJsonArray();
    }

    TestAccount ann;
    TestAccount ben;
    GoalSyncDevice annDevice;
    GoalSyncDevice benDevice;
    AppNotices notifications;
    QObject listener;
    Toasts toasts;
    int accepted = 0;
};

TEST_F(SharingRoadTest, AGoalSharedThroughALinkIsReadEditedAndTakenBack)
{
    // Ann's goal reaches the server with her sync, and she invites Ben.
    const QUuid goalId = QUuid::createUuid();
    annDevice.context().insert(
        std::make_unique<LocalGoal>(goalId, QStringLiteral("Run a marathon"), std::nullopt));
    ASSERT_TRUE(annDevice.context().save().ok());
    annDevice.syncNow();
    ASSERT_EQ(serverGoal(annDevice, goalId).size(), 1);
    const auto invite = runToEnd(
        annDevice.client()
            .from(QStringLiteral("partner_invites"))
            .insert(QJsonObject { { "item_type", "goal" }, { "item_id", RecordCoding::uuidText(goalId) },
                { "inviter_user_id", RecordCoding::uuidText(ann.userId) }, { "invitee_email", ben.email },
                { "role", "editor" }, { "item_title", "Run a marathon" } })
            .select(QStringLiteral("token"))
            .rows());
    ASSERT_TRUE(invite.ok() && invite->size() == 1);
    EXPECT_EQ(benDevice.find<LocalGoal>(goalId), nullptr);

    // Ben opens the link; the acceptance's sync brings the goal in.
    QUrl link(QStringLiteral("veyrune:/goal-invite/") + invite->first()[QStringLiteral("token")].toString());
    link.setQuery(QStringLiteral("action=accept"));
    InviteURLHandler handler(benDevice.client(), benDevice.defaults(), notifications, toasts);
    runToEnd(handler.handleURL(link));
    EXPECT_EQ(toasts.titles, QStringList { "Goal Accepted" });
    ASSERT_EQ(accepted, 1);
    LocalGoal* shared = benDevice.find<LocalGoal>(goalId);
    ASSERT_NE(shared, nullptr) << "the shared goal arrived with Ben's sync";
    EXPECT_EQ(shared->title(), u"Run a marathon");
    EXPECT_TRUE(shared->isShared());

    // As editor, Ben changes it; Ann sees the change, and the goal stays hers.
    ASSERT_TRUE(benRetitles(goalId, QStringLiteral("Run a marathon in April")));
    annDevice.syncNow();
    EXPECT_EQ(annDevice.find<LocalGoal>(goalId)->title(), u"Run a marathon in April");
    EXPECT_EQ(serverGoal(annDevice, goalId).first()[QStringLiteral("user_id")].toString(),
        RecordCoding::uuidText(ann.userId).toLower());

    // Made a viewer, he can no longer write.
    ASSERT_TRUE(runToEnd(
        annDevice.service().partners().add(ItemKind::goal, goalId, ben.userId, QStringLiteral("viewer")))
                    .ok());
    EXPECT_FALSE(benRetitles(goalId, QStringLiteral("Walk a marathon")));
    EXPECT_EQ(serverGoal(annDevice, goalId).first()[QStringLiteral("title")].toString(),
        u"Run a marathon in April");
    EXPECT_EQ(serverGoal(benDevice, goalId).size(), 1) << "a viewer still reads it";

    // Ann removes him: he reads it no more.
    ASSERT_TRUE(runToEnd(annDevice.service().partners().remove(ItemKind::goal, goalId, ben.userId)).ok());
    EXPECT_TRUE(serverGoal(benDevice, goalId).isEmpty());
    EXPECT_FALSE(benRetitles(goalId, QStringLiteral("Mine now")));
}

} // namespace
