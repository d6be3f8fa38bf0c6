#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Participant/State/ParticipantGoalState.h"
#include "Veyrune/Detail/Participant/State/ParticipantHabitState.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Domains/Habit/HabitSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/PartnerCalls.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonArray>
#include <QJsonObject>

// The participant's screens against the local backend: the owner shares a
// goal and a habit; the participant's own values go up on the participant's
// records, reach the participant's second device and leave the owner's rows
// as they were; an editor unlinks the owner's category, a viewer is told it
// may not, and a viewer invites nobody.

namespace {

class ParticipantRoad : public UiTest
{
protected:
    void SetUp() override
    {
        Clock::reset();
        ownerId = owner.signInNewAccount();
        addDomains(owner);
        goal = owner.context().create<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Run a half marathon"), QStringLiteral("Twelve weeks"));
        goal->setPriority(3);
        goal->setTargetDate(QDateTime(QDate(2026, 12, 20), QTime(9, 0), Qt::UTC));
        auto* health = owner.context().create<LocalCategory>(
            QUuid::createUuid(), QStringLiteral("Health"), QStringLiteral("#34C759"), Clock::now());
        categoryId = health->localId();
        owner.context().create<LocalGoalCategory>(goal->localId(), categoryId, Clock::now());
        habit = owner.context().create<LocalHabit>(QUuid::createUuid(), QStringLiteral("Stretch"),
            QStringLiteral("Ten minutes"), HabitType::positive);
        habit->setPriority(2);
        ASSERT_TRUE(owner.context().save().ok());
        syncNow(owner);
    }
    void TearDown() override { Clock::reset(); }

    static void addDomains(UiEnvironment& device)
    {
        device.registry().add(std::make_shared<GoalSyncDomain>());
        device.registry().add(std::make_shared<HabitSyncDomain>());
    }

    static void syncNow(UiEnvironment& device)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
        runToEnd(device.sync().sync(SyncService::Force::Yes));
    }

    // The owner shares both items with a new account in `goalRole`; it accepts and pulls.
    QUuid join(UiEnvironment& partner, const QString& goalRole)
    {
        const QUuid id = partner.signInNewAccount();
        addDomains(partner);
        EXPECT_TRUE(runToEnd(owner.sync().partners().invite(ItemKind::goal, goal->localId(),
                                 partner.accountEmail(), std::nullopt, goalRole))
                        .ok());
        EXPECT_TRUE(runToEnd(owner.sync().partners().invite(ItemKind::habit, habit->localId(),
                                 partner.accountEmail(), std::nullopt, QStringLiteral("participant")))
                        .ok());
        const auto pending = runToEnd(partner.sync().invitations().fetchPendingPartnerInvites());
        EXPECT_TRUE(pending.ok());
        for (const PendingPartnerInvite& invite : pending ? *pending : QList<PendingPartnerInvite> {})
            EXPECT_TRUE(runToEnd(partner.sync().invitations().acceptPartnerInvite(invite.inviteToken)).ok());
        syncNow(partner);
        return id;
    }

    QJsonObject serverRow(const QString& table, const QUuid& id)
    {
        auto rows = runToEnd(
            owner.backend().from(table).select(QStringLiteral("*")).eq(QStringLiteral("id"), id).rows());
        return rows.ok() && !rows->isEmpty() ? rows->first().toObject() : QJsonObject {};
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    QUuid ownerId;
    LocalGoal* goal = nullptr;
    LocalHabit* habit = nullptr;
    QUuid categoryId;
};

TEST_F(ParticipantRoad, OwnValuesGoUpOnTheParticipantsRecordsAndFollowItToItsSecondDevice)
{
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    const QUuid partnerId = join(partner, QStringLiteral("editor"));
    const QJsonObject ownersGoal = serverRow(QStringLiteral("goals"), goal->localId());
    const QJsonObject ownersHabit = serverRow(QStringLiteral("habits"), habit->localId());
    ASSERT_FALSE(ownersGoal.isEmpty());
    partner.sync().participants().getOrCreate(goal->localId(), partnerId);
    partner.context().insert(LocalParticipantHabitSettings::unchosen(habit->localId(), partnerId));
    ASSERT_TRUE(partner.context().save().ok());
    {
        ParticipantGoalState state(partner.env(), goal->localId());
        state.priority().release(7);
        state.dates().pickTarget(QDate(2026, 11, 1));
        state.repeats().setEnabled(true);
        ParticipantHabitState habitState(partner.env(), habit->localId());
        habitState.priority().release(9);
        habitState.dates().pickStart(QDate(2026, 4, 1));
    }
    ASSERT_TRUE(partner.context().save().ok());
    syncNow(partner);

    EXPECT_EQ(serverRow(QStringLiteral("goals"), goal->localId()), ownersGoal)
        << "the owner's goal is untouched";
    EXPECT_EQ(serverRow(QStringLiteral("habits"), habit->localId()), ownersHabit);

    UiEnvironment second { QUrl(TestBackend::require().url) };
    second.signInAccountOf(partner);
    addDomains(second);
    syncNow(second);
    const auto goalSettings = second.context().fetch<LocalParticipantSettings>();
    ASSERT_TRUE(goalSettings.ok());
    ASSERT_EQ(goalSettings->size(), 1);
    EXPECT_EQ(goalSettings->first()->priority(), 7);
    // A picked day is the person's own: the moment read back from the server is in UTC, which
    // shortly after local midnight still names the day before.
    EXPECT_EQ(goalSettings->first()->targetDate()->toLocalTime().date(), QDate(2026, 11, 1));
    EXPECT_EQ(goalSettings->first()->repeatsEnabled(), true);
    const auto habitSettings = second.context().fetch<LocalParticipantHabitSettings>();
    ASSERT_TRUE(habitSettings.ok());
    ASSERT_EQ(habitSettings->size(), 1);
    EXPECT_EQ(habitSettings->first()->priority(), 9);
    EXPECT_EQ(habitSettings->first()->startDate()->toLocalTime().date(), QDate(2026, 4, 1));
    ParticipantHabitState shown(second.env(), habit->localId());
    EXPECT_EQ(shown.priority().value(), 9.0) << "the second device shows the participant's values";
}

TEST_F(ParticipantRoad, AnEditorUnlinksTheOwnersCategoryAViewerMayNotAndInvitesNobody)
{
    UiEnvironment viewer { QUrl(TestBackend::require().url) };
    const QUuid viewerId = join(viewer, QStringLiteral("viewer"));
    viewer.sync().participants().getOrCreate(goal->localId(), viewerId);
    ASSERT_TRUE(viewer.context().save().ok());
    {
        ParticipantGoalState state(viewer.env(), goal->localId());
        ASSERT_EQ(state.categories().chips().size(), 1) << "the owner's category arrived with its link";
        QStringList refusals;
        QObject::connect(&state.categories(), &LinkChipsState::failed,
            [&refusals](const QString& message) { refusals.append(message); });
        state.categories().unlink(categoryId);
        EXPECT_EQ(refusals.size(), 1);
        EXPECT_EQ(state.categories().chips().size(), 1);
    }
    EXPECT_FALSE(runToEnd(viewer.sync().partners().invite(ItemKind::goal, goal->localId(),
                              QStringLiteral("third@example.test"), std::nullopt, QStringLiteral("viewer")))
                     .ok())
        << "a viewer invites nobody";

    UiEnvironment editor { QUrl(TestBackend::require().url) };
    const QUuid editorId = join(editor, QStringLiteral("editor"));
    editor.sync().participants().getOrCreate(goal->localId(), editorId);
    ASSERT_TRUE(editor.context().save().ok());
    {
        ParticipantGoalState state(editor.env(), goal->localId());
        ASSERT_EQ(state.categories().chips().size(), 1);
        state.categories().unlink(categoryId);
        EXPECT_TRUE(state.categories().chips().isEmpty());
    }
    ASSERT_TRUE(editor.context().save().ok());
    syncNow(editor);
    const auto links = runToEnd(owner.backend()
                                    .from(QStringLiteral("goal_categories"))
                                    .select(QStringLiteral("*"))
                                    .eq(QStringLiteral("goal_id"), goal->localId())
                                    .rows());
    ASSERT_TRUE(links.ok());
    EXPECT_TRUE(links->isEmpty()) << "the editor's unlink reached the server";
}

} // namespace
