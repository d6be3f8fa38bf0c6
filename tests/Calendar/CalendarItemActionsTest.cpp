#include "CalendarTestSupport.h"

#include "Support/CaseName.h"

#include "Veyrune/Calendar/State/CalendarItemActions.h"

// Which entries a block's menu offers in the day and the week grid: the week
// grid moves every item but a habit's day and merges by the parts' "(n/m)" titles, the day grid
// only splits the five kinds and deletes.
namespace {

using CalendarItemActions::Action;
using Case = CalendarEventItem::Case;

CalendarEventItem itemOf(Case kind, const QString& title)
{
    const QDateTime start(QDate(2026, 1, 31), QTime(9, 30), QTimeZone("Europe/Berlin"));
    return CalendarTest::itemOf(kind, title, start, start.addSecs(3600));
}

struct MenuCase
{
    std::string name;
    Case kind;
    QString title;
    QList<Action> day;
    QList<Action> week;
};

class BlockMenu : public testing::TestWithParam<MenuCase>
{ };

TEST_P(BlockMenu, OffersTheGridsEntries)
{
    const MenuCase& c = GetParam();
    const CalendarEventItem item = itemOf(c.kind, c.title);
    EXPECT_EQ(CalendarItemActions::actionsFor(item, CalendarViewMode::day), c.day);
    EXPECT_EQ(CalendarItemActions::actionsFor(item, CalendarViewMode::week), c.week);
}

constexpr Action previous = Action::previousWeek;
constexpr Action next = Action::nextWeek;

INSTANTIATE_TEST_SUITE_P(Table, BlockMenu,
    testing::Values(
        MenuCase { "task", Case::task, QStringLiteral("Report"), { Action::split, Action::remove },
            { previous, next, Action::split, Action::remove } },
        MenuCase { "split_part", Case::task, QStringLiteral("Report (2/3)"),
            { Action::split, Action::remove }, { previous, next, Action::merge, Action::remove } },
        MenuCase { "part_words_after", Case::task, QStringLiteral("Report (2/3) notes"),
            { Action::split, Action::remove }, { previous, next, Action::split, Action::remove } },
        MenuCase { "part_letters", Case::task, QStringLiteral("Report (a/3)"),
            { Action::split, Action::remove }, { previous, next, Action::split, Action::remove } },
        MenuCase { "part_no_brackets", Case::task, QStringLiteral("Report 2/3"),
            { Action::split, Action::remove }, { previous, next, Action::split, Action::remove } },
        MenuCase { "habit", Case::habit, QStringLiteral("Stretch"), { Action::remove }, { Action::remove } },
        MenuCase { "goal_step", Case::goalStep, QStringLiteral("Outline"), { Action::remove },
            { previous, next, Action::split, Action::remove } },
        MenuCase { "sleep", Case::sleepBlock, QStringLiteral("Sleep"), {}, { previous, next } }),
    CaseName());

} // namespace
