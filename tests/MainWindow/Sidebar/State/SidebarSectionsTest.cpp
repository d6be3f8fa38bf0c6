#include "SidebarFixture.h"

// What each view of the sidebar lists, in which sections, under which
// headers, and what a row's tap selects.
namespace {

class SidebarSectionsTest : public SidebarFixture
{
protected:
    QStringList headers()
    {
        QStringList found;
        for (const SidebarSection& section : lists.sections())
            found.append(section.header + u'|' + section.groupTitle);
        return found;
    }
};

} // namespace

TEST_F(SidebarSectionsTest, GoalsByPriorityPutNoPriorityAfterEveryPositiveOne)
{
    make<LocalGoal>(QStringLiteral("None"));
    make<LocalGoal>(QStringLiteral("Two"))->setPriority(2);
    LocalGoal* lifted = make<LocalGoal>(QStringLiteral("Lifted by a step"));
    auto* step = context().create<LocalStep>(QUuid::createUuid(), lifted->localId(), QStringLiteral("s"), 0);
    step->setGoal(lifted);
    step->setPriority(5);
    save();
    state.setCurrentSidebarView(SidebarViewType::goals);
    state.lists().setOwnSortMode(ItemKind::goal, GoalSortMode::priority);
    EXPECT_EQ(headers(), (QStringList { "Goals|Priority 5", "|Priority 2", "|Priority 0" }));
    EXPECT_EQ(sectionTitles(), (QList<QStringList> { { "Lifted by a step" }, { "Two" }, { "None" } }));
    for (const SidebarSection& section : lists.sections()) {
        EXPECT_EQ(section.tap, SidebarTap::selectOnly());
        EXPECT_FALSE(section.reorderable);
    }
}

TEST_F(SidebarSectionsTest, GoalsByDueDateGroupDaysAndEndWithNoDate)
{
    make<LocalGoal>(QStringLiteral("Undated"));
    make<LocalGoal>(QStringLiteral("Friday morning"))->setTargetDate(now().addDays(4).addSecs(-3600));
    make<LocalGoal>(QStringLiteral("Friday evening"))->setTargetDate(now().addDays(4).addSecs(36000));
    make<LocalGoal>(QStringLiteral("Tomorrow"))->setNextDueDay(now().addDays(1));
    save();
    state.setCurrentSidebarView(SidebarViewType::goals);
    state.lists().setOwnSortMode(ItemKind::goal, GoalSortMode::dueDate);
    const QList<SidebarSection> sections = lists.sections();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].header, QStringLiteral("Goals"));
    EXPECT_EQ(sections.last().groupTitle, QStringLiteral("No Date"));
    EXPECT_EQ(sectionTitles(),
        (QList<QStringList> { { "Tomorrow" }, { "Friday evening", "Friday morning" }, { "Undated" } }));
    for (const SidebarSection& section : sections)
        EXPECT_TRUE(section.reorderable);
}

TEST_F(SidebarSectionsTest, CompletedGoalsOfferUndoAndManualGoalsCloseTheNotes)
{
    make<LocalGoal>(QStringLiteral("Done"))->setStatus(QStringLiteral("done"));
    make<LocalGoal>(QStringLiteral("Open"));
    save();
    state.setCurrentSidebarView(SidebarViewType::goals);
    EXPECT_EQ(headers(), QStringList { "My Goals|" });
    EXPECT_EQ(lists.sections().first().tap, SidebarTap::closingNotes());
    state.lists().setOwnSortMode(ItemKind::goal, GoalSortMode::completed);
    const QList<SidebarSection> completed = lists.sections();
    EXPECT_EQ(completed.first().rows, SidebarSection::Rows::completedGoals);
    EXPECT_EQ(sectionTitles(), QList<QStringList> { { "Done" } });
}

TEST_F(SidebarSectionsTest, SharedSectionsCountTheirRowsAndShowOnlyWhenTheyHaveAny)
{
    make<LocalTask>(QStringLiteral("Own"));
    save();
    state.setCurrentSidebarView(SidebarViewType::tasks);
    EXPECT_EQ(headers(), QStringList { "My Tasks|" });

    make<LocalTask>(QStringLiteral("Shared"))->setIsShared(true);
    save();
    const QList<SidebarSection> sections = lists.sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[1].header, QStringLiteral("Shared Tasks (1)"));
    EXPECT_EQ(sections[1].sort, SortBinding::constantManual());
    EXPECT_EQ(sections[0].sort, SortBinding::own(ItemKind::task));
    EXPECT_EQ(sections[1].tap, SidebarTap::closingNotes());
}

TEST_F(SidebarSectionsTest, AnEmptyOwnSectionKeepsItsHeader)
{
    for (SidebarViewType view : { SidebarViewType::goals, SidebarViewType::habits, SidebarViewType::events,
             SidebarViewType::appointments, SidebarViewType::reminders, SidebarViewType::odysseys }) {
        state.setCurrentSidebarView(view);
        const QList<SidebarSection> sections = lists.sections();
        ASSERT_EQ(sections.size(), 1) << SidebarViewTypes::rawValue(view).toStdString();
        EXPECT_TRUE(sections.first().hasHeader());
        EXPECT_TRUE(sections.first().items.isEmpty());
    }
    state.setCurrentSidebarView(SidebarViewType::calendar);
    EXPECT_TRUE(lists.sections().isEmpty());
}

TEST_F(SidebarSectionsTest, SharedAppointmentsAreTitleRowsFollowingTheAppointmentsMode)
{
    make<LocalAppointment>(QStringLiteral("Dentist"))->setIsShared(true);
    save();
    state.setCurrentSidebarView(SidebarViewType::appointments);
    const QList<SidebarSection> sections = lists.sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[1].rows, SidebarSection::Rows::titles);
    EXPECT_EQ(sections[1].sort, SortBinding::own(ItemKind::appointment));
    EXPECT_EQ(sections[0].tap, SidebarTap::clearingOthers());
}

TEST_F(SidebarSectionsTest, TheAllViewMixesKindsInTheGoalsModeWhateverTheKindsOwnMode)
{
    make<LocalTask>(QStringLiteral("b task"));
    make<LocalGoal>(QStringLiteral("c goal"));
    make<LocalEvent>(QStringLiteral("a event"));
    save();
    state.lists().setOwnSortMode(ItemKind::task, GoalSortMode::completed);
    state.lists().setOwnSortMode(ItemKind::goal, GoalSortMode::alphabetical);
    EXPECT_EQ(sectionTitles(), (QList<QStringList> { { "a event", "b task", "c goal" } }));
    EXPECT_EQ(lists.sections().first().tap, SidebarTap::exclusive());

    ui.defaults().set(MainWindowSettings::showKey(ItemKind::event), false);
    EXPECT_EQ(sectionTitles(), (QList<QStringList> { { "b task", "c goal" } }));
}

TEST_F(SidebarSectionsTest, ListsCatchUpWithASaveAndSayItOnce)
{
    state.setCurrentSidebarView(SidebarViewType::goals);
    int notices = 0;
    QObject::connect(&lists, &SidebarLists::changed, [&notices] { ++notices; });
    make<LocalGoal>(QStringLiteral("New"));
    make<LocalTask>(QStringLiteral("Also new"));
    save();
    Ui::settle();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(sectionTitles(), QList<QStringList> { { "New" } });
}
