#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

// An owner's task shared with a partner who may edit it and a viewer who may not.
class SharedTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.signIn(ownerAccount);
        partner.signIn(partnerAccount);
        viewer.signIn(viewerAccount);
        auto* created = owner.context().insert(
            std::make_unique<LocalTask>(taskId, QStringLiteral("Plan the trip"), QStringLiteral("Summer")));
        created->setPriority(2);
        owner.save();
        owner.syncNow();
        // The owner links its own team's members, as handing the team to the task does.
        joinTeamOf(owner, ownerAccount, partner, partnerAccount);
        joinTeamOf(owner, ownerAccount, viewer, viewerAccount);
        link(partnerAccount, QStringLiteral("participant"));
        link(viewerAccount, QStringLiteral("viewer"));
        partner.syncNow();
        viewer.syncNow();
    }
    void TearDown() override { Clock::reset(); }

    void link(const TestAccount& account, const QString& role)
    {
        owner.upsertOnServer(QStringLiteral("task_partners"),
            QJsonObject { { QStringLiteral("task_id"), uuidText(taskId) },
                { QStringLiteral("partner_user_id"), uuidText(account.userId) },
                { QStringLiteral("role"), role }, { QStringLiteral("status"), QStringLiteral("active") } },
            QStringLiteral("task_id,partner_user_id"));
    }

    // An edit on a device, stamped a little after everything before it.
    void editTitle(ItemSyncDevice& device, const QString& title)
    {
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(++m_secondsAhead));
        LocalTask* task = device.find<LocalTask>(taskId);
        task->setTitle(title);
        task->setUpdatedAt(Clock::now());
        task->setPending(true);
        device.save();
        Clock::reset();
    }

    const TestAccount ownerAccount = TestAccount::create();
    const TestAccount partnerAccount = TestAccount::create();
    const TestAccount viewerAccount = TestAccount::create();
    const QUuid taskId = QUuid::createUuid();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    ItemSyncDevice owner;
    ItemSyncDevice partner { proxy.url() };
    ItemSyncDevice viewer;

private:
    int m_secondsAhead = 0;
};

TEST_F(SharedTaskTest, APartnerSeesTheTaskWithItsRoleAndOwner)
{
    LocalTask* copy = partner.find<LocalTask>(taskId);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isShared());
    EXPECT_EQ(copy->partnerRole(), QStringLiteral("participant"));
    EXPECT_EQ(copy->taskOwnerId(), ownerAccount.userId);
    EXPECT_EQ(copy->title(), "Plan the trip");
    EXPECT_EQ(copy->priority(), 2);
    EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty());
}

TEST_F(SharedTaskTest, APartnersEditKeepsTheOwnerAndReachesTheOwner)
{
    editTitle(partner, QStringLiteral("Plan the summer trip"));
    partner.syncNow();
    const QJsonObject row = owner.serverRow(QStringLiteral("tasks"), taskId);
    EXPECT_EQ(QUuid::fromString(row.value("user_id").toString()), ownerAccount.userId)
        << "the owner stays the owner";
    EXPECT_EQ(row.value("title").toString(), "Plan the summer trip");
    EXPECT_FALSE(partner.find<LocalTask>(taskId)->pending());

    owner.syncNow();
    EXPECT_EQ(owner.find<LocalTask>(taskId)->title(), "Plan the summer trip");
    EXPECT_FALSE(owner.find<LocalTask>(taskId)->isShared());
    EXPECT_EQ(owner.find<LocalTask>(taskId)->priority(), 2) << "nothing else of the owner's task changed";
}

TEST_F(SharedTaskTest, APartnersDeletionLeavesTheOwnersRow)
{
    LocalTask* copy = partner.find<LocalTask>(taskId);
    copy->setDeletedAt(Clock::now());
    copy->setUpdatedAt(Clock::now());
    copy->setPending(true);
    partner.save();
    QList<QByteArray> writes;
    proxy.setRule([&writes](const QByteArray& line) {
        if (line.contains("/rest/v1/tasks") && !line.startsWith("GET"))
            writes.append(line);
        return LoopbackProxy::Mode::Forward;
    });
    EXPECT_TRUE(runToEnd(partner.service().tasks().softDeleteTask(*copy)).ok());
    partner.syncNow();

    EXPECT_TRUE(writes.isEmpty()) << "nothing of the deletion was sent: " << writes.join('\n').toStdString();
    EXPECT_TRUE(owner.serverRow(QStringLiteral("tasks"), taskId).value("deleted_at").isNull());
    ASSERT_NE(partner.find<LocalTask>(taskId), nullptr);
    EXPECT_TRUE(partner.find<LocalTask>(taskId)->deletedAt()) << "hidden on the partner's device";
    EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty()) << "nothing waits to be sent forever";
}

TEST_F(SharedTaskTest, TheServerRefusesAPartnersDeletionOfTheOwnersRow)
{
    auto written
        = runToEnd(partner.client()
                       .from(QStringLiteral("tasks"))
                       .update(QJsonObject { { QStringLiteral("deleted_at"), "2026-01-01T00:00:00Z" } })
                       .eq(QStringLiteral("id"), taskId)
                       .execute());
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.error().isRowLevelSecurity());
    EXPECT_TRUE(owner.serverRow(QStringLiteral("tasks"), taskId).value("deleted_at").isNull());
}

// A viewer's write is refused at every sync and kept: it stays the viewer's
// own until the owner's later edit replaces it, and a sign-out names it.
TEST_F(SharedTaskTest, AViewersWriteIsRefusedAndKeptWithTheReason)
{
    editTitle(viewer, QStringLiteral("A viewer's title"));
    for (int sync = 1; sync <= 2; ++sync) {
        SCOPED_TRACE(sync);
        LogCapture log;
        viewer.syncNow();
        EXPECT_TRUE(log.contains(QStringLiteral("tasks refused row")))
            << log.lines().join('\n').toStdString();
        EXPECT_EQ(
            owner.serverRow(QStringLiteral("tasks"), taskId).value("title").toString(), "Plan the trip");
        EXPECT_EQ(viewer.find<LocalTask>(taskId)->title(), "A viewer's title");
        EXPECT_EQ(runToEnd(viewer.service().unsentChanges()).description(),
            QStringLiteral("Task \"A viewer's title\": the server does not let you change it"));
    }
}

TEST_F(SharedTaskTest, APartnersStepsAndNotesReachTheOwner)
{
    const QUuid stepId = QUuid::createUuid();
    const QUuid noteId = QUuid::createUuid();
    LocalTask* copy = partner.find<LocalTask>(taskId);
    auto* step = partner.context().insert(
        std::make_unique<LocalTaskStep>(stepId, taskId, QStringLiteral("Book the train"), 1));
    step->setTask(copy);
    partner.context().insert(std::make_unique<LocalTaskNote>(noteId, QStringLiteral("<b>Window seats</b>"),
        taskId, std::nullopt, QStringLiteral("<i>Pat</i>"), std::nullopt, std::nullopt));
    partner.save();
    partner.syncNow();

    owner.syncNow();
    ASSERT_NE(owner.find<LocalTaskStep>(stepId), nullptr);
    LocalTaskNote* note = owner.find<LocalTaskNote>(noteId);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->authorUserId(), partnerAccount.userId);
    ASSERT_EQ(owner.notices->notesAdded.size(), 1);
    EXPECT_EQ(owner.notices->notesAdded.front().itemKind, "Task");
    EXPECT_EQ(owner.notices->notesAdded.front().authorName, QStringLiteral("<i>Pat</i>"))
        << "handed over as the server holds it; the notification service escapes it for markup";
    EXPECT_EQ(owner.notices->notesAdded.front().itemTitle, "Plan the trip");

    // The owner reads the partner's note: the mark goes up, the note stays the partner's.
    note->setLastSeenAt(Clock::now());
    owner.save();
    owner.syncNow();
    EXPECT_TRUE(runToEnd(owner.service().unsentChanges()).isEmpty());
    EXPECT_EQ(
        QUuid::fromString(owner.serverRow(QStringLiteral("task_notes"), noteId).value("user_id").toString()),
        partnerAccount.userId);
}

TEST_F(SharedTaskTest, AFailedSharedFetchRemovesNothingAndAnEndedLinkRemovesTheCopy)
{
    proxy.setRule([](const QByteArray& line) {
        return line.contains("v_task_partners_detailed") ? LoopbackProxy::Mode::Answer500
                                                         : LoopbackProxy::Mode::Forward;
    });
    partner.syncNow();
    EXPECT_NE(partner.find<LocalTask>(taskId), nullptr) << "a failed fetch is no empty list";

    proxy.setRule({});
    auto ended = runToEnd(owner.client()
                              .from(QStringLiteral("task_partners"))
                              .update(QJsonObject { { QStringLiteral("status"), QStringLiteral("removed") } })
                              .eq(QStringLiteral("task_id"), taskId)
                              .eq(QStringLiteral("partner_user_id"), partnerAccount.userId)
                              .execute());
    ASSERT_TRUE(ended.ok());
    partner.syncNow();
    EXPECT_EQ(partner.find<LocalTask>(taskId), nullptr) << "no longer shared, gone at once";
}

// The partner changes the task's rows offline, its own row untouched, while
// the owner ends the link: it adds a step or a note, or removes one of the
// owner's. The copy leaves with the change. The partner is told once for the
// task; nothing of it goes up or waits, and the owner's task keeps its own
// rows and holds none of the partner's.
TEST_F(SharedTaskTest, APartnerRemovedWhileChangingTheTaskOfflineIsToldOnce)
{
    // A kind of row of the task: its table, how a device makes one, and finds it.
    struct Row
    {
        QString table;
        std::function<void(ItemSyncDevice& device, const TestAccount& author, const QUuid& id)> make;
        std::function<PersistentModel*(ItemSyncDevice& device, const QUuid& id)> find;
    };
    const Row step { QStringLiteral("task_steps"),
        [this](ItemSyncDevice& device, const TestAccount&, const QUuid& id) {
            auto* made = device.context().insert(
                std::make_unique<LocalTaskStep>(id, taskId, QStringLiteral("Book the train"), 1));
            made->setTask(device.find<LocalTask>(taskId));
        },
        [](ItemSyncDevice& device, const QUuid& id) { return device.find<LocalTaskStep>(id); } };
    const Row note { QStringLiteral("task_notes"),
        [this](ItemSyncDevice& device, const TestAccount& author, const QUuid& id) {
            device.context().insert(std::make_unique<LocalTaskNote>(id, QStringLiteral("Window seats"),
                taskId, author.userId, std::nullopt, std::nullopt, std::nullopt));
        },
        [](ItemSyncDevice& device, const QUuid& id) { return device.find<LocalTaskNote>(id); } };
    struct Case
    {
        const char* name;
        const Row& row;
        // The change: a row the partner makes, or a row the owner made and
        // the partner removes.
        bool removesOwners;
    };
    const Case cases[] = {
        { "a step added", step, false },
        { "a note added", note, false },
        { "the owner's step removed", step, true },
        { "the owner's note removed", note, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid rowId = QUuid::createUuid();
        if (c.removesOwners) {
            c.row.make(owner, ownerAccount, rowId);
            owner.save();
            owner.syncNow();
        }
        if (!partner.find<LocalTask>(taskId))
            link(partnerAccount, QStringLiteral("participant"));
        partner.syncNow();
        ASSERT_NE(partner.find<LocalTask>(taskId), nullptr);
        if (c.removesOwners) {
            PersistentModel* pulled = c.row.find(partner, rowId);
            ASSERT_NE(pulled, nullptr) << "the owner's row reached the partner";
            partner.context().remove(pulled);
        } else {
            c.row.make(partner, partnerAccount, rowId);
        }
        partner.save();
        ASSERT_TRUE(owner.upsertOnServer(QStringLiteral("task_partners"),
            QJsonObject { { QStringLiteral("task_id"), uuidText(taskId) },
                { QStringLiteral("partner_user_id"), uuidText(partnerAccount.userId) },
                { QStringLiteral("status"), QStringLiteral("removed") } },
            QStringLiteral("task_id,partner_user_id")));

        expectToldOnceNotSent(partner.service(),
            QStringLiteral(
                "Your change to the task was not sent: you are no longer a partner of “Plan the trip”"),
            [&] {
                partner.syncNow();
                partner.syncNow();
            });
        EXPECT_EQ(partner.find<LocalTask>(taskId), nullptr);
        EXPECT_TRUE(runToEnd(partner.service().unsentChanges()).isEmpty()) << "nothing waits that cannot go";
        EXPECT_EQ(owner.serverRow(c.row.table, rowId).isEmpty(), !c.removesOwners)
            << (c.removesOwners ? "the owner's row stays" : "nothing of it reached the owner's task");
        EXPECT_EQ(owner.serverRow(QStringLiteral("tasks"), taskId).value("title").toString(),
            QStringLiteral("Plan the trip"));
    }
}

} // namespace
