#include "Veyrune/MainWindow/Lists/ItemOrder.h"

#include <QTimeZone>

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

// The one set of orders every kind's list and the mixed list sort with, over
// the keys the kinds fill in. Each case lists items in the order they arrive
// (the query's: newest change first) and the order the mode gives them.
namespace {

QDateTime minute(int m)
{
    return QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone("Europe/Berlin")).addSecs(60 * m);
}

struct Named
{
    QString name;
    SortKeys keys;
};

Named item(const char* name, SortKeys keys)
{
    if (keys.title.isEmpty())
        keys.title = QString::fromUtf8(name);
    return { QString::fromUtf8(name), keys };
}

struct OrderCase
{
    const char* label;
    GoalSortMode mode;
    OrderRules rules;
    std::vector<Named> arriving;
    QStringList expected;
};

QStringList sortedNames(const OrderCase& c)
{
    QList<const Named*> items;
    for (const Named& named : c.arriving)
        items.append(&named);
    ItemOrder::sort(
        items, c.mode, [](const Named* named) { return named->keys; }, c.rules);
    QStringList names;
    for (const Named* named : items)
        names.append(named->name);
    return names;
}

constexpr qint64 none = SortKeys::unranked;
const OrderRules own = OrderRules::ownLists();
const OrderRules mixed = OrderRules::mixedList();

SortKeys updated(int m)
{
    SortKeys keys;
    keys.updatedAt = minute(m);
    return keys;
}

SortKeys ranked(qint64 rank, int m)
{
    SortKeys keys = updated(m);
    keys.manualRank = rank;
    return keys;
}

SortKeys prioritised(qint64 priority, qint64 rank = none, const char* title = "")
{
    SortKeys keys;
    keys.priority = priority;
    keys.priorityRank = rank;
    keys.title = QString::fromUtf8(title);
    return keys;
}

SortKeys due(std::optional<QDateTime> date, qint64 rank = none, const char* title = "")
{
    SortKeys keys;
    keys.dueDate = SortKeys::dateOrDistantFuture(date);
    keys.dueDateRank = rank;
    keys.title = QString::fromUtf8(title);
    return keys;
}

SortKeys titled(const char* title)
{
    SortKeys keys;
    keys.title = QString::fromUtf8(title);
    return keys;
}

const OrderCase cases[] {
    { "manual: ranks 1, none and 0 give 0, 1, none", GoalSortMode::manual, own,
        { item("one", ranked(1, 3)), item("none", ranked(none, 2)), item("zero", ranked(0, 1)) },
        { "zero", "one", "none" } },
    { "manual: equal ranks put the newer change first in a kind's list", GoalSortMode::manual, own,
        { item("older", ranked(2, 1)), item("newer", ranked(2, 5)), item("unranked", ranked(none, 9)) },
        { "newer", "older", "unranked" } },
    { "manual: equal ranks put the older change first in the mixed list", GoalSortMode::manual, mixed,
        { item("newer", ranked(2, 5)), item("older", ranked(2, 1)) }, { "older", "newer" } },
    { "manual: a stored largest rank ties with a missing one", GoalSortMode::manual, own,
        { item("stored max", ranked(none, 1)), item("missing", ranked(none, 4)) },
        { "missing", "stored max" } },
    { "alphabetical ignores case: apple before Banana", GoalSortMode::alphabetical, own,
        { item("Banana", titled("Banana")), item("apple", titled("apple")) }, { "apple", "Banana" } },
    { "alphabetical keeps titles equal but for case in arrival order", GoalSortMode::alphabetical, own,
        { item("report (newer)", titled("report")), item("Report (older)", titled("Report")),
            item("Agenda", titled("Agenda")) },
        { "Agenda", "report (newer)", "Report (older)" } },
    { "priority: highest first, a missing priority counts as 0", GoalSortMode::priority, own,
        { item("none", prioritised(0)), item("minus one", prioritised(-1)), item("three", prioritised(3)),
            item("one", prioritised(1)) },
        { "three", "one", "none", "minus one" } },
    { "priority: equal priorities go by rank, then title", GoalSortMode::priority, own,
        { item("b unranked", prioritised(0, none, "b")), item("ranked", prioritised(0, 4, "z")),
            item("a unranked", prioritised(0, none, "a")) },
        { "ranked", "a unranked", "b unranked" } },
    { "priority in the mixed list goes straight to the title", GoalSortMode::priority, mixed,
        { item("ranked", prioritised(2, 0, "b")), item("unranked", prioritised(2, none, "a")) },
        { "unranked", "ranked" } },
    { "due date: undated last, then rank, then title", GoalSortMode::dueDate, own,
        { item("undated b", due(std::nullopt, none, "b")), item("later", due(minute(60))),
            item("undated ranked", due(std::nullopt, 0, "z")), item("sooner", due(minute(30))),
            item("undated a", due(std::nullopt, none, "a")) },
        { "sooner", "later", "undated ranked", "undated a", "undated b" } },
    { "due date compares instants: 09:00 before 17:00 whatever the ranks", GoalSortMode::dueDate, own,
        { item("17:00 ranked 0", due(minute(480), 0)), item("09:00 ranked 5", due(minute(0), 5)) },
        { "09:00 ranked 5", "17:00 ranked 0" } },
    { "completed: newest change first", GoalSortMode::completed, own,
        { item("middle", updated(2)), item("oldest", updated(1)), item("newest", updated(3)) },
        { "newest", "middle", "oldest" } },
    { "one item stays as it is", GoalSortMode::priority, own, { item("only", prioritised(1)) }, { "only" } },
};

class ItemOrderTest : public testing::TestWithParam<OrderCase>
{ };

} // namespace

TEST_P(ItemOrderTest, SortsByTheModesKeysAndKeepsTies)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(sortedNames(c), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Orders, ItemOrderTest, testing::ValuesIn(cases));

TEST(ItemOrderEmptyTest, AnEmptyListStaysEmpty)
{
    QList<int> none;
    ItemOrder::sort(none, GoalSortMode::alphabetical, [](int) { return SortKeys {}; });
    EXPECT_TRUE(none.isEmpty());
}
