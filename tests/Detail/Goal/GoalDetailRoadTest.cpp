#include "StepListDriver.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/GoalSyncDomain.h"
#include "Veyrune/Sync/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

// The goal screen against the local backend: what the user does on it
// reaches the server, by the sync and by the screen's own calls, and a goal
// is shared through the accountability card's invitation form.

namespace {

class GoalDetailRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; this device's runs alike.
        Clock::reset();
        user = owner.signInNewAccount();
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

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    QUuid user;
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

    const auto pending = runToEnd(partner.sync().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1);
    EXPECT_EQ(pending->first().goalTitle, u"Learn Portuguese");
    ASSERT_TRUE(runToEnd(partner.sync().acceptPartnerInvite(pending->first().inviteToken)).ok());

    open(owner);
    const QString row = QStringLiteral("partner_") + partner.accountEmail();
    ASSERT_TRUE(Ui::waitUntil([&] { return screen->findChild<QWidget*>(row) != nullptr; }))
        << "the partner shows among the goal's people";
    const auto links = runToEnd(owner.sync().fetchGoalPartners(goal->localId()));
    ASSERT_TRUE(links.ok());
    ASSERT_EQ(links->size(), 1);
    EXPECT_EQ(links->first().userId, partnerId);
}

} // namespace
