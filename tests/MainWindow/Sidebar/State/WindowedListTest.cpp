#include "SidebarFixture.h"

#include "Veyrune/MainWindow/Sidebar/State/MergedRows.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <type_traits>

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

    // Every row of the view as the sidebar's rows show it: header and group rows by their
    // text, items by their section; read whole, or a window at a time.
    QStringList viewRows(bool windowedRead)
    {
        windowed.setWindowedFrom(windowedRead ? 1 : std::numeric_limits<qsizetype>::max());
        const QList<SidebarSection> sections = windowed.sections();
        const bool anyWindow = std::any_of(sections.cbegin(), sections.cend(),
            [](const SidebarSection& section) { return bool(section.window); });
        SidebarListModel model(windowed, [this](ItemKind kind) { return state.selection(kind); });
        model.refresh();
        QStringList rows;
        bool items = false;
        for (int row = 0; row < model.rowCount(); ++row) {
            rows.append(rowText(model, row));
            items = items || model.rowType(row) == SidebarListModel::RowType::item;
        }
        // A view that lists nothing is read whole whatever its order.
        EXPECT_EQ(anyWindow, windowedRead && items)
            << (windowedRead ? "read a window at a time" : "read whole");
        return rows;
    }

    // A header or group row by its text, an item by its section.
    static QString rowText(const SidebarListModel& model, int row)
    {
        const QString text = model.data(model.index(row), Qt::DisplayRole).toString();
        switch (model.rowType(row)) {
        case SidebarListModel::RowType::header:
            return QStringLiteral("header ") + text;
        case SidebarListModel::RowType::groupTitle:
            return QStringLiteral("group ") + text;
        case SidebarListModel::RowType::item:
            break;
        }
        const std::optional<CombinedItem> item = model.itemAt(row);
        return model.sectionOf(row).key + u' ' + (item ? named(*item) : QStringLiteral("(none)"));
    }

    // Every row of the view read a window at a time as a thumb reaches it: the last row
    // first, the first, the middle and its neighbour, back to a quarter, then every other
    // row in strides that jump forward and wrap back. The store is read a few rows at a
    // time, so that these lists span many reads.
    QStringList jumpedRows()
    {
        windowed.setWindowedFrom(1);
        windowed.setBlockRows(3);
        SidebarListModel model(windowed, [this](ItemKind kind) { return state.selection(kind); });
        model.refresh();
        const int count = model.rowCount();
        std::vector<int> order;
        for (const int row : { count - 1, 0, count / 2, count / 2 + 1, count / 4 })
            order.push_back(row);
        const int stride = std::gcd(count, 7) == 1 ? 7 : 11;
        for (int i = 0; i < count; ++i)
            order.push_back(int(qint64(i) * stride % count));
        QStringList rows(count);
        std::vector<bool> read(std::size_t(count), false);
        for (const int row : order) {
            if (row < 0 || row >= count || read[std::size_t(row)])
                continue;
            rows[row] = rowText(model, row);
            read[std::size_t(row)] = true;
        }
        return rows;
    }

    // The model's title rows are the rows whose type is not an item, asked row by row; read whole
    // or a window at a time.
    void expectTitleRowsOfEveryRow(bool windowedRead)
    {
        windowed.setWindowedFrom(windowedRead ? 1 : std::numeric_limits<qsizetype>::max());
        SidebarListModel model(windowed, [this](ItemKind kind) { return state.selection(kind); });
        model.refresh();
        std::vector<int> walked;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.rowType(row) != SidebarListModel::RowType::item)
                walked.push_back(row);
        }
        EXPECT_EQ(model.titleRows(), walked) << (windowedRead ? "read a window at a time" : "read whole");
    }

    template <typename Item>
    QList<Item*> rowsStored()
    {
        auto rows = context().fetch<Item>();
        EXPECT_TRUE(rows.ok());
        return rows.ok() ? *rows : QList<Item*> {};
    }

    // Files each item under `target` with a link of model `Link`.
    template <typename Link, typename Item>
    void fileEveryItem(const QList<Item*>& items, const QUuid& target)
    {
        for (const Item* item : items)
            fileUnder<Link>(item->localId(), target);
    }

    template <typename Link>
    void fileUnder(const QUuid& item, const QUuid& target)
    {
        // The links of events and appointments also name who made them.
        if constexpr (std::is_constructible_v<Link, QUuid, QUuid, QUuid, std::optional<QDateTime>>)
            context().create<Link>(item, target, me, std::nullopt);
        else
            context().create<Link>(item, target, std::nullopt);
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
    t.makeRanked<LocalHabit>(QStringLiteral("habit in odyssey"), 2, 4)->setOdysseyId(odyssey->localId());
    t.makeRanked<LocalHabit>(QStringLiteral("habit deleted"), 2, 4)->setDeletedAt(t.clockNow());
    t.makeRanked<LocalHabit>(QStringLiteral("habit own"), 2, 5);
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
    auto* shownDone = t.makeRanked<LocalGoal>(QStringLiteral("goal done, not hidden"), 4, 1);
    shownDone->setStatus(QStringLiteral("done"));
    t.inputs.hiddenCompletedGoals
        = { hiddenDone->localId(), hiddenOpen->localId(), sharedDone->localId(), task->localId() };
    t.inputs.shownDoneGoals = { shownDone->localId() };
}

// Several shared rows of each kind, their ranks the other way round to their change times,
// two of them changed at the same time.
void sharedLists(WindowedListTest& t)
{
    const auto shared = [&t](auto* item, const char* status) {
        item->setIsShared(true);
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(item)>, LocalHabit>)
            item->setStatus(QString::fromLatin1(status));
    };
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        const int minutes = i == 3 ? 2 : i;
        const char* status = i % 2 ? "done" : "todo";
        shared(t.makeRanked<LocalGoal>(QStringLiteral("shared goal ") + n, 10 - i, minutes), status);
        shared(t.makeRanked<LocalTask>(QStringLiteral("shared task ") + n, 10 - i, minutes), status);
        shared(t.makeRanked<LocalEvent>(QStringLiteral("shared event ") + n, 10 - i, minutes), status);
        shared(t.makeRanked<LocalAppointment>(QStringLiteral("shared appointment ") + n, 10 - i, minutes),
            status);
        shared(t.makeRanked<LocalHabit>(QStringLiteral("shared habit ") + n, 10 - i, minutes), status);
        t.makeRanked<LocalTask>(QStringLiteral("own task ") + n, i, minutes)
            ->setStatus(QString::fromLatin1(status));
    }
}

// Done rows of every kind in any case, changed at the same time across kinds and apart.
void completedRows(WindowedListTest& t)
{
    int minutes = 0;
    for (const char* status : { "done", "Done", "DONE", "todo" }) {
        ++minutes;
        const QString title = QLatin1String(" ") + QLatin1String(status);
        t.makeRanked<LocalTask>(QStringLiteral("task") + title, minutes, minutes)
            ->setStatus(QString::fromLatin1(status));
        auto* goal = t.makeRanked<LocalGoal>(QStringLiteral("goal") + title, 3, minutes);
        goal->setStatus(QString::fromLatin1(status));
        t.inputs.shownDoneGoals.insert(goal->localId());
        t.makeRanked<LocalAppointment>(QStringLiteral("appointment") + title, 2, minutes)
            ->setStatus(QString::fromLatin1(status));
        t.makeRanked<LocalEvent>(QStringLiteral("event") + title, 1, minutes)
            ->setStatus(QString::fromLatin1(status));
    }
    t.makeRanked<LocalTask>(QStringLiteral("task without status"), 1, 2)->setStatus(std::nullopt);
    auto* sharedTask = t.makeRanked<LocalTask>(QStringLiteral("task shared done"), 1, 2);
    sharedTask->setIsShared(true);
    sharedTask->setStatus(QStringLiteral("done"));
    auto* sharedGoal = t.makeRanked<LocalGoal>(QStringLiteral("goal shared open"), 1, 2);
    sharedGoal->setIsShared(true);
    auto* cancelled = t.makeRanked<LocalEvent>(QStringLiteral("event done and cancelled"), 1, 3);
    cancelled->setStatus(QStringLiteral("done"));
    cancelled->setLifecycleStatus(QStringLiteral("cancelled"));
    t.makeRanked<LocalReminder>(QStringLiteral("reminder done"), 1, 2)->setStatus(QStringLiteral("done"));
    t.makeRanked<LocalReminder>(QStringLiteral("reminder open"), 1, 2);
    auto* sharedHabit = t.makeRanked<LocalHabit>(QStringLiteral("habit shared done"), 1, 2);
    sharedHabit->setIsShared(true);
    sharedHabit->setStatusRaw(QStringLiteral("Done"));
    t.makeRanked<LocalHabit>(QStringLiteral("habit shared active"), 1, 2)->setIsShared(true);
    t.makeRanked<LocalHabit>(QStringLiteral("habit archived"), 1, 2)
        ->setStatusRaw(QStringLiteral("archived"));
    t.makeRanked<LocalHabit>(QStringLiteral("habit Archived"), 1, 2)
        ->setStatusRaw(QStringLiteral("Archived"));
    t.makeRanked<LocalHabit>(QStringLiteral("habit done"), 1, 2)->setStatusRaw(QStringLiteral("done"));
    auto* hidden = t.makeRanked<LocalGoal>(QStringLiteral("goal done, hidden"), 1, 2);
    hidden->setStatus(QStringLiteral("done"));
    t.inputs.hiddenCompletedGoals = { hidden->localId() };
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

// Odysseys and reminders: ties of rank and change time, completed only by that exact status,
// deleted, shared and done ones.
void odysseysAndReminders(WindowedListTest& t)
{
    const auto odyssey
        = [&t](const char* title, std::optional<qint64> rank, int minutes, const char* status) {
              auto* made = t.makeRanked<LocalOdyssey>(QString::fromLatin1(title), rank, minutes);
              made->setStatus(QString::fromLatin1(status));
              return made;
          };
    odyssey("odyssey 2 a", 2, 5, "completed");
    odyssey("odyssey 2 b", 2, 5, "in_progress");
    odyssey("odyssey 2 newer", 2, 1, "completed");
    odyssey("odyssey 1", 1, 9, "Completed");
    odyssey("odyssey unranked new", std::nullopt, 2, "completed");
    odyssey("odyssey unranked old", std::nullopt, 8, "not_started");
    odyssey("odyssey deleted", 0, 1, "completed")->setDeletedAt(t.clockNow());
    odyssey("odyssey shared", 3, 5, "completed")->setIsShared(true);
    t.makeRanked<LocalOdyssey>(QStringLiteral("odyssey without status"), 4, 5)->setStatus(std::nullopt);
    t.makeRanked<LocalReminder>(QStringLiteral("reminder a"), 1, 3);
    t.makeRanked<LocalReminder>(QStringLiteral("reminder b"), std::nullopt, 3);
    t.makeRanked<LocalReminder>(QStringLiteral("reminder newest"), 9, 0);
    t.makeRanked<LocalReminder>(QStringLiteral("reminder done"), 2, 4)->setStatus(QStringLiteral("done"));
    t.makeRanked<LocalReminder>(QStringLiteral("reminder deleted"), 1, 1)->setDeletedAt(t.clockNow());
    t.makeRanked<LocalGoal>(QStringLiteral("goal"), 2, 5);
    t.makeRanked<LocalTask>(QStringLiteral("task"), 2, 5);
}

// Titles that collation sets apart from their code points (case, accents, numbers, empty
// ones, emoji) on every kind with an alphabetical list, equal titles changed at the same time
// and apart, and done, shared and removed ones among them.
void trickyTitles(WindowedListTest& t)
{
    const QStringList titles { QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("APPLE"),
        QStringLiteral("école"), QStringLiteral("Ecole"), QStringLiteral("Zebra"), QStringLiteral("über"),
        QStringLiteral("item 10"), QStringLiteral("item 2"), QString(), QStringLiteral(""),
        QStringLiteral("😀 smile"), QStringLiteral("smile"), QStringLiteral("-dash") };
    int made = 0;
    for (const QString& title : titles) {
        for (int copy = 0; copy < 2; ++copy) {
            const int minutes = copy == 0 ? 4 : made % 3;
            t.makeRanked<LocalGoal>(title, made % 5, minutes);
            t.makeRanked<LocalTask>(title, std::nullopt, minutes);
            t.makeRanked<LocalEvent>(title, made % 2, minutes);
            t.makeRanked<LocalAppointment>(title, 1, minutes);
            ++made;
        }
    }
    t.makeRanked<LocalGoal>(QStringLiteral("apple done"), 1, 1)->setStatus(QStringLiteral("done"));
    t.makeRanked<LocalTask>(QStringLiteral("apple shared"), 1, 1)->setIsShared(true);
    t.makeRanked<LocalEvent>(QStringLiteral("apple removed"), 1, 1)->setDeletedAt(t.clockNow());
    t.makeRanked<LocalAppointment>(QStringLiteral("apple done"), 1, 1)->setStatus(QStringLiteral("done"));
}

void PrintTo(const StoreCase& store, std::ostream* out)
{
    *out << store.name;
}

const StoreCase everyStore[] = {
    { "ranked rows of every kind", rankedAcrossKinds },
    { "unranked rows after the ranked ones", unrankedAfterRanked },
    { "equal rank and change time", fullTies },
    { "done and cancelled rows in any case", doneAndCancelled },
    { "shared rows, odyssey members and deleted rows", sharedMembersAndDeleted },
    { "hidden completed goals", hiddenCompletedGoals },
    { "done rows of every kind", completedRows },
    { "shared lists", sharedLists },
    { "more rows than a page", manyRows },
    { "odysseys and reminders", odysseysAndReminders },
    { "titles collation sets apart", trickyTitles },
};

} // namespace

TEST_P(WindowedStoreTest, ShowsTheRowsOfTheWholeListInItsOrder)
{
    GetParam().fill(*this);
    save();
    const QStringList expected = whole();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(windowedRows(), expected) << GetParam().name;
}

TEST_P(WindowedStoreTest, ShowsTheWholeListsRowsWhereverTheThumbJumps)
{
    GetParam().fill(*this);
    save();
    const QStringList expected = viewRows(false);
    EXPECT_EQ(jumpedRows(), expected) << GetParam().name;
}

// Each list counted as its table's rows less the rows it leaves out, as a start after
// another program wrote the store counts a long list: the rows of the list read whole.
TEST_P(WindowedStoreTest, CountsItsListsByTheRowsTheyLeaveOut)
{
    GetParam().fill(*this);
    save();
    context().reader().setPlainCountSteps(0);
    const QStringList expected = whole();
    EXPECT_EQ(windowedRows(), expected) << GetParam().name;
}

TEST_P(WindowedStoreTest, NamesItsTitleRowsWithoutAskingEveryRow)
{
    GetParam().fill(*this);
    save();
    expectTitleRowsOfEveryRow(false);
    expectTitleRowsOfEveryRow(true);
}

INSTANTIATE_TEST_SUITE_P(Stores, WindowedStoreTest, testing::ValuesIn(everyStore),
    [](const testing::TestParamInfo<StoreCase>& info) { return "case" + std::to_string(info.index); });

namespace {

// Which of the category and tag filters a view case sets (see WindowedViewTest::fileUnder).
enum class Filter { none, category, tags, categoryAndTag };

struct ViewCase
{
    const char* name;
    SidebarViewType view;
    GoalSortMode mode;
    Filter filter = Filter::none;
};

void PrintTo(const ViewCase& view, std::ostream* out)
{
    *out << view.name;
}

class WindowedViewTest : public WindowedListTest,
                         public testing::WithParamInterface<std::tuple<ViewCase, StoreCase>>
{
protected:
    // Fills the case's store and shows its view in its order and filter.
    void showCase()
    {
        const auto& [view, store] = GetParam();
        store.fill(*this);
        save();
        if (view.filter != Filter::none) {
            forEachFamily([this](auto family) { fileFamily(family); });
            save();
        }
        inputs.view = view.view;
        // The kinds without a mode of their own (habits, reminders) follow the goals' one.
        inputs.modes.goals = view.view == SidebarViewType::all || view.view == SidebarViewType::goals
            ? view.mode
            : GoalSortMode::manual;
        if (const std::optional<ItemKind> kind = SidebarViewTypes::kindOf(view.view))
            inputs.modes.ownMode(*kind) = view.mode;
        if (view.filter == Filter::category || view.filter == Filter::categoryAndTag)
            inputs.filter.category = category;
        if (view.filter == Filter::tags)
            inputs.filter.tags = { tagA, tagB };
        if (view.filter == Filter::categoryAndTag)
            inputs.filter.tags = { tagA };
    }

    // Files the family's items in the store's order under the category (every other one),
    // tag A (every third) and tag B (every fifth, from the second), and every item under
    // another category; and a link to an item that is not stored.
    template <typename Family>
    void fileFamily(Family)
    {
        using CategoryLink = typename Family::CategoryLink;
        using TagLink = typename Family::TagLink;
        const QList<typename Family::Item*> items = rowsStored<typename Family::Item>();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QUuid id = items.at(i)->localId();
            if (i % 2 == 0)
                fileUnder<CategoryLink>(id, category);
            if (i % 3 == 0)
                fileUnder<TagLink>(id, tagA);
            if (i % 5 == 1)
                fileUnder<TagLink>(id, tagB);
            fileUnder<CategoryLink>(id, otherCategory);
        }
        fileUnder<CategoryLink>(QUuid::createUuid(), category);
    }

    const QUuid category = QUuid::createUuid();
    const QUuid otherCategory = QUuid::createUuid();
    const QUuid tagA = QUuid::createUuid();
    const QUuid tagB = QUuid::createUuid();
};

} // namespace

// Each view in each order the store gives: its sections, headers and rows as the lists
// read whole show them.
TEST_P(WindowedViewTest, ShowsTheRowsOfTheWholeListsInTheirOrder)
{
    const auto& [view, store] = GetParam();
    showCase();
    const QStringList expected = viewRows(false);
    EXPECT_EQ(viewRows(true), expected) << view.name << ", " << store.name;
}

TEST_P(WindowedViewTest, ShowsTheWholeListsRowsWhereverTheThumbJumps)
{
    const auto& [view, store] = GetParam();
    showCase();
    const QStringList expected = viewRows(false);
    EXPECT_EQ(jumpedRows(), expected) << view.name << ", " << store.name;
}

TEST_P(WindowedViewTest, CountsItsListsByTheRowsTheyLeaveOut)
{
    const auto& [view, store] = GetParam();
    showCase();
    context().reader().setPlainCountSteps(0);
    const QStringList expected = viewRows(false);
    EXPECT_EQ(viewRows(true), expected) << view.name << ", " << store.name;
}

TEST_P(WindowedViewTest, NamesItsTitleRowsWithoutAskingEveryRow)
{
    showCase();
    expectTitleRowsOfEveryRow(false);
    expectTitleRowsOfEveryRow(true);
}

// Orders that group their rows under titles, read whole.
TEST_F(WindowedListTest, NamesTheGroupTitleRowsOfEveryOrder)
{
    manyRows(*this);
    unrankedAfterRanked(*this);
    save();
    for (const GoalSortMode mode : GoalSortModes::allCases()) {
        SCOPED_TRACE(GoalSortModes::rawValue(mode).toStdString());
        inputs.modes.goals = mode;
        expectTitleRowsOfEveryRow(false);
        expectTitleRowsOfEveryRow(true);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, WindowedViewTest,
    testing::Combine(
        testing::Values(ViewCase { "All, completed", SidebarViewType::all, GoalSortMode::completed },
            ViewCase { "Goals, manual", SidebarViewType::goals, GoalSortMode::manual },
            ViewCase { "Goals, completed", SidebarViewType::goals, GoalSortMode::completed },
            ViewCase { "Tasks, manual", SidebarViewType::tasks, GoalSortMode::manual },
            ViewCase { "Tasks, completed", SidebarViewType::tasks, GoalSortMode::completed },
            ViewCase { "Events, manual", SidebarViewType::events, GoalSortMode::manual },
            ViewCase { "Events, completed", SidebarViewType::events, GoalSortMode::completed },
            ViewCase { "Appointments, manual", SidebarViewType::appointments, GoalSortMode::manual },
            ViewCase { "Appointments, completed", SidebarViewType::appointments, GoalSortMode::completed },
            ViewCase { "Habits, manual", SidebarViewType::habits, GoalSortMode::manual },
            ViewCase { "Habits, completed", SidebarViewType::habits, GoalSortMode::completed },
            ViewCase { "Reminders, manual", SidebarViewType::reminders, GoalSortMode::manual },
            ViewCase { "Reminders, due date", SidebarViewType::reminders, GoalSortMode::dueDate },
            ViewCase { "Odysseys, manual", SidebarViewType::odysseys, GoalSortMode::manual },
            ViewCase { "Odysseys, completed", SidebarViewType::odysseys, GoalSortMode::completed },
            ViewCase {
                "All, manual, a category", SidebarViewType::all, GoalSortMode::manual, Filter::category },
            ViewCase {
                "All, completed, two tags", SidebarViewType::all, GoalSortMode::completed, Filter::tags },
            ViewCase { "Goals, manual, a category and a tag", SidebarViewType::goals, GoalSortMode::manual,
                Filter::categoryAndTag },
            ViewCase { "Goals, completed, a category", SidebarViewType::goals, GoalSortMode::completed,
                Filter::category },
            ViewCase {
                "Tasks, manual, two tags", SidebarViewType::tasks, GoalSortMode::manual, Filter::tags },
            ViewCase { "Tasks, completed, a category and a tag", SidebarViewType::tasks,
                GoalSortMode::completed, Filter::categoryAndTag },
            ViewCase { "Events, manual, a category", SidebarViewType::events, GoalSortMode::manual,
                Filter::category },
            ViewCase { "Appointments, completed, two tags", SidebarViewType::appointments,
                GoalSortMode::completed, Filter::tags },
            ViewCase { "Habits, manual, a category and a tag", SidebarViewType::habits, GoalSortMode::manual,
                Filter::categoryAndTag },
            ViewCase {
                "Habits, priority, two tags", SidebarViewType::habits, GoalSortMode::priority, Filter::tags },
            ViewCase { "Goals, alphabetical", SidebarViewType::goals, GoalSortMode::alphabetical },
            ViewCase { "Tasks, alphabetical", SidebarViewType::tasks, GoalSortMode::alphabetical },
            ViewCase { "Events, alphabetical", SidebarViewType::events, GoalSortMode::alphabetical },
            ViewCase {
                "Appointments, alphabetical", SidebarViewType::appointments, GoalSortMode::alphabetical },
            ViewCase { "Goals, alphabetical, a category", SidebarViewType::goals, GoalSortMode::alphabetical,
                Filter::category },
            ViewCase { "Tasks, alphabetical, two tags", SidebarViewType::tasks, GoalSortMode::alphabetical,
                Filter::tags }),
        testing::ValuesIn(everyStore)),
    [](const testing::TestParamInfo<std::tuple<ViewCase, StoreCase>>& info) {
        return "view" + std::to_string(info.index / std::size(everyStore)) + "store"
            + std::to_string(info.index % std::size(everyStore));
    });

// Orders and filters the store cannot give keep the lists read whole, in every view.
TEST_F(WindowedListTest, OtherOrdersAndFiltersReadTheListWhole)
{
    makeRanked<LocalGoal>(QStringLiteral("goal"), 1, 1);
    makeRanked<LocalTask>(QStringLiteral("task"), 1, 1);
    makeRanked<LocalEvent>(QStringLiteral("event"), 1, 1);
    makeRanked<LocalAppointment>(QStringLiteral("appointment"), 1, 1);
    // The completed order lists the done ones.
    makeRanked<LocalGoal>(QStringLiteral("goal done"), 1, 1)->setStatus(QStringLiteral("done"));
    makeRanked<LocalTask>(QStringLiteral("task done"), 1, 1)->setStatus(QStringLiteral("done"));
    makeRanked<LocalEvent>(QStringLiteral("event done"), 1, 1)->setStatus(QStringLiteral("done"));
    makeRanked<LocalAppointment>(QStringLiteral("appointment done"), 1, 1)->setStatus(QStringLiteral("done"));
    save();
    const QUuid category = QUuid::createUuid();
    fileEveryItem<LocalGoalCategory>(rowsStored<LocalGoal>(), category);
    fileEveryItem<LocalTaskCategory>(rowsStored<LocalTask>(), category);
    fileEveryItem<LocalEventCategory>(rowsStored<LocalEvent>(), category);
    fileEveryItem<LocalAppointmentCategory>(rowsStored<LocalAppointment>(), category);
    save();
    windowed.setWindowedFrom(1);
    const auto windowedNow = [this] {
        const QList<SidebarSection> sections = windowed.sections();
        return std::any_of(sections.cbegin(), sections.cend(),
            [](const SidebarSection& section) { return bool(section.window); });
    };
    for (const SidebarViewType view : { SidebarViewType::all, SidebarViewType::goals, SidebarViewType::tasks,
             SidebarViewType::events, SidebarViewType::appointments }) {
        SCOPED_TRACE(SidebarViewTypes::rawValue(view).toStdString());
        inputs = {};
        inputs.view = view;
        GoalSortMode& mode = view == SidebarViewType::all
            ? inputs.modes.goals
            : inputs.modes.ownMode(*SidebarViewTypes::kindOf(view));
        EXPECT_TRUE(windowedNow()) << "the manual order";
        // A kind's own list by the key the store keeps of its titles; the kinds together would
        // merge by those keys.
        mode = GoalSortMode::alphabetical;
        EXPECT_EQ(windowedNow(), view != SidebarViewType::all) << "the alphabetical order";
        for (const GoalSortMode other : { GoalSortMode::priority, GoalSortMode::dueDate }) {
            mode = other;
            EXPECT_FALSE(windowedNow()) << GoalSortModes::rawValue(other).toStdString();
        }
        mode = GoalSortMode::completed;
        EXPECT_TRUE(windowedNow()) << "the completed order";
        mode = GoalSortMode::manual;
        inputs.filter.category = category;
        EXPECT_TRUE(windowedNow()) << "a filter";
        inputs.filter = {};
        // More hidden goals than one statement binds: the store leaves them out by their
        // status, so any number of them, with a filter or not, is read from the store.
        for (int i = 0; i < 30'001; ++i)
            inputs.hiddenCompletedGoals.insert(QUuid::createUuid());
        EXPECT_TRUE(windowedNow()) << "many hidden goals";
        mode = GoalSortMode::completed;
        EXPECT_TRUE(windowedNow()) << "many hidden goals, the completed order shows them";
        mode = GoalSortMode::manual;
        inputs.filter.category = category;
        EXPECT_TRUE(windowedNow()) << "many hidden goals and two filed ones";
    }
    // The habits keep the store's order in every mode; only a filter reads them whole.
    inputs = {};
    inputs.view = SidebarViewType::habits;
    makeRanked<LocalHabit>(QStringLiteral("habit"), 1, 1);
    makeRanked<LocalHabit>(QStringLiteral("habit archived"), 1, 1)->setStatusRaw(QStringLiteral("archived"));
    fileEveryItem<LocalHabitCategory>(rowsStored<LocalHabit>(), category);
    save();
    for (const GoalSortMode mode : GoalSortModes::allCases()) {
        inputs.modes.goals = mode;
        EXPECT_TRUE(windowedNow()) << "habits, " << GoalSortModes::rawValue(mode).toStdString();
    }
    inputs.filter.tags = { QUuid::createUuid() };
    EXPECT_FALSE(windowedNow()) << "habits, a filter that keeps none";
    inputs.filter = { category, {} };
    EXPECT_TRUE(windowedNow()) << "habits, a filter";
    // The reminders keep the store's order in every mode, the odysseys in the manual and
    // completed orders.
    makeRanked<LocalReminder>(QStringLiteral("reminder"), 1, 1);
    makeRanked<LocalOdyssey>(QStringLiteral("odyssey"), 1, 1)->setStatus(QStringLiteral("completed"));
    save();
    for (const GoalSortMode mode : GoalSortModes::allCases()) {
        SCOPED_TRACE(GoalSortModes::rawValue(mode).toStdString());
        inputs = {};
        inputs.view = SidebarViewType::reminders;
        inputs.modes.goals = mode;
        EXPECT_TRUE(windowedNow()) << "reminders";
        inputs.view = SidebarViewType::odysseys;
        inputs.modes.odysseys = mode;
        EXPECT_EQ(windowedNow(), mode == GoalSortMode::manual || mode == GoalSortMode::completed)
            << "odysseys";
    }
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

// A filtered list read a window at a time follows its links: an item filed under the
// category comes in at its place, one taken out of it leaves, and the selection is found.
TEST_F(WindowedListTest, AFilteredListFollowsItsItemsFiledAndTakenOut)
{
    QList<LocalGoal*> goals;
    for (int i = 0; i < 30; ++i)
        goals.append(makeRanked<LocalGoal>(QStringLiteral("goal %1").arg(i, 2, 10, QLatin1Char('0')), i, 1));
    const QUuid category = QUuid::createUuid();
    QList<LocalGoalCategory*> links;
    for (int i = 0; i < 30; i += 2)
        links.append(context().create<LocalGoalCategory>(goals[i]->localId(), category, std::nullopt));
    save();
    inputs.filter.category = category;
    windowed.setWindowedFrom(1);
    SidebarListModel model(windowed, [this](ItemKind kind) { return state.selection(kind); });
    model.refresh();
    ASSERT_TRUE(windowed.sections().first().window);
    ASSERT_EQ(model.rowCount(), 16);
    EXPECT_EQ(model.itemAt(1)->sortTitle(), QStringLiteral("goal 00"));
    state.select(ItemKind::goal, goals[20]->localId());
    EXPECT_EQ(model.selectedRow(), 11);

    fileUnder<LocalGoalCategory>(goals[3]->localId(), category);
    context().remove(links[0]);
    save();
    model.refresh();
    ASSERT_EQ(model.rowCount(), 16);
    EXPECT_EQ(model.itemAt(1)->sortTitle(), QStringLiteral("goal 02"));
    EXPECT_EQ(model.itemAt(2)->sortTitle(), QStringLiteral("goal 03"));
    EXPECT_EQ(model.selectedRow(), 11);
    EXPECT_EQ(viewRows(true), viewRows(false));
}

// A view of two long sections: the shared section's header and rows follow the own
// rows, and a selection among the shared rows is found without merging the own list.
TEST_F(WindowedListTest, TheSharedSectionFollowsTheOwnWindow)
{
    for (int i = 0; i < 300; ++i)
        makeRanked<LocalTask>(QStringLiteral("task %1").arg(i, 3, 10, QLatin1Char('0')), i, 1);
    QList<LocalTask*> shared;
    for (int i = 0; i < 50; ++i) {
        shared.append(
            makeRanked<LocalTask>(QStringLiteral("shared %1").arg(i, 2, 10, QLatin1Char('0')), 0, i));
        shared.last()->setIsShared(true);
    }
    save();
    inputs.view = SidebarViewType::tasks;
    windowed.setWindowedFrom(1);
    SidebarListModel model(windowed, [this](ItemKind kind) { return state.selection(kind); });
    model.refresh();
    ASSERT_EQ(model.rowCount(), 352);
    state.select(ItemKind::task, shared[20]->localId());
    EXPECT_EQ(model.selectedRow(), 322);
    EXPECT_LT(model.namedRows(), 200) << "the own list was not merged to find the selection";
    EXPECT_EQ(model.rowOf(QStringLiteral("shared"), shared[20]->localId()), 322);
    EXPECT_EQ(model.rowOf(QStringLiteral("own"), shared[20]->localId()), -1);
    EXPECT_EQ(model.positionInSection(322), 20);
    EXPECT_EQ(model.sectionOf(322).key, QStringLiteral("shared"));
    EXPECT_TRUE(model.data(model.index(322), SidebarListModel::SelectedRole).toBool());
    EXPECT_EQ(model.rowKey(322).id, shared[20]->localId());
    EXPECT_EQ(model.rowType(0), SidebarListModel::RowType::header);
    EXPECT_EQ(model.itemAt(1)->sortTitle(), QStringLiteral("task 000"));
    EXPECT_EQ(model.itemAt(300)->sortTitle(), QStringLiteral("task 299"));
    ASSERT_EQ(model.rowType(301), SidebarListModel::RowType::header);
    EXPECT_EQ(model.data(model.index(301)).toString(), QStringLiteral("Shared Tasks (50)"));
    EXPECT_EQ(model.sectionOf(301).key, QStringLiteral("shared"));
    // Newest change first: "shared 00" was changed last.
    EXPECT_EQ(model.itemAt(302)->sortTitle(), QStringLiteral("shared 00"));
    EXPECT_EQ(model.itemAt(351)->sortTitle(), QStringLiteral("shared 49"));
    EXPECT_FALSE(model.itemAt(352));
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

// The case's lists as sources that count their reads, and every row as a stable sort of
// them all orders it.
struct MergeFixture
{
    std::vector<MergedRows::Source> sources;
    std::vector<std::pair<MergedRows::Key, QUuid>> all;
    int reads = 0;
    // Whole rows read, and keys read alone (only by sources that give them).
    qsizetype rowsRead = 0;
    qsizetype keysRead = 0;

    MergeFixture(const MergeCase& c, bool givesKeys)
    {
        for (std::size_t l = 0; l < c.lists.size(); ++l) {
            auto heads = std::make_shared<std::vector<MergedRows::Head>>();
            const qsizetype given
                = c.given.empty() || c.given[l] < 0 ? qsizetype(c.lists[l].size()) : c.given[l];
            for (qsizetype i = 0; i < qsizetype(c.lists[l].size()); ++i) {
                const QUuid id = QUuid::createUuid();
                if (i < given) {
                    heads->push_back({ { id, ItemKind::goal }, c.lists[l][std::size_t(i)] });
                    all.emplace_back(c.lists[l][std::size_t(i)], id);
                }
            }
            const auto window = [heads](qsizetype offset, qsizetype limit) {
                const auto first = heads->begin() + std::min(offset, qsizetype(heads->size()));
                return std::vector<MergedRows::Head>(
                    first, first + std::min(limit, qsizetype(heads->end() - first)));
            };
            MergedRows::Source source { qsizetype(c.lists[l].size()),
                [this, window](qsizetype offset, qsizetype limit) {
                    ++reads;
                    std::vector<MergedRows::Head> rows = window(offset, limit);
                    rowsRead += qsizetype(rows.size());
                    return rows;
                } };
            if (givesKeys)
                source.keys = [this, window](qsizetype offset, qsizetype limit) {
                    ++reads;
                    std::vector<MergedRows::Key> keys;
                    for (const MergedRows::Head& head : window(offset, limit))
                        keys.push_back(head.key);
                    keysRead += qsizetype(keys.size());
                    return keys;
                };
            sources.push_back(std::move(source));
        }
        std::stable_sort(
            all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
};

} // namespace

TEST_P(MergedRowsTest, MergesAsAStableSortOfTheListsWould)
{
    const MergeCase& c = GetParam();
    MergeFixture lists(c, false);
    auto& all = lists.all;
    const int& reads = lists.reads;
    MergedRows merged(std::move(lists.sources));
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

// A jump passes over the rows before the place by their keys and reads whole rows only of
// the block it lands in; rows reached in any order, far and near, forward and back, are
// those a stable sort gives, whatever the block's size.
TEST_P(MergedRowsTest, FindsTheSameRowsWhereverItJumps)
{
    const MergeCase& c = GetParam();
    for (const qsizetype block : { qsizetype(1), qsizetype(7), MergedRows::DefaultBlockRows }) {
        SCOPED_TRACE(block);
        MergeFixture lists(c, true);
        MergedRows merged(std::move(lists.sources), block);
        const qsizetype rows = qsizetype(lists.all.size());
        if (rows == 0) {
            EXPECT_FALSE(merged.at(0)) << c.name;
            continue;
        }
        const MergedRows::Entry* last = merged.at(rows - 1);
        ASSERT_TRUE(last) << c.name;
        EXPECT_EQ(last->id, lists.all.back().second) << c.name;
        EXPECT_LE(lists.rowsRead, block) << c.name << ": whole rows read for a jump to the end";
        std::vector<qsizetype> order { 0, rows / 2, rows / 2 + 1, rows / 4, rows - 2 };
        const qsizetype stride = std::gcd(rows, qsizetype(13)) == 1 ? 13 : 17;
        for (qsizetype i = 0; i < rows; ++i)
            order.push_back(i * stride % rows);
        for (const qsizetype position : order) {
            if (position < 0 || position >= rows)
                continue;
            const MergedRows::Entry* entry = merged.at(position);
            ASSERT_TRUE(entry) << c.name << " row " << position;
            EXPECT_EQ(entry->id, lists.all[std::size_t(position)].second) << c.name << " row " << position;
        }
        EXPECT_FALSE(merged.at(rows)) << c.name;
    }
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
