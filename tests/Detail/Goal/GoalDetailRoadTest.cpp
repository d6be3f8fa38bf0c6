#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/StepListDriver.h"
#include "Detail/Support/TeamHandover.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/State/PartnerPanel.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Teams/TeamPickerSheet.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

// The goal screen against the local backend: what the user does on it
// reaches the server, by the sync and by the screen's own calls, and a goal
// is shared through the accountability card's invitation form or handed to
// one of the owner's teams.

namespace {

class GoalDetailRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; this device's runs alike.
        Clock::reset();
        owner.signInNewAccount();
        owner.registry().add(std::make_shared<GoalSyncDomain>());
        goal = owner.context().create<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Learn Portuguese"), QStringLiteral("Two lessons a week"));
        QList<LocalStep*> steps;
        qint64 order = 1;
        for (const char* title : { "Book a tutor", "Buy a grammar" })
            steps.append(owner.context().create<LocalStep>(
                QUuid::createUuid(), goal->localId(), QString::fromLatin1(title), order++));
        goal->setSteps(steps);
        ASSERT_TRUE(owner.context().save().ok());
        syncNow();
        ASSERT_EQ(serverRows(QStringLiteral("goals"), QStringLiteral("id")).size(), 1)
            << "the goal is on the server";
    }

    // A sync of its own once the ones the screen asked for have ended.
    void syncNow()
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !owner.sync().isSyncing(); }));
        runToEnd(owner.sync().sync(SyncService::Force::Yes));
    }

    QJsonArray serverRows(const QString& table, const QString& goalColumn)
    {
        auto rows = runToEnd(
            owner.backend().from(table).select(QStringLiteral("*")).eq(goalColumn, goal->localId()).rows());
        EXPECT_TRUE(rows.ok()) << (rows ? "" : rows.error().description().toStdString());
        return rows ? *rows : QJsonArray();
    }

    QJsonObject serverGoal()
    {
        return serverRows(QStringLiteral("goals"), QStringLiteral("id")).first().toObject();
    }

    GoalDetail& open(UiEnvironment& ui)
    {
        screen = std::make_unique<GoalDetail>(ui.env(), goal->localId());
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    void makeTeam(const QString& name, const QList<std::pair<UiEnvironment*, const char*>>& members)
    {
        ASSERT_TRUE(TeamHandover::makeTeam(owner, name, members));
    }

    TeamPickerSheet& openTeamSheet(const QString& team) { return TeamHandover::openTeamSheet(*screen, team); }

    bool listsPartner(UiEnvironment& partner)
    {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList"))
            .contains(partner.accountEmail());
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    LocalGoal* goal = nullptr;
    std::unique_ptr<GoalDetail> screen;
};

TEST_F(GoalDetailRoad, EditsOnTheScreenReachTheServer)
{
    open(owner);
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    editor->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", "Three lessons a week");
    Ui::find(*screen, "prioritySlider")->setFocus();
    Ui::click(*screen, "status_in_progress");
    owner.prompter.answerConfirm(true);
    StepListDriver::click(*screen, "Buy a grammar", StepRowDelegate::Part::remove);
    Ui::settle();
    // Last, so that the target's own write to the server is the newest
    // change there while the others still wait for the push.
    Ui::click(*screen, "targetDurationSwitch");

    // The target's columns go at once, before any sync.
    ASSERT_TRUE(
        Ui::waitUntil([&] { return serverGoal().value("target_duration_unit").toString() == u"minutes"; }));
    EXPECT_EQ(serverGoal().value("target_duration_value").toInt(), 15);
    EXPECT_EQ(serverGoal().value("target_duration_per").toString(), u"day");

    syncNow();
    const QJsonObject row = serverGoal();
    EXPECT_EQ(row.value("description").toString(), u"Three lessons a week");
    EXPECT_EQ(row.value("status").toString(), u"in_progress");
    QStringList liveSteps;
    for (const QJsonValue& step : serverRows(QStringLiteral("goal_steps"), QStringLiteral("goal_id"))) {
        if (step.toObject().value("deleted_at").isNull())
            liveSteps.append(step.toObject().value("title").toString());
    }
    EXPECT_EQ(liveSteps, QStringList { "Book a tutor" }) << "the deleted step is deleted there too";
}

TEST_F(GoalDetailRoad, AGoalIsSharedThroughTheInvitationForm)
{
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    const QUuid partnerId = partner.signInNewAccount();
    open(owner);
    Ui::typeInto(*screen, "inviteField", partner.accountEmail());
    Ui::click(*screen, "inviteButton");
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "inviteSent")->isVisible(); }));
    EXPECT_EQ(Ui::find<QLineEdit>(*screen, "inviteField")->text(), QString())
        << "the form is ready for the next";

    const auto pending = runToEnd(partner.sync().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1);
    EXPECT_EQ(pending->first().goalTitle, u"Learn Portuguese");
    ASSERT_TRUE(
        runToEnd(partner.sync().invitations().acceptPartnerInvite(pending->first().inviteToken)).ok());

    open(owner);
    ASSERT_TRUE(Ui::waitUntil([&] { return listsPartner(partner); }))
        << "the partner shows among the goal's people";
    const auto links = runToEnd(owner.sync().partners().fetchPartners<ItemKind::goal>(goal->localId()));
    ASSERT_TRUE(links.ok());
    ASSERT_EQ(links->size(), 1);
    EXPECT_EQ(links->first().userId, partnerId);
}

TEST_F(GoalDetailRoad, ATeamHandedToTheGoalShowsAmongItsPartners)
{
    UiEnvironment climber { QUrl(TestBackend::require().url) };
    UiEnvironment invitee { QUrl(TestBackend::require().url) };
    UiEnvironment dropout { QUrl(TestBackend::require().url) };
    const QUuid climberId = climber.signInNewAccount();
    invitee.signInNewAccount();
    dropout.signInNewAccount();
    makeTeam(QStringLiteral("Climbers"),
        { { &climber, "accepted" }, { &invitee, "pending" }, { &dropout, "declined" } });
    open(owner);
    EXPECT_EQ(Ui::find(*screen, "assignTeam")->toolTip(), u"Assign Team");

    TeamPickerSheet& sheet = openTeamSheet(QStringLiteral("Climbers"));
    const QPointer<TeamPickerSheet> watched(&sheet);
    Ui::click(sheet, "team_Climbers");
    Ui::settle();
    EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("member_") + invitee.accountEmail()), nullptr)
        << "only members who accepted can be marked";
    Ui::click(sheet, QStringLiteral("member_") + climber.accountEmail());
    Ui::settle();
    PartnerPanel& partners = screen->state().partners();
    bool activityRead = false;
    const auto watch = QObject::connect(&partners, &PartnerPanel::changed, [&] {
        if (partners.isLoadingActivity())
            activityRead = true;
    });
    Ui::click(sheet, "teamPickerAssign");
    ASSERT_TRUE(Ui::waitUntil([&] { return !watched || !watched->isVisible(); })) << "the sheet closes";
    ASSERT_TRUE(Ui::waitUntil([&] { return listsPartner(climber); }))
        << "the partners are read again and the team's people show";
    EXPECT_TRUE(Ui::waitUntil([&] { return activityRead && !partners.isLoadingActivity(); }))
        << "and then the activity";
    QObject::disconnect(watch);
    EXPECT_FALSE(listsPartner(invitee)) << "a member who has not accepted is no partner";
    EXPECT_FALSE(listsPartner(dropout));

    QMap<QUuid, QString> roles;
    for (const QJsonValue& row : serverRows(QStringLiteral("goal_partners"), QStringLiteral("goal_id"))) {
        EXPECT_EQ(row[u"status"].toString(), u"active");
        roles.insert(QUuid(row[u"partner_user_id"].toString()), row[u"role"].toString());
    }
    EXPECT_EQ(roles, (QMap<QUuid, QString> { { climberId, QStringLiteral("editor") } }));
}

TEST_F(GoalDetailRoad, ACancelledTeamSheetReloadsNothing)
{
    UiEnvironment climber { QUrl(TestBackend::require().url) };
    const QUuid climberId = climber.signInNewAccount();
    makeTeam(QStringLiteral("Climbers"), { { &climber, "accepted" } });
    open(owner);
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->state().partners().isLoadingPartners(); }));
    TeamPickerSheet& sheet = openTeamSheet(QStringLiteral("Climbers"));
    // A partner who arrives meanwhile shows only once the partners are read again.
    ASSERT_TRUE(runToEnd(
        owner.sync().partners().add(ItemKind::goal, goal->localId(), climberId, QStringLiteral("viewer")))
                    .ok());
    Ui::click(sheet, "team_Climbers");
    Ui::click(sheet, "teamPickerCancel");
    Ui::settle();
    EXPECT_EQ(screen->findChild<TeamPickerSheet*>(), nullptr);
    // A reload would have started at the click; let any run to its end.
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->state().partners().isLoadingPartners(); }));
    Ui::settle();
    EXPECT_FALSE(listsPartner(climber));
}

TEST_F(GoalDetailRoad, OnlyTheOwnerMayHandATeamToTheGoal)
{
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    partner.signInNewAccount();
    partner.registry().add(std::make_shared<GoalSyncDomain>());
    makeTeam(QStringLiteral("Crew"), { { &partner, "accepted" } });
    ASSERT_TRUE(runToEnd(owner.sync().partners().add(ItemKind::goal, goal->localId(),
                             *partner.backend().auth().currentUserId(), QStringLiteral("editor")))
                    .ok());
    runToEnd(partner.sync().sync(SyncService::Force::Yes));
    const auto shared = partner.context().fetchUnique<LocalGoal>(QVariant::fromValue(goal->localId()));
    ASSERT_TRUE(shared.ok() && *shared) << "the shared goal arrived";

    open(owner);
    EXPECT_TRUE(Ui::find(*screen, "assignTeam")->isVisible());
    screen = std::make_unique<GoalDetail>(partner.env(), goal->localId());
    Ui::show(*screen);
    Ui::settle();
    EXPECT_FALSE(Ui::find(*screen, "assignTeam")->isVisible());
}

} // namespace
