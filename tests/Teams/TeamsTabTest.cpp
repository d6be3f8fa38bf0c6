#include "ScriptedTeamAdmin.h"

#include "Detail/Support/PaintedListDriver.h"
#include "Support/UiTest.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Teams/AddTeamMemberSheet.h"
#include "Veyrune/Teams/CreateTeamSheet.h"
#include "Veyrune/Teams/State/TeamDetailState.h"
#include "Veyrune/Teams/State/TeamsTabState.h"
#include "Veyrune/Teams/TeamDetailSheet.h"
#include "Veyrune/Teams/TeamMemberListView.h"
#include "Veyrune/Teams/TeamsPreferencesView.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/State/ProfilePics.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

// The Teams tab and its sheets driven like a user over a scripted server:
// making a team in two steps, opening it, adding, removing, deleting.

namespace {

class TeamsTabTest : public UiTest
{
protected:
    TeamsPreferencesView& open()
    {
        Ui::show(*view);
        Ui::settle();
        return *view;
    }

    template <typename Sheet>
    Sheet* sheet(const QWidget& root)
    {
        for (Sheet* found : root.findChildren<Sheet*>()) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }

    // Opens the tab with one team and Ana to be found, and a new team "Crew" at its members step.
    QPointer<CreateTeamSheet> membersStepOfANewTeam()
    {
        admin->roster.add(QStringLiteral("Book club"), { TeamMemberStatus::accepted });
        admin->people = { ScriptedTeamAdmin::person("Ana Souza", "ana@example.test") };
        open();
        Ui::click(*view, QStringLiteral("newTeam"));
        QPointer<CreateTeamSheet> create = sheet<CreateTeamSheet>(*view);
        if (create) {
            Ui::typeInto(*create, QStringLiteral("teamName"), QStringLiteral("Crew"));
            Ui::click(*create, QStringLiteral("createTeamTrailing"));
        }
        return create;
    }

    QString text(const QWidget& root, const char* name)
    {
        return Ui::find<QLabel>(root, QString::fromLatin1(name))->text();
    }

    std::shared_ptr<ScriptedTeamAdmin> admin = std::make_shared<ScriptedTeamAdmin>();
    std::unique_ptr<TeamsPreferencesView> view = std::make_unique<TeamsPreferencesView>(ui.env(), admin);
};

TEST_F(TeamsTabTest, ATeamIsMadeInTwoStepsAndTheTabListsItNewestFirst)
{
    admin->roster.add(
        QStringLiteral("Book club"), { TeamMemberStatus::accepted, TeamMemberStatus::accepted });
    admin->people = { ScriptedTeamAdmin::person("Ana Souza", "ana@example.test") };
    open();
    EXPECT_TRUE(Ui::findWidget(*view, QStringLiteral("team_Book club"))->isVisible());

    Ui::click(*view, QStringLiteral("newTeam"));
    QPointer<CreateTeamSheet> create = sheet<CreateTeamSheet>(*view);
    ASSERT_NE(create, nullptr);
    auto* next = Ui::find<QPushButton>(*create, "createTeamTrailing");
    EXPECT_EQ(next->text(), u"Next");
    Ui::typeInto(*create, QStringLiteral("teamName"), QStringLiteral("  \t"));
    EXPECT_FALSE(next->isEnabled()) << "a blank name goes nowhere";
    Ui::typeInto(*create, QStringLiteral("teamName"), QStringLiteral("Crew "));
    Ui::click(*create, QStringLiteral("createTeamTrailing"));
    EXPECT_EQ(create->windowTitle(), u"Add Members");
    EXPECT_EQ(text(*create, "membersHeading"), u"Team Members");

    Ui::typeInto(*create, QStringLiteral("memberSearch"), QStringLiteral("ana"));
    ASSERT_TRUE(Ui::waitUntil([create] {
        const QWidget* result = create->findChild<QWidget*>(QStringLiteral("result_Ana Souza"));
        return result && result->isVisible();
    }));
    Ui::click(*create, QStringLiteral("result_Ana Souza"));
    EXPECT_EQ(text(*create, "membersHeading"), u"Team Members (1)");
    EXPECT_TRUE(Ui::find<QLineEdit>(*create, "memberSearch")->text().isEmpty());

    Ui::click(*create, QStringLiteral("createTeamTrailing"));
    Ui::settle();
    EXPECT_TRUE(!create || !create->isVisible());
    ASSERT_EQ(admin->created.size(), 1);
    EXPECT_EQ(admin->created.first().first, u"Crew");
    ASSERT_EQ(admin->added.size(), 1);
    EXPECT_EQ(admin->added.first().email, u"ana@example.test");
    ASSERT_EQ(view->state().teams().size(), 2);
    EXPECT_EQ(view->state().teams().first().team.name, u"Crew") << "reloaded, the new team first";
}

TEST_F(TeamsTabTest, AMemberSearchShowsASmallSpinnerWhileItRunsAndNoneOnceAnswered)
{
    *admin->holdSearch = true;
    QPointer<CreateTeamSheet> create = membersStepOfANewTeam();
    ASSERT_NE(create, nullptr);
    Ui::typeInto(*create, QStringLiteral("memberSearch"), QStringLiteral("ana"));
    ASSERT_TRUE(Ui::waitUntil([&] { return admin->searches.size() == 1; }));
    Ui::settle();
    const auto spinning = [create] {
        QList<BusyRing*> shown;
        for (BusyRing* ring : create->findChildren<BusyRing*>())
            if (ring->isVisible())
                shown.append(ring);
        return shown;
    };
    ASSERT_EQ(spinning().size(), 1);
    BusyRing* ring = spinning().first();
    EXPECT_EQ(ring->accessibleName(), "Searching");
    EXPECT_EQ(ring->size(), QSize(BusyRing::SmallSide, BusyRing::SmallSide));
    bool besideWords = false;
    for (const QLabel* label : ring->parentWidget()->findChildren<QLabel*>())
        besideWords = besideWords
            || (label->isVisible() && label->text() == u"Searching..."
                && label->geometry().left() - ring->geometry().right() - 1 == 8);
    EXPECT_TRUE(besideWords) << "\"Searching...\" 8 after the spinner";

    *admin->holdSearch = false;
    ASSERT_TRUE(Ui::waitUntil([create] {
        const QWidget* result = create->findChild<QWidget*>(QStringLiteral("result_Ana Souza"));
        return result && result->isVisible();
    }));
    EXPECT_TRUE(spinning().isEmpty());
}

TEST_F(TeamsTabTest, TheDetailSheetRemovesAMemberAndDeletesTheTeamAfterAsking)
{
    Team& team = admin->roster.add(
        QStringLiteral("Climbers"), { TeamMemberStatus::accepted, TeamMemberStatus::declined });
    team.description = QStringLiteral("Saturday mornings at the hall");
    const QUuid teamId = team.id;
    admin->roster.members[teamId][1].displayName = QString();
    const TeamMember declined = admin->roster.members[teamId][1];
    open();
    Ui::click(*view, QStringLiteral("team_Climbers"));
    // The sheet goes once the team is deleted, so it is watched, not held.
    QPointer<TeamDetailSheet> detail = sheet<TeamDetailSheet>(*view);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(text(*detail, "membersHeader"), u"Members (2)") << "every member, whatever the status";
    // The delete action keeps no button padding: its symbol starts where the
    // description does (the bin's drawing stands two points inside its box).
    EXPECT_NEAR(Ui::inkLeft(*Ui::findWidget(*detail, QStringLiteral("deleteTeam")), *detail),
        Ui::inkLeft(*Ui::findWidget(*detail, QStringLiteral("teamDescription")), *detail), 2);

    ui.prompter.answerConfirm(true);
    PaintedListDriver::click(
        *detail, QStringLiteral("teamMembers"), declined.email, QStringLiteral("Remove ") + declined.email);
    Ui::settle();
    ASSERT_EQ(admin->removed, QList<QUuid> { declined.id });
    EXPECT_TRUE(ui.prompter.askedQuestions().last().text.contains(declined.email)) << "named by address";
    EXPECT_TRUE(detail->isVisible()) << "the sheet stays open after a removal";

    ui.prompter.answerConfirm(false);
    Ui::click(*detail, QStringLiteral("deleteTeam"));
    Ui::settle();
    EXPECT_TRUE(admin->deletedTeams.isEmpty()) << "cancelled";
    ui.prompter.answerConfirm(true);
    Ui::click(*detail, QStringLiteral("deleteTeam"));
    Ui::settle();
    EXPECT_EQ(admin->deletedTeams, QList<QUuid> { teamId });
    EXPECT_TRUE(!detail || !detail->isVisible());
    EXPECT_TRUE(ui.prompter.allAnswersUsed());
}

// A team of thousands is one painted list in the sheet's page: no widget
// per member, the page follows the keyboard to the last member, Delete asks
// to remove the current one, and every member is on the bus.
TEST_F(TeamsTabTest, ALargeTeamsMembersAreOneListDrivenFromTheKeyboard)
{
    constexpr int MemberCount = 2'000;
    admin->roster.add(
        QStringLiteral("Marathon"), QList<TeamMemberStatus>(MemberCount, TeamMemberStatus::accepted));
    open();
    Ui::click(*view, QStringLiteral("team_Marathon"));
    TeamDetailSheet* detail = sheet<TeamDetailSheet>(*view);
    ASSERT_NE(detail, nullptr);
    auto* members = Ui::find<TeamMemberListView>(*detail, QStringLiteral("teamMembers"));
    QAbstractItemModelTester tester(members->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(members->model()->rowCount(), MemberCount);
    EXPECT_LT(detail->findChildren<QWidget*>().size(), 60);

    members->setFocus();
    QTest::keyClick(members, Qt::Key_End);
    const QModelIndex last = members->model()->index(MemberCount - 1, 0);
    ASSERT_EQ(members->currentIndex(), last);
    auto* page = detail->findChild<QScrollArea*>();
    const QRect shown
        = members->visualRect(last).translated(members->viewport()->mapTo(page->viewport(), QPoint()));
    EXPECT_TRUE(page->viewport()->rect().contains(shown));

    const TeamMember leaving = admin->roster.members[admin->roster.teams.first().id].last();
    ui.prompter.answerConfirm(true);
    QTest::keyClick(members, Qt::Key_Delete);
    Ui::settle();
    EXPECT_EQ(admin->removed, QList<QUuid> { leaving.id });
    EXPECT_TRUE(ui.prompter.askedQuestions().last().text.contains(leaving.shownName()));

    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(members);
    ASSERT_EQ(bus->childCount(), MemberCount);
    QAccessibleInterface* row = bus->child(0);
    const TeamMember first = admin->roster.members[admin->roster.teams.first().id].first();
    EXPECT_EQ(row->text(QAccessible::Name), first.shownName());
    QStringList parts;
    for (int i = 0; i < row->childCount(); ++i)
        parts << row->child(i)->text(QAccessible::Name);
    EXPECT_EQ(parts,
        (QStringList { first.shownName(), QStringLiteral("Viewer"), QStringLiteral("Accepted"),
            QStringLiteral("Remove ") + first.shownName() }));
}

TEST_F(TeamsTabTest, AMemberIsAddedByAddressFromTheDetailSheet)
{
    admin->roster.add(QStringLiteral("Climbers"), {});
    open();
    Ui::click(*view, QStringLiteral("team_Climbers"));
    TeamDetailSheet* detail = sheet<TeamDetailSheet>(*view);
    ASSERT_NE(detail, nullptr);
    Ui::click(*detail, QStringLiteral("addMember"));
    QPointer<AddTeamMemberSheet> add = sheet<AddTeamMemberSheet>(*detail);
    ASSERT_NE(add, nullptr);
    auto* addButton = Ui::find<QPushButton>(*add, "addMemberAdd");
    EXPECT_FALSE(addButton->isEnabled());

    admin->failAddByEmail = true;
    Ui::typeInto(*add, QStringLiteral("memberEmail"), QStringLiteral(" Bob@X.com "));
    Ui::pressKey(*add, QStringLiteral("memberEmail"), Qt::Key_Return);
    Ui::settle();
    auto* error = Ui::find<QLabel>(*add, "addMemberError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), u"Failed to add member: User not found with email: bob@x.com");

    admin->failAddByEmail = false;
    Ui::click(*add, QStringLiteral("addMemberAdd"));
    Ui::settle();
    ASSERT_EQ(admin->added.size(), 1);
    EXPECT_EQ(admin->added.first().email, u"bob@x.com");
    EXPECT_TRUE(!add || !add->isVisible());
    EXPECT_TRUE(detail->isVisible());
}

TEST_F(TeamsTabTest, WithNoTeamsTheEmptyStateOffersTheSameSheet)
{
    open();
    EXPECT_TRUE(Ui::findWidget(*view, QStringLiteral("teamsEmpty"))->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*view, "teamsBadge")->pixmap().deviceIndependentSize(), QSizeF(120, 120));
    const auto* first = Ui::find<QPushButton>(*view, "createFirstTeam");
    EXPECT_EQ(first->text(), u"Create Team");
    EXPECT_GE(first->height(), first->fontMetrics().height() + 2 * 12)
        << "its words padded 12 above and below";
    Ui::click(*view, QStringLiteral("createFirstTeam"));
    QPointer<CreateTeamSheet> create = sheet<CreateTeamSheet>(*view);
    ASSERT_NE(create, nullptr);
    Ui::click(*create, QStringLiteral("createTeamLeading"));
    Ui::settle();
    EXPECT_TRUE(!create || !create->isVisible());
    EXPECT_TRUE(admin->created.isEmpty());
}

// Each part in the theme's colour, after a switch of theme while the tab is
// shown, paints as it does in a tab opened under the new theme.
TEST_F(TeamsTabTest, TheOpenTabFollowsASwitchOfTheme)
{
    struct Case
    {
        bool withTeam;
        QStringList parts;
    };
    const Case cases[] = {
        { false, { QStringLiteral("teamsBadge"), QStringLiteral("createFirstTeam") } },
        { true, { QStringLiteral("newTeam"), QStringLiteral("teamAvatar") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withTeam ? "the list" : "the empty state");
        if (c.withTeam)
            admin->roster.add(QStringLiteral("Book club"), { TeamMemberStatus::accepted });
        ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
        view = std::make_unique<TeamsPreferencesView>(ui.env(), admin);
        open();
        QList<QImage> before;
        for (const QString& part : c.parts)
            before.append(Ui::render(*Ui::findWidget(*view, part)));

        ui.theme().setTheme(VeyruneTheme::Forest, ThemeManager::Write::PublishOnly);
        Ui::settle();
        TeamsPreferencesView fresh(ui.env(), admin);
        Ui::show(fresh);
        Ui::settle();
        for (qsizetype i = 0; i < c.parts.size(); ++i) {
            SCOPED_TRACE(c.parts[i].toStdString());
            const QImage shown = Ui::render(*Ui::findWidget(*view, c.parts[i]));
            EXPECT_TRUE(shown != before[i]) << "the two themes' colours differ";
            EXPECT_TRUE(shown == Ui::render(*Ui::findWidget(fresh, c.parts[i])));
        }
    }
}

} // namespace

// A person found is drawn on the same glass card as the members already added, so the
// two lists read as one kind of row.
TEST_F(TeamsTabTest, AFoundPersonStandsOnTheMembersGlassCard)
{
    QPointer<CreateTeamSheet> create = membersStepOfANewTeam();
    ASSERT_NE(create, nullptr);
    const auto found = [create] {
        const QWidget* result = create->findChild<QWidget*>(QStringLiteral("result_Ana Souza"));
        return result && result->isVisible();
    };
    Ui::typeInto(*create, QStringLiteral("memberSearch"), QStringLiteral("ana"));
    ASSERT_TRUE(Ui::waitUntil(found));
    // By the keyboard, so no pointer rests on the row that lists her again.
    Ui::pressKey(*create, QStringLiteral("result_Ana Souza"), Qt::Key_Space);
    Ui::typeInto(*create, QStringLiteral("memberSearch"), QStringLiteral("ana"));
    ASSERT_TRUE(Ui::waitUntil(found));
    Ui::settle();

    QWidget* result = Ui::findWidget(*create, QStringLiteral("result_Ana Souza"));
    QWidget* member = Ui::findWidget(*create, QStringLiteral("pending_Ana Souza"));
    // As the sheet shows them: each card over the page it stands on.
    const QImage sheetFace = create->grab().toImage();
    const qreal ratio = sheetFace.devicePixelRatio();
    // Inside the 12 of room at the card's leading end, where only its fill is drawn.
    const auto fillAt = [&](const QWidget& card) {
        const QPoint at = card.mapTo(create.data(), QPoint(6, card.height() / 2)) * ratio;
        return sheetFace.pixelColor(at).name(QColor::HexArgb).toStdString();
    };
    EXPECT_EQ(fillAt(*result), fillAt(*member));
    const auto* row = result->layout();
    EXPECT_EQ(row->spacing(), 12) << "the found person's symbol stands 12 from the words";
}

// A person found with a picture shows it 32 across in the middle of the 40 the letters' circle fills.
TEST_F(TeamsTabTest, AFoundPersonsPictureFillsA32FrameInItsSlot)
{
    const QString path = QStringLiteral("6F1C2A52-3B8E-4D0F-9A51-2C7E8B9D0A11/profile.jpg");
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ui.images().serve(
        ui.backend().storage().publicUrl(ProfilePics::Bucket, path, ImageTransform { 60, 60, 80 }), picture);
    admin->roster.add(QStringLiteral("Book club"), { TeamMemberStatus::accepted });
    ProfileRow ana = ScriptedTeamAdmin::person("Ana Souza", "ana@example.test");
    ana.profilePictureUrl = path;
    admin->people = { ana };
    open();
    Ui::click(*view, QStringLiteral("newTeam"));
    QPointer<CreateTeamSheet> create = sheet<CreateTeamSheet>(*view);
    ASSERT_NE(create, nullptr);
    Ui::typeInto(*create, QStringLiteral("teamName"), QStringLiteral("Crew"));
    Ui::click(*create, QStringLiteral("createTeamTrailing"));
    Ui::typeInto(*create, QStringLiteral("memberSearch"), QStringLiteral("ana"));
    ASSERT_TRUE(
        Ui::waitUntil([&] { return create->findChild<QWidget*>(QStringLiteral("result_Ana Souza")); }));
    auto* avatar
        = Ui::findWidget(*create, QStringLiteral("result_Ana Souza"))->findChild<CachedProfilePictureView*>();
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(Ui::waitUntil([&] { return !avatar->loader().loadedImage().isNull(); }));
    const QImage painted = Ui::render(*avatar);
    EXPECT_EQ(painted.size(), QSize(40, 40));
    EXPECT_EQ(painted.pixelColor(20, 20), QColor(Qt::darkGreen));
    EXPECT_EQ(painted.pixelColor(20, 5), QColor(Qt::darkGreen))
        << "a circle 32 across reaches 4 from the top";
    EXPECT_EQ(painted.pixelColor(20, 2).alpha(), 0) << "the 4 round it stay clear";
}
