#include "Support/CaseName.h"
#include "Support/RunToEnd.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Dated/State/DatedAccess.h"
#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QSignalSpy>

// What event and appointment screens share, over an event: who may do what,
// the Cancel sheet's rules and the toolbar's request to cancel. Nothing here
// reaches a server (the cancellation's call fails: nobody is signed in there).
namespace {

struct AccessCase
{
    std::string name;
    bool signedIn;
    bool shared;
    std::optional<QString> role;
    bool contributorsOnly;
    // canEdit, canSeeContributors, canViewChecklist, canEditChecklist, canManageChecklistAccess
    std::array<bool, 5> rules;
};

class Access : public testing::TestWithParam<AccessCase>
{ };

TEST_P(Access, RulesOfOneUser)
{
    const AccessCase& c = GetParam();
    const DatedAccess access { c.signedIn, c.shared, ItemRoles::fromRawValue(c.role), c.contributorsOnly };
    EXPECT_EQ((std::array<bool, 5> { access.canEdit(), access.canSeeContributors(), access.canViewChecklist(),
                  access.canEditChecklist(), access.canManageChecklistAccess() }),
        c.rules);
    EXPECT_EQ(access.isOwner(), !c.shared);
}

const QString viewer = QStringLiteral("viewer");
const QString editor = QStringLiteral("editor");
const QString contributor = QStringLiteral("contributor");

INSTANTIATE_TEST_SUITE_P(Table, Access,
    testing::Values(
        AccessCase { "owner", true, false, std::nullopt, false, { true, true, true, true, true } },
        AccessCase {
            "owner_signed_out", false, false, std::nullopt, false, { true, true, false, false, false } },
        AccessCase { "editor", true, true, editor, true, { true, true, true, true, false } },
        AccessCase { "contributor", true, true, contributor, true, { true, true, true, true, false } },
        // A viewer reads only, as the server holds it.
        AccessCase { "viewer", true, true, viewer, false, { false, true, true, false, false } },
        AccessCase {
            "viewer_contributors_only", true, true, viewer, true, { false, true, true, false, false } },
        AccessCase { "capitalised_role", true, true, QStringLiteral("Viewer"), false,
            { false, false, true, false, false } },
        AccessCase { "capitalised_role_contributors_only", true, true, QStringLiteral("Editor"), true,
            { false, false, false, false, false } },
        AccessCase { "no_role", true, true, std::nullopt, false, { false, false, true, false, false } },
        AccessCase { "shared_signed_out", false, true, editor, false, { true, true, false, false, false } }),
    CaseName());

TEST(AppointmentAccess, EveryKnownRoleSeesTheContributors)
{
    const auto sees = [](bool shared, const std::optional<QString>& role) {
        return DatedAccess { true, shared, ItemRoles::fromRawValue(role), false, ItemKind::appointment }
            .canSeeContributors();
    };
    for (const QString& role : { viewer, editor, contributor })
        EXPECT_TRUE(sees(true, role)) << role.toStdString();
    for (const std::optional<QString>& role :
        { std::optional(QStringLiteral("Editor")), std::optional<QString>() })
        EXPECT_FALSE(sees(true, role)) << role.value_or(QStringLiteral("none")).toStdString();
    EXPECT_TRUE(sees(false, std::nullopt)) << "the owner";
}

class DatedState : public UiTest
{
protected:
    DatedState()
    {
        ui.signInOffline(me);
        event = ui.context().create<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("Offsite"), std::nullopt, std::nullopt, std::nullopt);
        event->setEventOwnerId(me);
        event->setPending(false);
        EXPECT_TRUE(ui.context().save().ok());
    }

    EventDetailState& open()
    {
        state = std::make_unique<EventDetailState>(ui.env(), event->localId());
        Ui::settle();
        return *state;
    }

    void shareAs(const std::optional<QString>& role)
    {
        event->setIsShared(true);
        event->setPartnerRole(role);
        event->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
    }

    const QUuid me = QUuid::createUuid();
    LocalEvent* event = nullptr;
    std::unique_ptr<EventDetailState> state;
};

TEST_F(DatedState, OpeningWritesNothing)
{
    const QDateTime changed = event->updatedAt();
    open();
    EXPECT_FALSE(event->pending());
    EXPECT_EQ(event->updatedAt(), changed);
    EXPECT_EQ(state->navigationTitle(), "Offsite");
    EXPECT_TRUE(state->access().isOwner());
}

TEST_F(DatedState, OnlyTheOwnerRestrictsTheChecklist)
{
    open().setChecklistContributorsOnly(true);
    EXPECT_TRUE(event->checklistContributorsOnly());
    EXPECT_TRUE(event->pending());
    EXPECT_EQ(event->updatedAt(), UiTest::now());

    shareAs(editor);
    state->setChecklistContributorsOnly(false);
    EXPECT_TRUE(event->checklistContributorsOnly()) << "an editor may not lift the owner's restriction";
    EXPECT_FALSE(event->pending());
}

TEST_F(DatedState, AViewerChangesNoStep)
{
    shareAs(viewer);
    StepListState& steps = open().steps();
    EXPECT_FALSE(steps.canEdit());
    steps.setNewTitle(QStringLiteral("Book the room"));
    EXPECT_FALSE(steps.canAdd());
    steps.addStep();
    EXPECT_TRUE(event->steps().isEmpty());
    EXPECT_FALSE(event->pending());

    shareAs(editor);
    EXPECT_TRUE(steps.canEdit());
    steps.addStep();
    EXPECT_EQ(event->steps().size(), 1);
}

TEST_F(DatedState, TheToolbarsRequestOpensTheSheetOfItsOwnEventOnly)
{
    open();
    QSignalSpy asked(state.get(), &DatedDetailState::cancelRequested);
    AppNotices& notices = ui.env().notices;
    Q_EMIT notices.cancelRequested({ ItemKind::event, QUuid::createUuid() });
    Q_EMIT notices.cancelRequested({ ItemKind::appointment, event->localId() });
    Q_EMIT notices.cancelRequested({ ItemKind::event, event->localId() });
    Ui::settle();
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(DatedState, CancelWaitsForAReasonThatIsNotBlank)
{
    DatedCancellation& cancel = open().cancellation();
    for (const char* blank : { "", "   ", " \n\t " }) {
        cancel.setReason(QString::fromLatin1(blank));
        EXPECT_FALSE(cancel.canCancel()) << '"' << blank << '"';
        EXPECT_TRUE(cancel.canClose());
    }
    cancel.setReason(QStringLiteral("  Venue flooded\nsorry  "));
    EXPECT_TRUE(cancel.canCancel());
    cancel.close();
    EXPECT_EQ(cancel.reason(), "");
}

TEST_F(DatedState, AFailedCancellationKeepsTheReasonAndTheEventAndSaysSo)
{
    DatedCancellation& cancel = open().cancellation();
    QSignalSpy cancelled(&cancel, &DatedCancellation::cancelled);
    cancel.setReason(QStringLiteral("Venue flooded"));
    runToEnd(cancel.submit());
    EXPECT_EQ(cancelled.count(), 0);
    EXPECT_FALSE(cancel.isCancelling());
    EXPECT_EQ(cancel.reason(), "Venue flooded");
    EXPECT_EQ(cancel.error(), "The event could not be cancelled. Try again.");
    EXPECT_TRUE(cancel.canCancel()) << "the same reason can be sent again";
    EXPECT_FALSE(event->deletedAt());
    EXPECT_FALSE(event->lifecycleStatus());
}

} // namespace
