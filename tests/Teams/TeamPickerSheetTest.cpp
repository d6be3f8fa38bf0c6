#include "ScriptedTeams.h"

#include "Support/UiTest.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Teams/State/TeamPickerState.h"
#include "Veyrune/Teams/TeamPickerSheet.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"

#include <QLabel>
#include <QPushButton>

// The team picker sheet driven like a user over a scripted server: what it
// shows while loading, when there is nothing to offer and when a load
// failed; picking, marking and assigning by clicks.

namespace {

class TeamPickerSheetTest : public UiTest
{
protected:
    TeamPickerSheet& open()
    {
        Ui::show(*sheet);
        Ui::settle();
        return *sheet;
    }

    bool shows(const char* name) { return Ui::findWidget(*sheet, QString::fromLatin1(name))->isVisible(); }
    bool has(const QString& name) { return sheet->findChild<QWidget*>(name) != nullptr; }

    ScriptedTeams* server = new ScriptedTeams;
    int assignedCalls = 0;
    TeamPickerState state { std::unique_ptr<TeamService>(server), [this] { ++assignedCalls; } };
    std::unique_ptr<TeamPickerSheet> sheet
        = std::make_unique<TeamPickerSheet>(state, ui.theme(), ui.backend().storage(), ui.images());
};

TEST_F(TeamPickerSheetTest, AFailedFirstLoadShowsTheEmptyStateWithoutTheError)
{
    server->failTeams = true;
    open();
    EXPECT_TRUE(shows("teamPickerEmpty"));
    EXPECT_EQ(Ui::find<QLabel>(*sheet, "teamPickerSymbol")->pixmap().deviceIndependentSize(), QSizeF(48, 48));
    EXPECT_FALSE(has(QStringLiteral("teamPickerError")));
    EXPECT_FALSE(Ui::find<QPushButton>(*sheet, "teamPickerAssign")->isEnabled());
    EXPECT_EQ(sheet->windowTitle(), u"Assign Team");
    EXPECT_GE(sheet->width(), 500);
    EXPECT_GE(sheet->height(), 600);
}

TEST_F(TeamPickerSheetTest, PickMarkAndAssignByClicks)
{
    server->add(QStringLiteral("Climbers"),
        { TeamMemberStatus::accepted, TeamMemberStatus::pending, TeamMemberStatus::accepted });
    server->add(QStringLiteral("Waiting"), { TeamMemberStatus::pending });
    open();
    EXPECT_TRUE(shows("teamPickerList"));
    EXPECT_TRUE(has(QStringLiteral("team_Climbers")));
    EXPECT_FALSE(has(QStringLiteral("team_Waiting"))) << "nobody accepted yet";
    EXPECT_FALSE(has(QStringLiteral("member_accepted 1"))) << "members show once a team is picked";

    Ui::click(*sheet, "team_Climbers");
    Ui::settle();
    EXPECT_TRUE(Ui::find<QPushButton>(*sheet, "teamPickerAssign")->isEnabled());
    EXPECT_TRUE(has(QStringLiteral("member_accepted 1")));
    EXPECT_TRUE(has(QStringLiteral("member_accepted 3")));
    EXPECT_FALSE(has(QStringLiteral("member_pending 2")));
    Ui::click(*sheet, "member_accepted 3");
    Ui::settle();
    QStringList roles;
    for (const QLabel* label : Ui::findWidget(*sheet, "member_accepted 3")->findChildren<QLabel*>())
        roles.append(label->text());
    EXPECT_TRUE(roles.contains(QStringLiteral("Participant"))) << roles.join(u',').toStdString();

    Ui::click(*sheet, "teamPickerAssign");
    Ui::settle();
    ASSERT_EQ(server->assignments.size(), 1);
    EXPECT_EQ(server->assignments[0].second,
        QList<QUuid> { *server->members.value(server->teams[0].id)[2].userId });
    EXPECT_EQ(assignedCalls, 1);
    EXPECT_FALSE(sheet->isVisible()) << "a successful assignment closes the sheet";
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

TEST_F(TeamPickerSheetTest, AnOpenSheetFollowsASwitchOfTheme)
{
    server->add(QStringLiteral("Climbers"), { TeamMemberStatus::accepted });
    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    open();
    Ui::click(*sheet, "team_Climbers");
    Ui::settle();
    ui.theme().setTheme(VeyruneTheme::Forest, ThemeManager::Write::PublishOnly);
    Ui::settle();
    const QPixmap expected = Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), QSize(20, 20),
        SectionLook::tint(ui.theme(), *sheet), sheet->devicePixelRatioF());
    const auto* mark = Ui::find<QLabel>(*Ui::findWidget(*sheet, "team_Climbers"), "checked");
    EXPECT_TRUE(mark->pixmap().toImage() == expected.toImage())
        << "the picked team's mark in the new theme's colour";
}

TEST_F(TeamPickerSheetTest, AFailedAssignmentShowsItsTextAndKeepsTheSheetOpen)
{
    server->add(QStringLiteral("Climbers"), { TeamMemberStatus::accepted });
    server->failAssign = true;
    open();
    Ui::click(*sheet, "team_Climbers");
    Ui::settle();
    Ui::click(*sheet, "teamPickerAssign");
    Ui::settle();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*sheet, "teamPickerError")->text(), u"Failed to assign team: server down");
    EXPECT_EQ(assignedCalls, 0);

    Ui::click(*sheet, "team_Climbers");
    Ui::settle();
    EXPECT_FALSE(Ui::find<QPushButton>(*sheet, "teamPickerAssign")->isEnabled())
        << "tapping the picked team again drops it";
    EXPECT_FALSE(has(QStringLiteral("member_accepted 1")));
}

TEST_F(TeamPickerSheetTest, CancelOnlyCloses)
{
    server->add(QStringLiteral("Climbers"), { TeamMemberStatus::accepted });
    open();
    Ui::click(*sheet, "team_Climbers");
    Ui::click(*sheet, "teamPickerCancel");
    Ui::settle();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_TRUE(server->assignments.isEmpty());
    EXPECT_EQ(assignedCalls, 0);
}

} // namespace
