#include "Support/RunToEnd.h"
#include "Sync/SyncTestSupport.h"

#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/MainWindow/State/MainWindowQueries.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTaskStep.h"

#include <QJsonArray>

#include <gtest/gtest.h>

// Against the local backend: an item shared with the user arrives with its
// steps and notes as soon as the user accepts the invitation, though it, its
// steps and its notes were written long before the invitee's last sync, and
// in the sidebar's lists too, before the user does anything else.

namespace {

QString text(const QUuid& id)
{
    return RecordCoding::uuidText(id);
}

// One kind of shared item: its tables and how its invitation is answered.
struct SharedKind
{
    ItemKind kind;
    const char* type;
    const char* items;
    const char* steps;
    const char* notes;
    // The item column of its steps and notes, and the note's author column.
    const char* itemColumn;
    const char* authorColumn;
    // Whether the steps and the notes of this kind are in the store.
    std::function<bool(ModelContext&, const QUuid&)> hasStep;
    std::function<bool(ModelContext&, const QUuid&)> hasNote;
};

template <typename T>
bool stored(ModelContext& context, const QUuid& id)
{
    const auto found = context.fetchUnique<T>(QVariant::fromValue(id));
    return found && *found;
}

const QList<SharedKind>& sharedKinds()
{
    static const QList<SharedKind> kinds {
        { ItemKind::goal, "goal", "goals", "goal_steps", "goal_notes", "goal_id", "user_id",
            stored<LocalStep>, stored<LocalNote> },
        { ItemKind::task, "task", "tasks", "task_steps", "task_notes", "task_id", "user_id",
            stored<LocalTaskStep>, stored<LocalTaskNote> },
        { ItemKind::habit, "habit", "habits", nullptr, "habit_notes", "habit_id", "user_id", {},
            stored<LocalHabitNote> },
        { ItemKind::event, "event", "events", "event_steps", "event_notes", "event_id", "author_user_id",
            stored<LocalEventStep>, stored<LocalEventNote> },
        { ItemKind::appointment, "appointment", "appointments", "appointment_steps", "appointment_notes",
            "appointment_id", "author_user_id", stored<LocalAppointmentStep>, stored<LocalAppointmentNote> },
        { ItemKind::odyssey, "odyssey", "odysseys", nullptr, "odyssey_notes", "odyssey_id", "user_id", {},
            stored<LocalOdysseyNote> },
    };
    return kinds;
}

class AcceptedInvitationRoad : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        registerSyncDomains(invitee.registry(), nullptr);
        owner.signIn(ownerAccount);
        invitee.signIn(inviteeAccount);
    }

    const SharedKind& shared() const { return sharedKinds()[GetParam()]; }

    void write(const char* table, QJsonObject row)
    {
        const auto written = runToEnd(owner.client().from(QString::fromLatin1(table)).insert(row).execute());
        ASSERT_TRUE(written.ok()) << table << ": " << written.error().description().toStdString();
    }

    // The owner's item with a step and a note, written before the invitee's last sync.
    void shareLater()
    {
        QJsonObject item { { "id", text(itemId) }, { "user_id", text(ownerAccount.userId) },
            { "title", "Shared long ago" } };
        if (shared().kind == ItemKind::habit)
            item.insert(QStringLiteral("habit_type"), QStringLiteral("build"));
        write(shared().items, item);
        if (shared().steps)
            write(shared().steps,
                { { "id", text(stepId) }, { shared().itemColumn, text(itemId) }, { "title", "First step" } });
        write(shared().notes,
            { { "id", text(noteId) }, { shared().itemColumn, text(itemId) },
                { shared().authorColumn, text(ownerAccount.userId) }, { "text", "Read this first" } });
        runToEnd(invitee.service().sync(SyncService::Force::Yes));
        ASSERT_TRUE(invitee.service().syncWatermark().has_value());
    }

    // The owner invites the invitee's address; the invitation's id and token.
    std::pair<QUuid, QString> invite()
    {
        const auto rows
            = runToEnd(owner.client()
                           .from(QStringLiteral("partner_invites"))
                           .insert(QJsonObject { { "item_type", shared().type }, { "item_id", text(itemId) },
                               { "inviter_user_id", text(ownerAccount.userId) },
                               { "invitee_email", inviteeAccount.email }, { "role", "editor" },
                               { "item_title", "Shared long ago" } })
                           .select(QStringLiteral("id,token"))
                           .rows());
        EXPECT_TRUE(rows.ok() && rows->size() == 1);
        if (!rows.ok() || rows->isEmpty())
            return {};
        const QJsonObject row = rows->first().toObject();
        return { QUuid::fromString(row.value(u"id").toString()), row.value(u"token").toString() };
    }

    // Accepts as the program does on `device`: the pending list's answers,
    // or an odyssey's invitation link, whose acceptance the root gate follows
    // with a sync past the throttle.
    BackendResult<void> accept(TestDevice& device, const QUuid& inviteId, const QString& token)
    {
        InvitationCalls& invitations = device.service().invitations();
        switch (shared().kind) {
        case ItemKind::event:
        case ItemKind::appointment: {
            const BackendResult<QUuid> accepted
                = runToEnd(invitations.acceptPartnerInvite(shared().kind, inviteId));
            return accepted ? BackendResult<void> {} : BackendResult<void>(accepted.error());
        }
        case ItemKind::odyssey: {
            const auto answer = runToEnd(device.client().rpc(
                QStringLiteral("accept_odyssey_partner_invite"), { { QStringLiteral("p_token"), token } }));
            if (!answer)
                return answer.error();
            runToEnd(device.service().sync(SyncService::Force::Yes));
            return {};
        }
        default:
            return runToEnd(invitations.acceptPartnerInvite(token));
        }
    }

    void expectArrived(MainWindowQueries& lists)
    {
        EXPECT_TRUE(lists.stored(shared().kind, itemId)) << "the item is in the store";
        EXPECT_TRUE(lists.listed(shared().kind, itemId)) << "and in the sidebar's list";
        if (shared().hasStep) {
            EXPECT_TRUE(shared().hasStep(invitee.context(), stepId)) << "with its step";
        }
        EXPECT_TRUE(shared().hasNote(invitee.context(), noteId)) << "and its note";
    }

    const TestAccount ownerAccount = TestAccount::create();
    const TestAccount inviteeAccount = TestAccount::create();
    TestDevice owner;
    TestDevice invitee;
    const QUuid itemId = QUuid::createUuid();
    const QUuid stepId = QUuid::createUuid();
    const QUuid noteId = QUuid::createUuid();
};

TEST_P(AcceptedInvitationRoad, AnAcceptedItemArrivesWithItsStepsAndNotesAtOnce)
{
    SCOPED_TRACE(shared().type);
    shareLater();
    if (HasFatalFailure())
        return;
    MainWindowQueries lists(invitee.context());
    ASSERT_FALSE(lists.listed(shared().kind, itemId));
    const auto [inviteId, token] = invite();

    const BackendResult<void> accepted = accept(invitee, inviteId, token);
    ASSERT_TRUE(accepted.ok()) << accepted.error().description().toStdString();
    expectArrived(lists);
}

// Accepted on the user's other computer while this one is open: the next
// poll brings it.
TEST_P(AcceptedInvitationRoad, AnItemAcceptedElsewhereArrivesAtTheNextPoll)
{
    SCOPED_TRACE(shared().type);
    shareLater();
    if (HasFatalFailure())
        return;
    MainWindowQueries lists(invitee.context());
    const auto [inviteId, token] = invite();
    TestDevice otherComputer;
    otherComputer.signIn(inviteeAccount);
    const BackendResult<void> accepted = accept(otherComputer, inviteId, token);
    ASSERT_TRUE(accepted.ok()) << accepted.error().description().toStdString();
    ASSERT_FALSE(lists.stored(shared().kind, itemId));

    // A poll waits out the throttle; the test does not.
    runToEnd(invitee.service().sync(SyncService::Force::Yes));
    expectArrived(lists);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AcceptedInvitationRoad, ::testing::Range(0, 6),
    [](const ::testing::TestParamInfo<int>& info) { return std::string(sharedKinds()[info.param].type); });

} // namespace
