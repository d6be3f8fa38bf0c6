#include "SidebarFixture.h"

#include "Veyrune/MainWindow/Sidebar/State/MergedRows.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"

#include <algorithm>
#include <functional>
#include <limits>

// The "All" view's list read from the store a window at a time: the same rows
// in the same order as the list read whole, over the stores that tell the
// orders' and the kinds' rules apart.
namespace {

class WindowedListTest : public SidebarFixture
{
protected:
    // Every row of the list read whole, as "kind:title".
    QStringList whole()
    {
        windowed.setWindowedFrom(std::numeric_limits<qsizetype>::max());
        QStringList rows;
        for (const CombinedItem& item : windowed.combinedItems())
            rows.append(named(item));
        return rows;
    }

    // Every row of the list as the sidebar's rows show it, read a window at a time.
    QStringList windowedRows()
    {
        windowed.setWindowedFrom(1);
        const QList<SidebarSection> sections = windowed.sections();
        EXPECT_TRUE(!sections.isEmpty() && sections.first().window) << "read a window at a time";
        SidebarListModel model(windowed, [this](ItemKind kind) { return state.selection(kind); });
        model.refresh();
        QStringList rows;
        for (int row = 1; row < model.rowCount(); ++row) {
            const std::optional<CombinedItem> item = model.itemAt(row);
            rows.append(item ? named(*item) : QStringLiteral("(none)"));
        }
        return rows;
    }

    static QString named(const CombinedItem& item)
    {
        return QString::number(int(item.kind())) + u':' + item.sortTitle();
    }

public:
    QDateTime clockNow() { return now(); }

    template <typename Item>
    Item* makeRanked(const QString& title, std::optional<qint64> rank, int minutesAgo)
    {
        Item* made = makeListItem<Item>(context(), title, now().addDays(1));
        made->setManualRank(rank);
        made->setUpdatedAt(now().addSecs(-60 * minutesAgo));
        return made;
    }

    SidebarInputs inputs;
    SidebarLists windowed { state.queries(), state.settings(), [this] { return inputs; },
        [this] { return std::optional<QUuid>(me); } };
};

struct StoreCase
{
    const char* name;
    std::function<void(WindowedListTest&)> fill;
};

class WindowedStoreTest : public WindowedListTest, public testing::WithParamInterface<StoreCase>
{ };

void rankedAcrossKinds(WindowedListTest& t)
{
    t.makeRanked<LocalGoal>(QStringLiteral("goal 3"), 3, 5);
    t.makeRanked<LocalTask>(QStringLiteral("task 1 newer"), 1, 1);
    t.makeRanked<LocalEvent>(QStringLiteral("event 1 older"), 1, 9);
    t.makeRanked<LocalGoal>(QStringLiteral("goal 1 oldest"), 1, 20);
    t.makeRanked<LocalAppointment>(QStringLiteral("appointment 2"), 2, 3);
    t.makeRanked<LocalHabit>(QStringLiteral("habit 2 newer"), 2, 2);
    t.makeRanked<LocalOdyssey>(QStringLiteral("odyssey 0"), 0, 2);
    t.makeRanked<LocalReminder>(QStringLiteral("reminder 5"), 5, 2);
}

void unrankedAfterRanked(WindowedListTest& t)
{
    t.makeRanked<LocalTask>(QStringLiteral("task unranked new"), std::nullopt, 1);
    t.makeRanked<LocalTask>(QStringLiteral("task unranked old"), std::nullopt, 30);
    t.makeRanked<LocalGoal>(QStringLiteral("goal unranked"), std::nullopt, 10);
    t.makeRanked<LocalEvent>(QStringLiteral("event ranked"), 40, 2);
    t.makeRanked<LocalHabit>(QStringLiteral("habit unranked"), std::nullopt, 20);
    t.makeRanked<LocalGoal>(QStringLiteral("goal ranked"), 7, 3);
}

// Equal rank and change time: the kinds in the list's order, each kind as it was stored.
void fullTies(WindowedListTest& t)
{
    t.makeRanked<LocalReminder>(QStringLiteral("reminder"), 4, 5);
    t.makeRanked<LocalAppointment>(QStringLiteral("appointment"), 4, 5);
    t.makeRanked<LocalEvent>(QStringLiteral("event b"), 4, 5);
    t.makeRanked<LocalEvent>(QStringLiteral("event a"), 4, 5);
    t.makeRanked<LocalTask>(QStringLiteral("task"), 4, 5);
    t.makeRanked<LocalGoal>(QStringLiteral("goal z"), 4, 5);
    t.makeRanked<LocalGoal>(QStringLiteral("goal a"), 4, 5);
    t.makeRanked<LocalOdyssey>(QStringLiteral("odyssey"), 4, 5);
    t.makeRanked<LocalHabit>(QStringLiteral("habit"), 4, 5);
    t.makeRanked<LocalGoal>(QStringLiteral("goal shared"), 4, 5)->setIsShared(true);
}

void doneAndCancelled(WindowedListTest& t)
{
    int minutes = 0;
    for (const char* status : { "done", "Done", "DONE", "todo", "in_progress" }) {
        t.makeRanked<LocalEvent>(QStringLiteral("event ") + QLatin1String(status), 1, ++minutes)
            ->setStatus(QString::fromLatin1(status));
        t.makeRanked<LocalAppointment>(QStringLiteral("appointment ") + QLatin1String(status), 1, ++minutes)
            ->setStatus(QString::fromLatin1(status));
        t.makeRanked<LocalGoal>(QStringLiteral("goal ") + QLatin1String(status), 1, ++minutes)
            ->setStatus(QString::fromLatin1(status));
    }
    for (const char* lifecycle : { "cancelled", "Cancelled", "active" })
        t.makeRanked<LocalEvent>(QStringLiteral("event ") + QLatin1String(lifecycle), 2, ++minutes)
            ->setLifecycleStatus(QString::fromLatin1(lifecycle));
    t.makeRanked<LocalEvent>(QStringLiteral("event without status"), 2, ++minutes)->setStatus(std::nullopt);
    t.makeRanked<LocalEvent>(QStringLiteral("shared event done"), 2, ++minutes)
        ->setStatus(QStringLiteral("done"));
}

void sharedMembersAndDeleted(WindowedListTest& t)
{
    auto* odyssey = t.makeRanked<LocalOdyssey>(QStringLiteral("odyssey"), 9, 1);
    t.makeRanked<LocalGoal>(QStringLiteral("goal in odyssey"), 1, 2)->setOdysseyId(odyssey->localId());
    t.makeRanked<LocalTask>(QStringLiteral("task in odyssey"), 1, 2)->setOdysseyId(odyssey->localId());
    t.makeRanked<LocalGoal>(QStringLiteral("goal deleted"), 1, 3)->setDeletedAt(t.clockNow());
    t.makeRanked<LocalEvent>(QStringLiteral("event deleted"), 1, 3)->setDeletedAt(t.clockNow());
    t.makeRanked<LocalGoal>(QStringLiteral("goal shared"), 2, 4)->setIsShared(true);
    t.makeRanked<LocalTask>(QStringLiteral("task shared"), std::nullopt, 4)->setIsShared(true);
    t.makeRanked<LocalAppointment>(QStringLiteral("appointment shared"), 2, 4)->setIsShared(true);
    t.makeRanked<LocalGoal>(QStringLiteral("goal own"), 2, 4);
    t.makeRanked<LocalHabit>(QStringLiteral("habit shared"), 2, 4)->setIsShared(true);
}

void hiddenCompletedGoals(WindowedListTest& t)
{
    auto* hiddenDone = t.makeRanked<LocalGoal>(QStringLiteral("goal hidden done"), 1, 1);
    hiddenDone->setStatus(QStringLiteral("Done"));
    auto* hiddenOpen = t.makeRanked<LocalGoal>(QStringLiteral("goal hidden but open"), 2, 1);
    auto* sharedDone = t.makeRanked<LocalGoal>(QStringLiteral("goal shared hidden done"), 3, 1);
    sharedDone->setIsShared(true);
    sharedDone->setStatus(QStringLiteral("done"));
    auto* task = t.makeRanked<LocalTask>(QStringLiteral("task done, its id hidden"), 3, 1);
    task->setStatus(QStringLiteral("done"));
    t.makeRanked<LocalGoal>(QStringLiteral("goal done, not hidden"), 4, 1)->setStatus(QStringLiteral("done"));
    t.inputs.hiddenCompletedGoals
        = { hiddenDone->localId(), hiddenOpen->localId(), sharedDone->localId(), task->localId() };
}

// More rows than the first pages, ties across the pages, and the ranked rows ending inside one.
void manyRows(WindowedListTest& t)
{
    for (int i = 0; i < 300; ++i)
        t.makeRanked<LocalGoal>(QStringLiteral("goal %1").arg(i), i % 37, i % 11);
    for (int i = 0; i < 200; ++i)
        t.makeRanked<LocalTask>(
            QStringLiteral("task %1").arg(i), i % 3 ? std::nullopt : std::optional<qint64>(i % 19), i % 7);
    for (int i = 0; i < 150; ++i)
        t.makeRanked<LocalEvent>(QStringLiteral("event %1").arg(i), std::nullopt, i % 13);
}

} // namespace

TEST_P(WindowedStoreTest, ShowsTheRowsOfTheWholeListInItsOrder)
{
    GetParam().fill(*this);
    save();
    const QStringList expected = whole();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(windowedRows(), expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Stores, WindowedStoreTest,
    testing::Values(StoreCase { "ranked rows of every kind", rankedAcrossKinds },
        StoreCase { "unranked rows after the ranked ones", unrankedAfterRanked },
        StoreCase { "equal rank and change time", fullTies },
        StoreCase { "done and cancelled rows in any case", doneAndCancelled },
        StoreCase { "shared rows, odyssey members and deleted rows", sharedMembersAndDeleted },
        StoreCase { "hidden completed goals", hiddenCompletedGoals },
        StoreCase { "more rows than a page", manyRows }),
    [](const testing::TestParamInfo<StoreCase>& info) { return "case" + std::to_string(info.index); });

// Orders and filters the store cannot give keep the list read whole.
TEST_F(WindowedListTest, OtherOrdersAndFiltersReadTheListWhole)
{
    makeRanked<LocalGoal>(QStringLiteral("goal"), 1, 1);
    save();
    windowed.setWindowedFrom(1);
    EXPECT_TRUE(windowed.sections().first().window) << "the manual order";
    for (const GoalSortMode mode : { GoalSortMode::alphabetical, GoalSortMode::priority,
             GoalSortMode::dueDate, GoalSortMode::completed }) {
        inputs.modes.goals = mode;
        const QList<SidebarSection> sections = windowed.sections();
        EXPECT_FALSE(sections.first().window) << GoalSortModes::rawValue(mode).toStdString();
    }
    inputs.modes.goals = GoalSortMode::manual;
    inputs.filter.category = QUuid::createUuid();
    EXPECT_FALSE(windowed.sections().first().window) << "a filter";
    inputs.filter = {};
    // More hidden goals than one statement binds: the store would refuse the read.
    for (int i = 0; i < 30'001; ++i)
        inputs.hiddenCompletedGoals.insert(QUuid::createUuid());
    const QList<SidebarSection> sections = windowed.sections();
    EXPECT_FALSE(sections.first().window) << "many hidden goals";
    EXPECT_EQ(sections.first().items.size(), 1);
}

// The rows follow the store, the selection is found however far down it is, and a
// row past what the store now holds shows nothing.
TEST_F(WindowedListTest, TheRowsFollowSavesAndFindTheSelection)
{
    QList<LocalGoal*> goals;
    for (int i = 0; i < 400; ++i)
        goals.append(makeRanked<LocalGoal>(QStringLiteral("goal %1").arg(i, 3, 10, QLatin1Char('0')), i, 1));
    save();
    windowed.setWindowedFrom(1);
    SidebarListModel model(windowed, [this](ItemKind kind) { return state.selection(kind); });
    model.refresh();
    ASSERT_EQ(model.rowCount(), 401);
    EXPECT_EQ(model.rowType(0), SidebarListModel::RowType::header);
    EXPECT_LT(model.namedRows(), 50) << "opening reads a window, not the list";

    state.select(ItemKind::goal, goals[350]->localId());
    EXPECT_EQ(model.selectedRow(), 351);
    EXPECT_EQ(model.rowOf(QStringLiteral("all"), goals[350]->localId()), 351);
    EXPECT_EQ(model.itemAt(351)->id(), goals[350]->localId());
    EXPECT_EQ(model.positionInSection(351), 350);
    EXPECT_TRUE(model.data(model.index(351), SidebarListModel::SelectedRole).toBool());
    EXPECT_EQ(model.rowOf(QStringLiteral("all"), QUuid::createUuid()), -1);

    makeRanked<LocalTask>(QStringLiteral("task first"), -1, 1);
    goals[0]->setDeletedAt(now());
    save();
    model.refresh();
    ASSERT_EQ(model.rowCount(), 401);
    EXPECT_EQ(model.itemAt(1)->sortTitle(), QStringLiteral("task first"));
    EXPECT_EQ(model.itemAt(2)->sortTitle(), QStringLiteral("goal 001"));
    EXPECT_EQ(model.selectedRow(), 351);
    EXPECT_FALSE(model.itemAt(model.rowCount()));
}

// The merge alone: rows in key order, equal keys by list then as each list gave them,
// and a list that gives fewer rows than it counted ends the rows there.
namespace {

struct MergeCase
{
    const char* name;
    std::vector<std::vector<MergedRows::Key>> lists;
    std::vector<qsizetype> given; // rows each list gives of those it counts; -1: all
};

class MergedRowsTest : public testing::TestWithParam<MergeCase>
{ };

} // namespace

TEST_P(MergedRowsTest, MergesAsAStableSortOfTheListsWould)
{
    const MergeCase& c = GetParam();
    std::vector<MergedRows::Source> sources;
    std::vector<std::pair<MergedRows::Key, QUuid>> all;
    int reads = 0;
    for (std::size_t l = 0; l < c.lists.size(); ++l) {
        auto heads = std::make_shared<std::vector<MergedRows::Head>>();
        const qsizetype given = c.given.empty() || c.given[l] < 0 ? qsizetype(c.lists[l].size()) : c.given[l];
        for (qsizetype i = 0; i < qsizetype(c.lists[l].size()); ++i) {
            const QUuid id = QUuid::createUuid();
            if (i < given) {
                heads->push_back({ { id, ItemKind::goal }, c.lists[l][std::size_t(i)] });
                all.emplace_back(c.lists[l][std::size_t(i)], id);
            }
        }
        sources.push_back({ qsizetype(c.lists[l].size()), [heads, &reads](qsizetype offset, qsizetype limit) {
                               ++reads;
                               const auto first = heads->begin() + std::min(offset, qsizetype(heads->size()));
                               return std::vector<MergedRows::Head>(
                                   first, first + std::min(limit, qsizetype(heads->end() - first)));
                           } });
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    MergedRows merged(std::move(sources));
    qsizetype counted = 0;
    for (const auto& list : c.lists)
        counted += qsizetype(list.size());
    EXPECT_EQ(merged.count(), counted) << c.name;
    EXPECT_EQ(reads, 0) << "nothing is read before it is asked for";
    if (!all.empty()) {
        EXPECT_EQ(merged.positionOf(all.back().second), qsizetype(all.size()) - 1) << c.name;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const MergedRows::Entry* entry = merged.at(qsizetype(i));
        ASSERT_TRUE(entry) << c.name << " row " << i;
        EXPECT_EQ(entry->id, all[i].second) << c.name << " row " << i;
    }
    EXPECT_FALSE(merged.at(qsizetype(all.size()))) << c.name;
    EXPECT_FALSE(merged.at(-1));
    EXPECT_EQ(merged.positionOf(QUuid::createUuid()), -1);
}

namespace {

std::vector<MergedRows::Key> ascending(int count, int step, int ties)
{
    std::vector<MergedRows::Key> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back({ i * step / ties, i % 2 });
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Lists, MergedRowsTest,
    testing::Values(MergeCase { "no lists", {}, {} }, MergeCase { "empty lists", { {}, {} }, {} },
        MergeCase { "equal keys in every list",
            { { { 1, 1 }, { 1, 1 } }, { { 1, 1 } }, { { 1, 1 }, { 1, 1 } } }, {} },
        MergeCase {
            "interleaved keys", { { { 1, 0 }, { 3, 0 }, { 5, 0 } }, { { 2, 0 }, { 3, 0 }, { 4, 0 } } }, {} },
        MergeCase { "lists longer than many pages",
            { ascending(5000, 3, 2), ascending(7000, 2, 3), ascending(10, 1, 1) }, {} },
        MergeCase { "a list that gives fewer rows than it counts",
            { ascending(300, 1, 1), ascending(300, 1, 1) }, { 200, -1 } }));
