#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/StepListDriver.h"
#include "Detail/Support/TeamHandover.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Task/State/TaskDetailState.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Task/TaskSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Teams/TeamPickerSheet.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

// The task screen against the local backend: what the user does on it
// reaches the server with the next sync; a task is shared through the
// contributors card by address, with someone found by name or by handing
// it a team; a contributor edits it and leaves, an advisor cannot edit it;
// and one occurrence of a repeating task completed on two devices of the
// same user gives one next occurrence.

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

    // `partner` invited in `role` (as the form sends it) and accepted, with the shared task pulled to its
    // device.
    void share(UiEnvironment& partner, const QString& role)
    {
        ASSERT_TRUE(runToEnd(owner.sync().partners().invite(
                                 ItemKind::task, task->localId(), partner.accountEmail(), std::nullopt, role))
                        .ok());
        const auto pending = runToEnd(partner.sync().invitations().fetchPendingPartnerInvites());
        ASSERT_TRUE(pending.ok() && pending->size() == 1);
        ASSERT_TRUE(
            runToEnd(partner.sync().invitations().acceptPartnerInvite(pending->first().inviteToken)).ok());
        partner.registry().add(std::make_shared<TaskSyncDomain>());
        runToEnd(partner.sync().sync(SyncService::Force::Yes));
        const auto shared = partner.context().fetchUnique<LocalTask>(QVariant::fromValue(task->localId()));
        ASSERT_TRUE(shared.ok() && *shared) << "the shared task arrived";
    }

    // Types a new description on `ui`'s screen of the task and syncs that device.
    void describeOn(UiEnvironment& ui, const char* words)
    {
        TaskDetail shown(ui.env(), task->localId());
        shown.resize(860, 1400);
        Ui::show(shown);
        Ui::settle();
        auto* editor = Ui::find<QPlainTextEdit>(shown, "descriptionEditor");
        editor->selectAll();
        Ui::typeInto(shown, "descriptionEditor", words);
        Ui::find(shown, "prioritySlider")->setFocus();
        const auto copy = ui.context().fetchUnique<LocalTask>(QVariant::fromValue(task->localId()));
        ASSERT_TRUE(copy.ok() && *copy);
        // The words are the task's once the editor let go of them, whatever the machine's load.
        ASSERT_TRUE(Ui::waitUntil([&] { return (*copy)->desc() == QString::fromUtf8(words); }));
        ASSERT_TRUE(Ui::waitUntil([&] { return !ui.sync().isSyncing(); }));
        runToEnd(ui.sync().sync(SyncService::Force::Yes));
    }

    QString serverDescription()
    {
        return serverRows(QStringLiteral("tasks"), QStringLiteral("id")).first()[u"description"].toString();
    }

    bool listsPartner(UiEnvironment& partner)
    {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList"))
            .contains(partner.accountEmail());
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

// A step added and removed before its first upload was never on the
// server: its removal asks nothing of it and writes no error line.
TEST_F(TaskDetailRoad, AStepRemovedBeforeItsFirstUploadWritesNoError)
{
    auto* step = owner.context().create<LocalTaskStep>(
        QUuid::createUuid(), task->localId(), QStringLiteral("Pack the boxes"), 3);
    task->setSteps(task->steps() << step);
    ASSERT_TRUE(owner.context().save().ok());
    const QUuid stepId = step->localId();
    open(owner);
    const auto lines = std::make_shared<QStringList>();
    Log::setSink([lines](const QString& line) { lines->append(line); }, Log::Detail::Default);
    owner.prompter.answerConfirm(true);
    StepListDriver::click(*screen, "Pack the boxes", StepRowDelegate::Part::remove);
    Ui::settle();
    syncNow();
    Log::setSink({});
    EXPECT_TRUE(lines->filter(QStringLiteral("ERROR")).isEmpty()) << lines->join(u'\n').toStdString();
    for (const QJsonValue& row : serverRows(QStringLiteral("task_steps"), QStringLiteral("task_id")))
        EXPECT_NE(row.toObject().value("id").toString(), stepId.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(runToEnd(owner.sync().unsentChanges()).isEmpty());
}

TEST_F(TaskDetailRoad, ATaskIsSharedByAddressAcceptedAndLeft)
{
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    partner.signInNewAccount();
    open(owner);
    Ui::typeInto(*screen, "inviteField", partner.accountEmail().toUpper());
    Ui::click(*screen, "inviteButton");
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::find(*screen, "inviteSent")->isVisible(); }));

    const auto pending = runToEnd(partner.sync().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1);
    EXPECT_EQ(pending->first().goalTitle, u"Renew the lease");
    ASSERT_TRUE(
        runToEnd(partner.sync().invitations().acceptPartnerInvite(pending->first().inviteToken)).ok());

    open(owner);
    ASSERT_TRUE(Ui::waitUntil([&] { return listsPartner(partner); }))
        << "the contributor shows once accepted";
    const QList<QLabel*> labels = screen->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
        return label->isVisible() && label->text() == u"No recent activity";
    })) << "the server keeps no activity of tasks, whatever their contributors did";
    const auto links = runToEnd(owner.sync().partners().fetchPartners<ItemKind::task>(task->localId()));
    ASSERT_TRUE(links.ok());
    ASSERT_EQ(links->size(), 1);
    EXPECT_EQ(links->first().role, u"editor") << "a participant is invited as an editor";

    // The contributor leaves from its own copy of the card.
    partner.registry().add(std::make_shared<TaskSyncDomain>());
    runToEnd(partner.sync().sync(SyncService::Force::Yes));
    TaskDetail mine(partner.env(), task->localId());
    Ui::show(mine);
    const QString name = partner.accountEmail();
    const QString leave = QStringLiteral("Leave ") + name;
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return PaintedListDriver::rowNames(mine, QStringLiteral("partnerList")).contains(name); }));
    EXPECT_TRUE(PaintedListDriver::partNames(mine, QStringLiteral("partnerList"), name).contains(leave));
    PaintedListDriver::click(mine, QStringLiteral("partnerList"), name, leave);
    ASSERT_TRUE(Ui::waitUntil([&] {
        const auto left = runToEnd(owner.sync().partners().fetchPartners<ItemKind::task>(task->localId()));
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

    const auto pending = runToEnd(found.sync().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1) << "the person found by name got the invitation";
    EXPECT_EQ(pending->first().goalTitle, u"Renew the lease");
}

TEST_F(TaskDetailRoad, AContributorEditsTheSharedTaskAndAnAdvisorCannot)
{
    UiEnvironment contributor { QUrl(TestBackend::require().url) };
    UiEnvironment advisor { QUrl(TestBackend::require().url) };
    contributor.signInNewAccount();
    advisor.signInNewAccount();
    share(contributor, QStringLiteral("editor"));
    share(advisor, QStringLiteral("VIEWER"));

    describeOn(contributor, "Signed for two more years");
    EXPECT_EQ(serverDescription(), u"Signed for two more years") << "an editor's change is the task's";
    syncNow();
    EXPECT_EQ(task->desc(), "Signed for two more years") << "and reaches the owner";

    describeOn(advisor, "An advisor's words");
    EXPECT_EQ(serverDescription(), u"Signed for two more years") << "the server refuses an advisor's change";
    syncNow();
    EXPECT_EQ(task->desc(), "Signed for two more years");
}

TEST_F(TaskDetailRoad, ATeamHandedToTheTaskShowsAmongItsContributors)
{
    UiEnvironment lead { QUrl(TestBackend::require().url) };
    UiEnvironment helper { QUrl(TestBackend::require().url) };
    UiEnvironment dropout { QUrl(TestBackend::require().url) };
    const QUuid leadId = lead.signInNewAccount();
    const QUuid helperId = helper.signInNewAccount();
    dropout.signInNewAccount();
    ASSERT_TRUE(TeamHandover::makeTeam(owner, QStringLiteral("Movers"),
        { { &lead, "accepted" }, { &helper, "accepted" }, { &dropout, "declined" } }));
    open(owner);

    TeamPickerSheet& sheet = TeamHandover::openTeamSheet(*screen, QStringLiteral("Movers"));
    const QPointer<TeamPickerSheet> watched(&sheet);
    Ui::click(sheet, "team_Movers");
    Ui::settle();
    Ui::click(sheet, QStringLiteral("member_") + lead.accountEmail());
    Ui::settle();
    Ui::click(sheet, "teamPickerAssign");
    ASSERT_TRUE(Ui::waitUntil([&] { return !watched || !watched->isVisible(); })) << "the sheet closes";
    ASSERT_TRUE(Ui::waitUntil([&] { return listsPartner(lead) && listsPartner(helper); }))
        << "the contributors are read again and the team's people show";
    EXPECT_FALSE(listsPartner(dropout)) << "a member who declined is no contributor";

    QMap<QUuid, QString> roles;
    for (const QJsonValue& row : serverRows(QStringLiteral("task_partners"), QStringLiteral("task_id"))) {
        EXPECT_EQ(row[u"status"].toString(), u"active");
        roles.insert(QUuid(row[u"partner_user_id"].toString()), row[u"role"].toString());
    }
    EXPECT_EQ(roles,
        (QMap<QUuid, QString> {
            { leadId, QStringLiteral("participant") }, { helperId, QStringLiteral("viewer") } }))
        << "the marked member takes part, the others follow";
}

TEST_F(TaskDetailRoad, AnOccurrenceCompletedOnTwoDevicesGivesOneNextOccurrence)
{
    const QUuid series = QUuid::createUuid();
    task->setSeriesId(series);
    task->setOccurrenceIndex(0);
    task->setPending(true);
    // Later than the server's stamp of the first push, as an edit made a moment after it.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(5);
    task->setUpdatedAt(later);
    ASSERT_TRUE(owner.context().save().ok());
    syncNow();
    UiEnvironment laptop { QUrl(TestBackend::require().url) };
    laptop.signInAccountOf(owner);
    laptop.registry().add(std::make_shared<TaskSyncDomain>());
    runToEnd(laptop.sync().sync(SyncService::Force::Yes));
    const auto copies = laptop.context().fetch<LocalTask>();
    ASSERT_TRUE(copies.ok() && copies->size() == 1) << "the laptop has the task";
    EXPECT_EQ(copies->first()->seriesId(), series) << "with its series";
    EXPECT_EQ(copies->first()->occurrenceIndex(), 0);
    // A task's row carries no repeat rule: the user set the same on each device.
    for (LocalTask* copy : { task, copies->first() }) {
        copy->setStartDate(LocalCalendar::at(QDate(2026, 3, 3), QTime(12, 0)));
        copy->setRepeatsEnabled(true);
        copy->setRepeatsCount(1);
        copy->setRepeatsPer(QStringLiteral("week"));
    }
    ASSERT_TRUE(owner.context().save().ok());
    ASSERT_TRUE(laptop.context().save().ok());

    // Both devices complete the same occurrence before either syncs, after the edit above.
    Clock::setNow(later.addSecs(5));
    TaskDetail onLaptop(laptop.env(), task->localId());
    Ui::show(onLaptop);
    Ui::settle();
    open(owner);
    ASSERT_TRUE(Ui::waitUntil([&] { return !owner.sync().isSyncing() && !laptop.sync().isSyncing(); }));
    Ui::click(*screen, "status_done");
    Ui::click(onLaptop, "status_done");
    ASSERT_EQ(owner.context().fetchCount<LocalTask>().value(), 2);
    ASSERT_EQ(laptop.context().fetchCount<LocalTask>().value(), 2);

    syncNow();
    ASSERT_TRUE(Ui::waitUntil([&] { return !laptop.sync().isSyncing(); }));
    runToEnd(laptop.sync().sync(SyncService::Force::Yes));
    syncNow();
    const auto rows
        = runToEnd(owner.backend().from(QStringLiteral("tasks")).select(QStringLiteral("id,status")).rows());
    ASSERT_TRUE(rows.ok());
    QMap<QUuid, QString> statuses;
    for (const QJsonValue& row : *rows)
        statuses.insert(QUuid(row[u"id"].toString()), row[u"status"].toString());
    EXPECT_EQ(statuses.size(), 2) << "one next occurrence on the server";
    EXPECT_EQ(statuses.value(task->localId()), u"done");
    EXPECT_EQ(statuses.value(OccurrenceId::of(series, 1)), u"todo");
    EXPECT_EQ(owner.context().fetchCount<LocalTask>().value(), 2) << "and one on each device";
    EXPECT_EQ(laptop.context().fetchCount<LocalTask>().value(), 2);
    Clock::reset();
}

} // namespace
