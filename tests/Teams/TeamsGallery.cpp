#include "ScriptedTeams.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Teams/State/TeamPickerState.h"
#include "Veyrune/Teams/TeamPickerSheet.h"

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

} // namespace
