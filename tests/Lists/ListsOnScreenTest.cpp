#include "Detail/Event/EventFixture.h"
#include "Detail/Odyssey/OdysseyFixture.h"
#include "Detail/Support/MemoryPartners.h"
#include "Detail/Task/TaskFixture.h"
#include "Notes/NotesTestSupport.h"
#include "Support/ListOnScreen.h"
#include "Support/NoSpecialDays.h"
#include "Support/XDisplay.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Sections/StepListView.h"
#include "Veyrune/Detail/Task/TaskDetail.h"
#include "Veyrune/Feedback/FeatureRequestListView.h"
#include "Veyrune/Feedback/FeatureRequestView.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/UnreadNoteListView.h"
#include "Veyrune/MainWindow/Sidebar/UnreadNotesPopover.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Notes/FileGridView.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Teams/State/TeamMemberListModel.h"
#include "Veyrune/Teams/TeamMemberListView.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"
#include "Veyrune/Unscheduled/UnscheduledListView.h"

#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

// The painted lists other than the sidebar's on a real X display, each in
// the place that scrolls it (the list itself, or the page it stands in),
// scrolled every way a user scrolls: after each step the screen shows what
// a full repaint of the same state shows, and each row shows where its
// accessible row says.
namespace {

enum class Kind {
    unscheduled,
    teamMembers,
    files,
    notes,
    featureRequests,
    steps,
    attendees,
    members,
    partners,
    unreadNotes
};

struct Listed
{
    const char* name;
    Kind kind;
    int rows;
};

// Words of one, two and three lines, so rows differ in height where the list wraps.
QString wordsOf(const QString& what, int i)
{
    switch (i % 3) {
    case 0:
        return QStringLiteral("%1 %2").arg(what).arg(i);
    case 1:
        return QStringLiteral("%1 %2, whose words are long enough to wrap onto a second line")
            .arg(what)
            .arg(i);
    default:
        return QStringLiteral("%1 %2, with words long enough to take three lines of the row, however wide "
                              "the list is drawn on the screen today")
            .arg(what)
            .arg(i);
    }
}

class ListsOnScreenTest : public NoteThreadTest, public testing::WithParamInterface<Listed>
{
protected:
    void SetUp() override
    {
        if (!XDisplay::missing().isEmpty())
            GTEST_SKIP() << "The lists are checked on an X display; " << XDisplay::missing().toStdString();
        ui.signInOffline(Me);
        build(GetParam().kind, GetParam().rows);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), 60000));
        host->activateWindow();
        Ui::settleAll();
        ASSERT_GE(list->model()->rowCount(list->rootIndex()), GetParam().rows);
        screen = std::make_unique<ListOnScreen>(*list, *scrolled, shares);
        ASSERT_TRUE(screen->waitUntilReady())
            << "the list's window never took the keys, or the list never drew the rows it places";
        screen->expectDrawnAsRepainted("shown");
    }

    void build(Kind kind, int rows)
    {
        switch (kind) {
        case Kind::unscheduled:
            return buildUnscheduled(rows);
        case Kind::teamMembers:
            return buildTeamMembers(rows);
        case Kind::files:
            return buildFiles(rows);
        case Kind::notes:
            return buildNotes(rows);
        case Kind::featureRequests:
            return buildFeatureRequests(rows);
        case Kind::steps:
            return buildSteps(rows);
        case Kind::attendees:
            return buildAttendees(rows);
        case Kind::members:
            return buildMembers(rows);
        case Kind::partners:
            return buildPartners(rows);
        case Kind::unreadNotes:
            return buildUnreadNotes(rows);
        }
    }

    // The panel in a scrolling column, as the calendar's filters hold it.
    void buildUnscheduled(int rows)
    {
        for (int i = 0; i < rows; ++i)
            ui.context().create<LocalTask>(
                QUuid::createUuid(), wordsOf(QStringLiteral("Task"), i), std::nullopt);
        save();
        window.calendarFilters().setViewMode(CalendarViewMode::week);
        auto* panel = new UnscheduledItemsPanel(window);
        list = &panel->list();
        onPage(panel, QSize(320, 600));
    }

    // The members in a scrolling page, as a team's sheet holds them.
    void buildTeamMembers(int rows)
    {
        QList<TeamMember> people;
        for (int i = 0; i < rows; ++i) {
            TeamMember member;
            member.id = QUuid::createUuid();
            member.email = QStringLiteral("member%1@example.test").arg(i);
            if (i % 2 == 0)
                member.displayName = wordsOf(QStringLiteral("Member"), i);
            member.status = i % 3 == 0 ? TeamMemberStatus::accepted : TeamMemberStatus::pending;
            people.append(member);
        }
        members = std::make_unique<TeamMemberListModel>(ui.backend().storage(), ui.images(), people);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        list = new TeamMemberListView(*members, ui.theme(), content);
        column->addWidget(list);
        column->addStretch();
        onPage(content, QSize(420, 500));
    }

    void buildFiles(int rows)
    {
        const QUuid task = makeItem(ItemKind::task);
        const QUuid note = addNote(ItemKind::task, task, QStringLiteral("The papers"), Me, 90);
        for (int i = 0; i < rows; ++i) {
            const bool pdf = i % 2 == 0;
            const QString name = wordsOf(QStringLiteral("File"), i)
                + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".txt"));
            ui.context().create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, name,
                QStringLiteral("me/%1").arg(i), 1500 + i,
                pdf ? QStringLiteral("application/pdf") : QStringLiteral("text/plain"),
                name.section(u'.', -1), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                QStringLiteral("pending"));
        }
        save();
        auto* view = new FilesView(ui.env(), rig.services, ItemKind::task, task);
        selfScrolled(view, Ui::find<FileGridView>(*view, QStringLiteral("fileGrid")), QSize(900, 640));
    }

    void buildNotes(int rows)
    {
        const QUuid task = makeItem(ItemKind::task);
        auto adapter = NoteThreadAdapters::make(ItemKind::task, ui.context(), ui.sync());
        for (int i = 0; i < rows; ++i)
            adapter->insert(NoteDraft { QUuid::createUuid(), task, wordsOf(QStringLiteral("Note"), i),
                NoteSection::Everyone,
                { i % 2 ? std::optional(Me) : std::optional(Partner), std::nullopt,
                    i % 2 ? std::nullopt : std::optional(QStringLiteral("pat@example.test")),
                    std::nullopt } });
        save();
        auto* view = new NotesView(ui.env(), rig.services, ItemKind::task, task);
        selfScrolled(view, &view->list(), QSize(480, 640));
    }

    // The requests under the form, on the page that scrolls them both.
    void buildFeatureRequests(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            auto* request = ui.context().insert(std::make_unique<LocalFeatureRequest>(QUuid::createUuid(),
                QUuid::createUuid(), wordsOf(QStringLiteral("Request"), i), QStringLiteral("Details"),
                i % 2 ? QStringLiteral("pending") : QStringLiteral("in_review"), Clock::now(), Clock::now()));
            request->setVoteCount(i % 7);
            request->setPending(false);
        }
        save();
        auto* view = new FeatureRequestView(ui.env(), admin);
        view->resize(620, 700);
        host.reset(view);
        list = Ui::find<FeatureRequestListView>(*view, QStringLiteral("featureRequestList"));
        scrolled = view->findChild<QScrollArea*>();
    }

    // A task's steps on its detail page, which scrolls them with the task's
    // other sections: the page may show none of them.
    void buildSteps(int rows)
    {
        auto* task
            = ui.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Move house"), std::nullopt);
        QList<LocalTaskStep*> steps;
        for (int i = 0; i < rows; ++i)
            steps.append(ui.context().create<LocalTaskStep>(
                QUuid::createUuid(), task->localId(), wordsOf(QStringLiteral("Step"), i), i + 1));
        task->setSteps(steps);
        save();
        onDetailPage(new TaskDetail(ui.env(), task->localId(), TaskFixture::partners()), "stepList");
    }

    // An event's attendees in their grid, opened on the event's page.
    void buildAttendees(int rows)
    {
        auto* event = ui.context().create<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("Street party"), std::nullopt, std::nullopt, std::nullopt);
        event->setEventOwnerId(Me);
        event->setStartDate(Clock::now().addDays(3));
        for (int i = 0; i < rows; ++i)
            ui.context()
                .create<LocalEventAttendee>(QUuid::createUuid(), event->localId(), std::nullopt,
                    wordsOf(QStringLiteral("Guest"), i),
                    i % 2 ? std::optional(QStringLiteral("guest%1@example.test").arg(i)) : std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt)
                ->setRsvpStatus(i % 3 ? QStringLiteral("pending") : QStringLiteral("attending"));
        save();
        auto* detail = new EventDetail(ui.env(), event->localId(), EventFixture::partners());
        onDetailPage(detail, "attendeeList");
        // A new screen keeps its attendees closed; the user opens them.
        Ui::show(*detail);
        Ui::click(*detail, "attendeesSwitch");
        Ui::settle();
    }

    // An odyssey's members as cards on its page.
    void buildMembers(int rows)
    {
        LocalOdyssey* odyssey = OdysseyFixture::bare(ui.context());
        for (int i = 0; i < rows; ++i)
            OdysseyFixture::task(ui.context(), *odyssey, wordsOf(QStringLiteral("Member"), i), i);
        save();
        onDetailPage(new OdysseyDetail(ui.env(), odyssey->localId(), OdysseyFixture::partners(),
                         OdysseyFixture::memberPartners()),
            "memberList");
    }

    // A task's accountability partners on its page.
    void buildPartners(int rows)
    {
        auto* task = ui.context().create<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Run a marathon"), std::nullopt);
        save();
        QList<PartnerLink> people;
        for (int i = 0; i < rows; ++i) {
            PartnerLink partner = MemoryPartners::link("", "", i % 2 ? "editor" : "coach");
            partner.displayName = wordsOf(QStringLiteral("Partner"), i);
            partner.email = QStringLiteral("partner%1@example.test").arg(i);
            people.append(partner);
        }
        auto* detail = new TaskDetail(
            ui.env(), task->localId(), std::make_unique<MemoryPartners>(PartnerWords::task(), people));
        onDetailPage(detail, "partnerList");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) >= rows; }, 60000));
    }

    // The unread notes in their popover over the window, opened from the sidebar.
    void buildUnreadNotes(int rows)
    {
        auto* goal = ui.context().create<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("Read the archive"), std::nullopt);
        goal->setIsShared(true);
        for (int i = 0; i < rows; ++i)
            ui.context()
                .create<LocalNote>(QUuid::createUuid(), wordsOf(QStringLiteral("Note"), i), goal->localId(),
                    Partner, std::optional(QStringLiteral("Mara Lindqvist")), std::nullopt, std::nullopt)
                ->setCreatedAt(Clock::now().addSecs(-60 * (rows - i)));
        save();
        const SidebarFactory withSidebar
            = [this](MainWindowState& state, QWidget* parent) { return new Sidebar(state, admin, parent); };
        auto* view = new ContentView(
            ui.env(), days, QList<InvitationSource> {}, ContentView::Parts { withSidebar, nullptr }, [] {});
        view->resize(1100, 900);
        host.reset(view);
        Ui::show(*view);
        Ui::click(*view, QStringLiteral("unreadNotesButton"));
        Ui::settle();
        auto& popover = static_cast<Sidebar&>(view->sidebar()).unreadNotesPopover();
        list = &popover.list();
        scrolled = popover.findChild<QScrollArea*>();
    }

    // A list on a detail screen's page, which scrolls it with the item's
    // other sections: the page may show none of its rows.
    void onDetailPage(QWidget* detail, const char* listName)
    {
        detail->resize(860, 720);
        host.reset(detail);
        list = Ui::find<QAbstractItemView>(*detail, QString::fromLatin1(listName));
        for (QWidget* above = list->parentWidget(); above && !scrolled; above = above->parentWidget())
            scrolled = qobject_cast<QScrollArea*>(above);
        shares = ListOnScreen::Sight::shared;
    }

    void onPage(QWidget* content, QSize size)
    {
        auto* page = new QScrollArea;
        page->setWidget(content);
        page->setWidgetResizable(true);
        page->resize(size);
        host.reset(page);
        scrolled = page;
    }

    void selfScrolled(QWidget* view, QAbstractItemView* itsList, QSize size)
    {
        view->resize(size);
        host.reset(view);
        list = itsList;
        scrolled = itsList;
    }

    bool scrollsItself() const { return static_cast<QAbstractScrollArea*>(list) == scrolled; }
    QScrollBar& bar() const { return screen->bar(); }
    QWidget& sight() const { return *scrolled->viewport(); }
    QModelIndex row(int at) const { return list->model()->index(at, 0, list->rootIndex()); }

    NoSpecialDays days;
    MainWindowState window { ui.env(), days, {} };
    NotesRig rig { ui, probe };
    AdminModeManager admin { ui.backend(), ui.defaults() };
    std::unique_ptr<TeamMemberListModel> members;
    std::unique_ptr<QWidget> host;
    QAbstractItemView* list = nullptr;
    QAbstractScrollArea* scrolled = nullptr;
    ListOnScreen::Sight shares = ListOnScreen::Sight::filled;
    std::unique_ptr<ListOnScreen> screen;
};

TEST_P(ListsOnScreenTest, TheWheelScrollsWhatIsShown)
{
    // Over the rows, as a user turns it; a list that does not scroll passes it to its page.
    const QPoint middle = list->viewport()->mapFrom(&sight(), sight().rect().center());
    for (int notch = 1; notch <= 20; ++notch) {
        Ui::wheel(*list->viewport(), middle, -1);
        screen->expectDrawnAsRepainted("wheel down " + std::to_string(notch));
    }
    EXPECT_GT(bar().value(), 0) << "the wheel scrolled nothing";
    for (int notch = 1; notch <= 6; ++notch) {
        Ui::wheel(*list->viewport(), middle, 1);
        screen->expectDrawnAsRepainted("wheel up " + std::to_string(notch));
    }
}

TEST_P(ListsOnScreenTest, TheThumbScrollsWhatIsShown)
{
    if (bar().maximum() == 0)
        GTEST_SKIP() << "the list fits its screen";
    screen->dragThumb([this](const std::string& step) { screen->expectDrawnAsRepainted(step); });
}

TEST_P(ListsOnScreenTest, TheKeysScrollWhatIsShown)
{
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(row(0));
    Ui::settle();
    for (const ListOnScreen::KeyPress& press : ListOnScreen::keyWalk)
        for (int time = 1; time <= press.times; ++time) {
            const QModelIndex before = list->currentIndex();
            QTest::keyClick(list, press.key);
            const std::string step = press.name + std::string(" ") + std::to_string(time);
            screen->expectDrawnAsRepainted(step);
            // A key that moves no row (Up on the first) is the page's to scroll.
            if (list->currentIndex() != before) {
                EXPECT_TRUE(screen->rowsInSight().contains(list->currentIndex()))
                    << step << ": the current row " << list->currentIndex().row() << " is out of sight";
            }
        }
    EXPECT_EQ(list->currentIndex(), row(0)) << "Home goes to the first row";
}

TEST_P(ListsOnScreenTest, AJumpToARowShowsIt)
{
    const int rows = list->model()->rowCount(list->rootIndex());
    list->setFocus(Qt::TabFocusReason);
    for (const int at : { rows - 1, rows / 2, rows / 3, 1, (2 * rows) / 3 }) {
        // A list that does not scroll has its page follow the row made current.
        if (scrollsItself())
            list->scrollTo(row(at), QAbstractItemView::PositionAtCenter);
        else
            list->setCurrentIndex(row(at));
        const std::string step = "jump to row " + std::to_string(at);
        screen->expectDrawnAsRepainted(step);
        EXPECT_TRUE(screen->rowsInSight().contains(row(at))) << step << ": the row is out of sight";
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListsOnScreenTest,
    testing::Values(Listed { "UnscheduledFifteen", Kind::unscheduled, 15 },
        Listed { "UnscheduledAThousand", Kind::unscheduled, 1000 },
        Listed { "TeamMembersFifteen", Kind::teamMembers, 15 },
        Listed { "TeamMembersAThousand", Kind::teamMembers, 1000 },
        Listed { "FilesFifteen", Kind::files, 15 }, Listed { "FilesAThousand", Kind::files, 1000 },
        Listed { "NotesFifteen", Kind::notes, 15 }, Listed { "NotesAThousand", Kind::notes, 1000 },
        Listed { "FeatureRequestsFifteen", Kind::featureRequests, 15 },
        Listed { "FeatureRequestsAThousand", Kind::featureRequests, 1000 },
        Listed { "StepsFifteen", Kind::steps, 15 }, Listed { "StepsAThousand", Kind::steps, 1000 },
        Listed { "AttendeesFifteen", Kind::attendees, 15 },
        Listed { "AttendeesAThousand", Kind::attendees, 1000 },
        Listed { "MembersFifteen", Kind::members, 15 }, Listed { "MembersAThousand", Kind::members, 1000 },
        Listed { "PartnersFifteen", Kind::partners, 15 },
        Listed { "PartnersAThousand", Kind::partners, 1000 },
        Listed { "UnreadNotesFifteen", Kind::unreadNotes, 15 },
        Listed { "UnreadNotesAThousand", Kind::unreadNotes, 1000 }),
    [](const testing::TestParamInfo<Listed>& info) { return std::string(info.param.name); });

} // namespace
