#include "GoalSyncTestSupport.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/CatalogCalls.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/PartnerCalls.h"

#include <gtest/gtest.h>

namespace {

class GoalSyncDirectTest : public ::testing::Test
{
protected:
    void SetUp() override { device.signIn(account); }

    TestAccount account = TestAccount::create();
    GoalSyncDevice device;
};

TEST_F(GoalSyncDirectTest, RowUpsertsAnswerTheWrittenCountUnderTheSignedInUser)
{
    ModelContext& store = device.context();
    EXPECT_EQ(runToEnd(CatalogCalls(device.client()).upsertCategories({}, account.userId)).value(), 0);

    auto* category = store.insert(std::make_unique<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), std::nullopt, std::nullopt));
    auto categories = runToEnd(CatalogCalls(device.client()).upsertCategories({ category }, account.userId));
    ASSERT_TRUE(categories.ok()) << categories.error().description().toStdString();
    EXPECT_EQ(*categories, 1);

    // A tag recorded for someone else is still written as the signed-in user's.
    auto* tag = store.insert(std::make_unique<LocalTag>(
        QUuid::createUuid(), QStringLiteral("focus"), std::nullopt, QUuid::createUuid(), Clock::now()));
    auto tags = runToEnd(CatalogCalls(device.client()).upsertTags({ tag }, account.userId));
    ASSERT_TRUE(tags.ok()) << tags.error().description().toStdString();
    EXPECT_EQ(*tags, 1);

    // Two colours of one entity type would make the server refuse the request.
    auto* older = store.insert(
        std::make_unique<LocalEntityTypeColor>(QStringLiteral("goal"), QStringLiteral("#111111")));
    older->setUpdatedAt(Clock::now().addSecs(-60));
    auto* newer = store.insert(
        std::make_unique<LocalEntityTypeColor>(QStringLiteral("goal"), QStringLiteral("#222222")));
    auto colors
        = runToEnd(CatalogCalls(device.client()).upsertEntityTypeColors({ older, newer }, account.userId));
    ASSERT_TRUE(colors.ok()) << colors.error().description().toStdString();
    EXPECT_EQ(*colors, 1);
}

TEST_F(GoalSyncDirectTest, DirectWritesThatTouchNoRowFail)
{
    LogCapture log;
    const QUuid step = QUuid::createUuid();
    EXPECT_FALSE(runToEnd(DirectWrites::softDelete(device.client(), QStringLiteral("task_steps"), step,
                              QStringLiteral("task step")))
                     .ok());
    EXPECT_TRUE(
        log.contains(QStringLiteral("[Sync][ERROR] Soft-delete task step ") + RecordCoding::uuidText(step)));
    EXPECT_FALSE(
        runToEnd(PartnerCalls(device.client()).remove(ItemKind::task, QUuid::createUuid(), account.userId))
            .ok());
}

// Kinds without partner links, invitations or activity of their own, and a habit link that is not
// there, are refused, never answered as done.
TEST_F(GoalSyncDirectTest, PartnerLinksOfKindsWithoutThemAreRefused)
{
    PartnerCalls partners(device.client());
    const QUuid item = QUuid::createUuid();
    EXPECT_FALSE(
        runToEnd(partners.add(ItemKind::reminder, item, account.userId, QStringLiteral("viewer"))).ok());
    for (const ItemKind kind : { ItemKind::habit, ItemKind::reminder })
        EXPECT_FALSE(runToEnd(partners.remove(kind, item, account.userId)).ok())
            << ItemKinds::title(kind).toStdString();
    // Invitations of their own are the goal's, task's and habit's; activity
    // to nudge in is the goal's, event's and appointment's.
    for (const ItemKind kind :
        { ItemKind::event, ItemKind::appointment, ItemKind::odyssey, ItemKind::reminder })
        EXPECT_FALSE(runToEnd(partners.invite(kind, item, QStringLiteral("someone@example.test"),
                                  std::nullopt, QStringLiteral("viewer")))
                         .ok())
            << ItemKinds::title(kind).toStdString();
    for (const ItemKind kind : { ItemKind::task, ItemKind::habit, ItemKind::odyssey, ItemKind::reminder })
        EXPECT_FALSE(runToEnd(partners.nudge(kind, item, account.userId)).ok())
            << ItemKinds::title(kind).toStdString();
    EXPECT_FALSE(runToEnd(partners.nudge(ItemKind::event, item, std::nullopt)).ok())
        << "an event's nudge names its partner";
    EXPECT_FALSE(
        runToEnd(device.service().teams().assignTeam(ItemKind::reminder, item, QUuid::createUuid(), {}))
            .ok());
}

// The calls by kind serve only the kinds they have a meaning for (invitations by id and the dated calls:
// events and appointments; notes: every kind but the reminder): any other is refused before a request, so an
// id is never sent to another kind's table or function.
TEST_F(GoalSyncDirectTest, CallsByKindRefuseTheKindsTheyDoNotServe)
{
    LogCapture log;
    InvitationCalls& invitations = device.service().invitations();
    DatedItems& dates = device.service().datedItems();
    const QUuid invite = QUuid::createUuid();
    for (const ItemKind kind :
        { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::odyssey, ItemKind::reminder }) {
        const std::string name = ItemKinds::title(kind).toStdString();
        const std::vector<BackendError> refusals {
            runToEnd(invitations.acceptPartnerInvite(kind, invite)).error(),
            runToEnd(invitations.declinePartnerInvite(kind, invite)).error(),
            runToEnd(invitations.acceptAttendeeInvitation(kind, invite)).error(),
            runToEnd(invitations.declineAttendeeInvitation(kind, invite)).error(),
            runToEnd(dates.cancel(kind, invite, QStringLiteral("Rain"))).error(),
            runToEnd(dates.softDeleteItem(kind, invite)).error()
        };
        EXPECT_EQ(runToEnd(dates.sendAttendeeInvitations(kind, invite)).invited, 0) << name;
        for (const BackendError& refused : refusals) {
            EXPECT_EQ(refused.httpStatus, 400) << name;
            EXPECT_TRUE(refused.description().contains(ItemKinds::title(kind))) << name;
        }
    }
    NoteCalls& notes = device.service().notes();
    EXPECT_EQ(runToEnd(notes.markRead(ItemKind::reminder, { invite })).error().httpStatus, 400);
    for (const ItemKind kind : { ItemKind::odyssey, ItemKind::reminder })
        EXPECT_EQ(runToEnd(notes.softDelete(kind, invite)).error().httpStatus, 400)
            << ItemKinds::title(kind).toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("[Sync][ERROR]")))
        << "nothing was sent, so nothing failed there";
}

} // namespace
