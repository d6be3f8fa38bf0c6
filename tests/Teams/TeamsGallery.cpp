#include "ScriptedTeamAdmin.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Teams/AddTeamMemberSheet.h"
#include "Veyrune/Teams/CreateTeamSheet.h"
#include "Veyrune/Teams/State/AddTeamMemberState.h"
#include "Veyrune/Teams/State/CreateTeamState.h"
#include "Veyrune/Teams/State/TeamPickerState.h"
#include "Veyrune/Teams/State/TeamsTabState.h"
#include "Veyrune/Teams/TeamDetailSheet.h"
#include "Veyrune/Teams/TeamPickerSheet.h"
#include "Veyrune/Teams/TeamsPreferencesView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The team picker on its own, over a scripted server, with a team picked and
// one of its members marked primary.
class PickerStage : public QWidget
{
public:
    explicit PickerStage(UiEnvironment& ui)
    {
        auto* server = new ScriptedTeams;
        const QUuid picked = server
                                 ->add(QStringLiteral("Weekend Climbers"),
                                     { TeamMemberStatus::accepted, TeamMemberStatus::accepted,
                                         TeamMemberStatus::pending, TeamMemberStatus::accepted })
                                 .id;
        QList<TeamMember>& people = server->members[picked];
        people[0].displayName = QStringLiteral("Ana Souza");
        people[1].displayName = QStringLiteral("Ben");
        people[3].displayName = QString();
        people[3].email = QStringLiteral("mika@example.test");
        server->add(QStringLiteral("Book club"), { TeamMemberStatus::accepted });
        server->add(QStringLiteral("Family"), { TeamMemberStatus::accepted, TeamMemberStatus::accepted });
        state = std::make_unique<TeamPickerState>(std::unique_ptr<TeamService>(server), [] {});
        auto* sheet = new TeamPickerSheet(*state, ui.theme(), ui.backend().storage(), ui.images(), this);
        sheet->setWindowFlags(Qt::Widget); // shown inside the gallery's stage, not as a window
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sheet);
        // The sheet loads again when shown; the scripted answers are at hand
        // at once, and a load leaves the pick and the marks alone.
        state->loadTeams();
        state->pickTeam(picked);
        state->toggleMember(state->listedMembers()[0]);
    }

    std::unique_ptr<TeamPickerState> state;
};

const GalleryRegistration teamPicker { { QStringLiteral("team-picker-sheet"), QSize(520, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<PickerStage>(ui); } } };

// The team picker when the user owns no team to offer.
class EmptyPickerStage : public QWidget
{
public:
    explicit EmptyPickerStage(UiEnvironment& ui)
        : state(std::make_unique<ScriptedTeams>(), [] {})
    {
        auto* sheet = new TeamPickerSheet(state, ui.theme(), ui.backend().storage(), ui.images(), this);
        sheet->setWindowFlags(Qt::Widget);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sheet);
        state.loadTeams();
    }

    TeamPickerState state;
};

const GalleryRegistration emptyTeamPicker { { QStringLiteral("team-picker-sheet-empty"), QSize(520, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<EmptyPickerStage>(ui); } } };

} // namespace

namespace {

// A sheet shown inside the gallery's stage, not as a window.
void embed(QWidget& stage, QWidget* sheet)
{
    sheet->setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(&stage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sheet);
}

std::shared_ptr<ScriptedTeamAdmin> climbingTeams()
{
    auto admin = std::make_shared<ScriptedTeamAdmin>();
    using Status = TeamMemberStatus;
    Team& climbers = admin->roster.add(QStringLiteral("Weekend Climbers"),
        { Status::accepted, Status::accepted, Status::pending, Status::declined });
    climbers.description = QStringLiteral("Saturday mornings at the bouldering hall, then coffee.");
    QList<TeamMember>& people = admin->roster.members[climbers.id];
    people[0].displayName = QStringLiteral("Ana Souza");
    people[0].role = TeamMemberRole::participant;
    people[1].displayName = QStringLiteral("Ben Okafor");
    people[2].displayName = QString();
    people[2].email = QStringLiteral("mika@example.test");
    people[3].displayName = QStringLiteral("Cy");
    admin->roster.add(QStringLiteral("Book club"), { Status::accepted });
    admin->roster.add(QStringLiteral("Family"), { Status::pending });
    return admin;
}

struct TabStage : QWidget
{
    explicit TabStage(UiEnvironment& ui)
    {
        auto* view = new TeamsPreferencesView(ui.env(), climbingTeams(), this);
        embed(*this, view);
    }
};

struct EmptyTabStage : QWidget
{
    explicit EmptyTabStage(UiEnvironment& ui)
    {
        auto* view = new TeamsPreferencesView(ui.env(), std::make_shared<ScriptedTeamAdmin>(), this);
        embed(*this, view);
        view->state().loadTeams();
    }
};

struct CreateStage : QWidget
{
    explicit CreateStage(UiEnvironment& ui)
        : state(std::make_shared<ScriptedTeamAdmin>(), [] {})
    {
        state.setName(QStringLiteral("Running crew"));
        state.next();
        state.addResult(ScriptedTeamAdmin::person("Ana Souza", "ana@example.test"));
        state.addResult(ScriptedTeamAdmin::person("Ben Okafor", nullptr));
        state.setRole(0, TeamMemberRole::participant);
        state.setSearchQuery(QStringLiteral("zoe"));
        embed(*this, new CreateTeamSheet(state, { ui.theme(), ui.backend().storage(), ui.images() }));
    }
    CreateTeamState state;
};

// A member search the server has not answered yet.
struct SearchingStage : QWidget
{
    explicit SearchingStage(UiEnvironment& ui)
        : admin(std::make_shared<ScriptedTeamAdmin>())
        , state(admin, [] {})
    {
        *admin->holdSearch = true;
        state.setName(QStringLiteral("Running crew"));
        state.next();
        state.addResult(ScriptedTeamAdmin::person("Ana Souza", "ana@example.test"));
        state.setSearchQuery(QStringLiteral("ben"));
        embed(*this, new CreateTeamSheet(state, { ui.theme(), ui.backend().storage(), ui.images() }));
    }
    // The held search ends with the picture.
    ~SearchingStage() override { *admin->holdSearch = false; }
    std::shared_ptr<ScriptedTeamAdmin> admin;
    CreateTeamState state;
};

struct DetailStage : QWidget
{
    explicit DetailStage(UiEnvironment& ui)
    {
        auto admin = climbingTeams();
        TeamWithMembers team { admin->roster.teams.first(),
            admin->roster.members[admin->roster.teams.first().id] };
        embed(*this,
            new TeamDetailSheet(
                admin, team, [] {}, { ui.theme(), ui.backend().storage(), ui.images() }, ui.prompter));
    }
};

struct AddMemberStage : QWidget
{
    explicit AddMemberStage(UiEnvironment&)
        : state(std::make_shared<ScriptedTeamAdmin>(), QUuid::createUuid(), [] {})
    {
        embed(*this, new AddTeamMemberSheet(state));
        auto* email = findChild<QLineEdit*>(QStringLiteral("memberEmail"));
        email->setText(QStringLiteral("nobody@example.test"));
        state.setEmail(email->text());
        state.setRole(TeamMemberRole::participant);
        if (auto* role = findChild<QComboBox*>(QStringLiteral("memberRole")))
            role->setCurrentIndex(1);
    }
    AddTeamMemberState state;
};

template <typename Stage>
GalleryEntry entry(const char* name, QSize size)
{
    return { QString::fromLatin1(name), size,
        [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<Stage>(ui); } };
}

const GalleryRegistration teamsTab { entry<TabStage>("teams-tab", QSize(720, 560)) };
const GalleryRegistration emptyTeamsTab { entry<EmptyTabStage>("teams-tab-empty", QSize(720, 560)) };
const GalleryRegistration createTeam { entry<CreateStage>("create-team-sheet", QSize(520, 720)) };
const GalleryRegistration createTeamSearching { entry<SearchingStage>(
    "create-team-sheet-searching", QSize(520, 720)) };
const GalleryRegistration teamDetail { entry<DetailStage>("team-detail-sheet", QSize(520, 560)) };
const GalleryRegistration addMember { entry<AddMemberStage>("add-team-member-sheet", QSize(420, 270)) };

} // namespace
