#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/Lists/GoalSortMode.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

// Which views the sidebar offers for the kinds the user shows, where it opens
// and where it goes when its kind is hidden.
namespace {

using View = SidebarViewType;

struct OfferedCase
{
    const char* label;
    QSet<ItemKind> shown;
    QList<View> offered;
};

const QSet<ItemKind> everyKind { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event,
    ItemKind::appointment, ItemKind::odyssey, ItemKind::reminder };

class OfferedViewsTest : public testing::TestWithParam<OfferedCase>
{ };

} // namespace

TEST_P(OfferedViewsTest, AllLeadsAndTheCalendarIsNeverOffered)
{
    EXPECT_EQ(SidebarViewTypes::visibleViews(GetParam().shown), GetParam().offered) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(Settings, OfferedViewsTest,
    testing::Values(OfferedCase { "every kind", everyKind,
                        { View::all, View::goals, View::tasks, View::habits, View::events, View::appointments,
                            View::reminders, View::odysseys } },
        OfferedCase { "nothing shown", {}, {} },
        OfferedCase { "reminders and odysseys", { ItemKind::odyssey, ItemKind::reminder },
            { View::all, View::reminders, View::odysseys } }));

TEST(SidebarViewTypeTest, OnlyTheExactWordCalendarOpensTheCalendar)
{
    EXPECT_EQ(SidebarViewTypes::initialView(QStringLiteral("calendar")), View::calendar);
    EXPECT_EQ(SidebarViewTypes::initialView(QStringLiteral("Calendar")), View::all);
    EXPECT_EQ(SidebarViewTypes::initialView(QStringLiteral("card")), View::all);
    EXPECT_EQ(SidebarViewTypes::initialView(QString()), View::all);
}

TEST(SidebarViewTypeTest, AHiddenKindMovesTheSidebarToTheFirstOfferedView)
{
    QSet<ItemKind> withoutHabits = everyKind;
    withoutHabits.remove(ItemKind::habit);
    const QList<View> offered = SidebarViewTypes::visibleViews(withoutHabits);
    EXPECT_EQ(SidebarViewTypes::correctedView(View::habits, offered), View::all);
    EXPECT_EQ(SidebarViewTypes::correctedView(View::goals, offered), std::nullopt);
    EXPECT_EQ(SidebarViewTypes::correctedView(View::calendar, offered), std::nullopt);
    EXPECT_EQ(SidebarViewTypes::correctedView(View::habits, {}), std::nullopt);
}

TEST(SidebarViewTypeTest, RawValuesAreExact)
{
    EXPECT_EQ(SidebarViewTypes::rawValue(View::appointments), QStringLiteral("Appointments"));
    EXPECT_EQ(SidebarViewTypes::fromRawValue(u"Odysseys"), View::odysseys);
    EXPECT_EQ(SidebarViewTypes::fromRawValue(u"odysseys"), std::nullopt);
    EXPECT_EQ(GoalSortModes::fromRawValue(u"Due Date"), GoalSortMode::dueDate);
}
