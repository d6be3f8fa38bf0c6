#include "Detail/Support/StepListDriver.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Task/State/TaskDetailState.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Sync/TaskSyncDomain.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The task screen against the local backend: what the user does on it
// reaches the server with the next sync, and a task is shared through the
// contributors card by address or with someone found by name, who can then
// leave it.

namespace {

class TaskDetailRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; this device's runs alike.
        Clock::reset();
        owner.signInNewAccount();
        owner.registry().add(std::make_shared<TaskSyncDomain>());
        task = owner.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Renew the lease"),
            QStringLiteral("Before the end of the month"));
        QList<LocalTaskStep*> steps;
        qint64 order = 1;
        for (const char* title : { "Find the contract", "Call the landlord" })
            steps.append(owner.context().create<LocalTaskStep>(
                QUuid::createUuid(), task->localId(), QString::fromLatin1(title), order++));
        task->setSteps(steps);
        ASSERT_TRUE(owner.context().save().ok());
        syncNow();
        ASSERT_EQ(serverRows(QStringLiteral("tasks"), QStringLiteral("id")).size(), 1)
            << "the task is on the server";
    }

    void syncNow()
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !owner.sync().isSyncing(); }));
        runToEnd(owner.sync().sync(SyncService::Force::Yes));
    }

    QJsonArray serverRows(const QString& table, const QString& taskColumn)
    {
        auto rows = runToEnd(
            owner.backend().from(table).select(QStringLiteral("*")).eq(taskColumn, task->localId()).rows());
        EXPECT_TRUE(rows.ok()) << (rows ? "" : rows.error().description().toStdString());
        return rows ? *rows : QJsonArray();
    }

    TaskDetail& open(UiEnvironment& ui)
    {
        screen = std::make_unique<TaskDetail>(ui.env(), task->localId());
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    bool listsPartner(UiEnvironment& partner)
    {
        return screen->findChild<QWidget*>(QStringLiteral("partner_") + partner.accountEmail()) != nullptr;
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    LocalTask* task = nullptr;
    std::unique_ptr<TaskDetail> screen;
};

TEST_F(TaskDetailRoad, EditsOnTheScreenReachTheServerWithTheNextSync)
{
    open(owner);
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    editor->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", "Two-year lease at the old rent");
    Ui::find(*screen, "prioritySlider")->setFocus();
    Ui::pressKey(*screen, "prioritySlider", Qt::Key_Right);
    Ui::click(*screen, "status_in_progress");
    owner.prompter.answerConfirm(true);
    StepListDriver::click(*screen, "Call the landlord", StepRowDelegate::Part::remove);
    Ui::settle();
    Ui::click(*screen, "targetDurationSwitch");
    Ui::settle();

    syncNow();
    const QJsonObject row = serverRows(QStringLiteral("tasks"), QStringLiteral("id")).first().toObject();
    EXPECT_EQ(row.value("description").toString(), u"Two-year lease at the old rent");
    EXPECT_EQ(row.value("status").toString(), u"in_progress");
    EXPECT_EQ(row.value("priority").toInt(), 2);
    EXPECT_EQ(row.value("target_duration_unit").toString(), u"minutes");
    QStringList liveSteps;
    for (const QJsonValue& step : serverRows(QStringLiteral("task_steps"), QStringLiteral("task_id"))) {
        if (step.toObject().value("deleted_at").isNull())
            liveSteps.append(step.toObject().value("title").toString());
    }
    EXPECT_EQ(liveSteps, QStringList { "Find the contract" }) << "the deleted step is deleted there too";
}

TEST_F(TaskDetailRoad, ATaskIsSharedByAddressAcceptedAndLeft)
{
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    partner.signInNewAccount();
    open(owner);
    Ui::typeInto(*screen, "inviteField", partner.accountEmail().toUpper());
    Ui::click(*screen, "inviteButton");
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "inviteSent")->isVisible(); }));

    const auto pending = runToEnd(partner.sync().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1);
    EXPECT_EQ(pending->first().goalTitle, u"Renew the lease");
    ASSERT_TRUE(runToEnd(partner.sync().acceptPartnerInvite(pending->first().inviteToken)).ok());

    open(owner);
    ASSERT_TRUE(Ui::waitUntil([&] { return listsPartner(partner); }))
        << "the contributor shows once accepted";
    const auto links = runToEnd(owner.sync().fetchTaskPartners(task->localId()));
    ASSERT_TRUE(links.ok());
    ASSERT_EQ(links->size(), 1);
    EXPECT_EQ(links->first().role, u"editor") << "a participant is invited as an editor";

    // The contributor leaves from its own copy of the card.
    partner.registry().add(std::make_shared<TaskSyncDomain>());
    runToEnd(partner.sync().sync(SyncService::Force::Yes));
    TaskDetail mine(partner.env(), task->localId());
    Ui::show(mine);
    const QString leave = QStringLiteral("remove_") + partner.accountEmail();
    ASSERT_TRUE(Ui::waitUntil([&] { return mine.findChild<QAbstractButton*>(leave) != nullptr; }));
    EXPECT_EQ(mine.findChild<QAbstractButton*>(leave)->text(), u"Leave");
    Ui::click(mine, leave);
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto left = runToEnd(owner.sync().fetchTaskPartners(task->localId()));
        return left.ok() && left->isEmpty();
    }));
}

TEST_F(TaskDetailRoad, SomeoneFoundByNameIsInvitedByAccount)
{
    UiEnvironment found { QUrl(TestBackend::require().url) };
    const QUuid foundId = found.signInNewAccount();
    const QString name = QStringLiteral("Quill ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const auto named = runToEnd(found.backend()
                                    .from(QStringLiteral("profiles"))
                                    .update(QJsonObject { { "display_name", name } })
                                    .eq(QStringLiteral("id"), foundId)
                                    .select(QStringLiteral("id"))
                                    .rows());
    ASSERT_TRUE(named.ok() && named->size() == 1);
    open(owner);
    Ui::typeInto(*screen, "inviteField", name);
    Ui::click(*screen, "inviteSearchButton");
    QPushButton* result = nullptr;
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto buttons = screen->window()->findChildren<QPushButton*>();
        for (QPushButton* button : buttons)
            if (button->objectName().startsWith(u"found_"))
                result = button;
        return result != nullptr;
    }));
    result->click();
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find<QLineEdit>(*screen, "inviteField")->text().isEmpty(); }))
        << "the form is ready for the next";
    EXPECT_FALSE(Ui::find(*screen, "inviteError")->isVisible());

    const auto pending = runToEnd(found.sync().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1) << "the person found by name got the invitation";
    EXPECT_EQ(pending->first().goalTitle, u"Renew the lease");
}

} // namespace
