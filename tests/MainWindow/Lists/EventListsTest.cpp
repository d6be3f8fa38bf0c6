#include "ListFixture.h"

#include "Veyrune/MainWindow/Lists/EventLists.h"
#include "Veyrune/MainWindow/Lists/SortModes.h"
#include "Veyrune/Models/ItemKindOf.h"

// Events and appointments follow one set of rules; every case runs for both.
namespace {

template <typename Item>
class EventListsTest : public ListFixture
{
protected:
    Item* item(const QString& title, std::optional<QString> status = std::nullopt,
        std::optional<QString> lifecycle = std::nullopt)
    {
        Item* made = this->template make<Item>(title);
        made->setStatus(status);
        made->setLifecycleStatus(lifecycle);
        return made;
    }

    QStringList sorted(GoalSortMode mode, const ItemListFilter& filter = {})
    {
        return titles(EventLists::sorted(this->context(), this->template all<Item>(), filter, mode));
    }

    QStringList shared(GoalSortMode mode)
    {
        return titles(EventLists::shared(this->context(), this->template all<Item>(), {}, mode));
    }
};

using Kinds = testing::Types<LocalEvent, LocalAppointment>;
TYPED_TEST_SUITE(EventListsTest, Kinds);

} // namespace

TYPED_TEST(EventListsTest, DoneAndCancelledItemsLeaveTheOpenLists)
{
    this->item(QStringLiteral("Open"));
    this->item(QStringLiteral("Done"), QStringLiteral("Done"));
    this->item(QStringLiteral("Cancelled"), QStringLiteral("todo"), QStringLiteral("CANCELLED"));
    this->item(QStringLiteral("Cancelled and done"), QStringLiteral("done"), QStringLiteral("cancelled"));
    this->item(QStringLiteral("Reschedule needed"), std::nullopt, QStringLiteral("reschedule_needed"));
    for (GoalSortMode mode :
        { GoalSortMode::manual, GoalSortMode::alphabetical, GoalSortMode::priority, GoalSortMode::dueDate })
        EXPECT_EQ(this->sorted(mode).size(), 2) << GoalSortModes::rawValue(mode).toStdString();
    EXPECT_EQ(this->sorted(GoalSortMode::alphabetical), (QStringList { "Open", "Reschedule needed" }));
    EXPECT_EQ(this->sorted(GoalSortMode::completed), (QStringList { "Cancelled and done", "Done" }));
}

TYPED_TEST(EventListsTest, TheSharedListIsKeptByModeButNeverSorted)
{
    for (const char* title : { "b shared", "a shared", "c own" }) {
        auto* made = this->item(QString::fromUtf8(title));
        made->setIsShared(title[2] == 's');
    }
    this->item(QStringLiteral("shared done"), QStringLiteral("done"))->setIsShared(true);
    EXPECT_EQ(this->shared(GoalSortMode::alphabetical), (QStringList { "a shared", "b shared" }));
    EXPECT_EQ(this->shared(GoalSortMode::completed), QStringList { "shared done" });
    EXPECT_EQ(this->sorted(GoalSortMode::manual), QStringList { "c own" });
}

TYPED_TEST(EventListsTest, DeletedItemsAndOdysseyMembersAreInNoList)
{
    this->item(QStringLiteral("Deleted"))->setDeletedAt(this->base);
    this->item(QStringLiteral("In an odyssey"))->setOdysseyId(QUuid::createUuid());
    const QList<TypeParam*> everything = this->context().template fetch<TypeParam>().value();
    EXPECT_TRUE(EventLists::sorted(this->context(), everything, {}, GoalSortMode::manual).isEmpty());
    EXPECT_TRUE(EventLists::shared(this->context(), everything, {}, GoalSortMode::manual).isEmpty());
}

// Their links also name the user who made them; the filters read the item
// and the category or tag past it.
TYPED_TEST(EventListsTest, TheFiltersKeepTheItemsTheirCategoryAndTagLinksName)
{
    using Family = ItemFamily<itemKindOf<TypeParam>>;
    const QUuid category = QUuid::createUuid();
    const QUuid tag = QUuid::createUuid();
    const QUuid user = QUuid::createUuid();
    TypeParam* both = this->item(QStringLiteral("Both"));
    TypeParam* filed = this->item(QStringLiteral("Filed"));
    this->item(QStringLiteral("Neither"));
    for (TypeParam* made : { both, filed })
        this->context().template create<typename Family::CategoryLink>(
            made->localId(), category, user, std::nullopt);
    this->context().template create<typename Family::TagLink>(both->localId(), tag, user, std::nullopt);
    EXPECT_EQ(this->sorted(GoalSortMode::alphabetical, { category, {} }), (QStringList { "Both", "Filed" }));
    EXPECT_EQ(this->sorted(GoalSortMode::alphabetical, { category, { tag } }), QStringList { "Both" });
    EXPECT_TRUE(this->sorted(GoalSortMode::alphabetical, { user, {} }).isEmpty());
}

TYPED_TEST(EventListsTest, DueDateIgnoresTheStartAndBreaksTiesByRankThenTitle)
{
    this->item(QStringLiteral("No target, early start"))->setStartDate(this->at(2020, 1, 1));
    this->item(QStringLiteral("b"))->setTargetDate(this->at(2026, 3, 9, 12));
    this->item(QStringLiteral("a"))->setTargetDate(this->at(2026, 3, 9, 12));
    auto* ranked = this->item(QStringLiteral("z ranked"));
    ranked->setTargetDate(this->at(2026, 3, 9, 12));
    ranked->setDueDateRank(0);
    EXPECT_EQ(this->sorted(GoalSortMode::dueDate),
        (QStringList { "z ranked", "a", "b", "No target, early start" }));
}

TEST(SortModesTest, AKindsOwnModeHoldsOnlyWhileItsViewIsShown)
{
    SortModes modes;
    modes.goals = GoalSortMode::priority;
    modes.events = GoalSortMode::alphabetical;
    modes.tasks = GoalSortMode::dueDate;
    EXPECT_EQ(modes.forKind(ItemKind::event, SidebarViewType::events), GoalSortMode::alphabetical);
    EXPECT_EQ(modes.forKind(ItemKind::event, SidebarViewType::all), GoalSortMode::priority);
    EXPECT_EQ(modes.forKind(ItemKind::task, SidebarViewType::goals), GoalSortMode::priority);
    EXPECT_EQ(modes.forKind(ItemKind::habit, SidebarViewType::habits), GoalSortMode::priority);
    EXPECT_EQ(modes.forKind(ItemKind::goal, SidebarViewType::goals), GoalSortMode::priority);
}
