#include "Veyrune/Calendar/State/CalendarFilters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CalendarFiltersTest, StartsWithEveryKindAndNothingSwitchedOff)
{
    const CalendarFilters filters;
    EXPECT_EQ(filters.selectedEntityTypes().size(), 7);
    EXPECT_TRUE(filters.selectedCategoryIds().isEmpty());
    EXPECT_TRUE(filters.selectedTagIds().isEmpty());
    EXPECT_EQ(filters.selection(), CalendarFilterSelection::everything());
    EXPECT_FALSE(filters.viewMode());
    EXPECT_FALSE(filters.pendingScheduleItem());
}

// The item waiting to be scheduled is not a filter: clearing the filters
// keeps it, and only a different item (or none) is a change.
TEST(CalendarFiltersTest, TheItemWaitingToBeScheduledOutlivesTheFiltersAndChangesOnce)
{
    CalendarFilters filters;
    QSignalSpy pending(&filters, &CalendarFilters::pendingScheduleItemChanged);
    QSignalSpy filtered(&filters, &CalendarFilters::filtersChanged);
    const PendingScheduleItem report { QUuid::createUuid(), QStringLiteral("Write report"),
        QStringLiteral("task"), 45 };
    filters.setPendingScheduleItem(report);
    filters.setPendingScheduleItem(report);
    EXPECT_EQ(pending.size(), 1);
    EXPECT_EQ(filtered.size(), 0);

    filters.setEntityTypeSelected(QStringLiteral("Task"), false);
    filters.clearAll();
    EXPECT_EQ(filters.pendingScheduleItem(), report);

    PendingScheduleItem longer = report;
    longer.durationMinutes = 90;
    filters.setPendingScheduleItem(longer);
    filters.setPendingScheduleItem(std::nullopt);
    EXPECT_EQ(pending.size(), 3);
    EXPECT_FALSE(filters.pendingScheduleItem());
}

// The categories and tags chosen in the filter are the ones the calendar leaves out.
TEST(CalendarFiltersTest, TheSelectionCarriesWhatWasSwitchedOff)
{
    CalendarFilters filters;
    const QUuid category = QUuid::createUuid();
    const QUuid tag = QUuid::createUuid();
    filters.setCategorySelected(category, true);
    filters.setTagSelected(tag, true);
    filters.setEntityTypeSelected(QStringLiteral("Task"), false);
    const CalendarFilterSelection selection = filters.selection();
    EXPECT_EQ(selection.hiddenCategoryIds, QSet<QUuid> { category });
    EXPECT_EQ(selection.hiddenTagIds, QSet<QUuid> { tag });
    EXPECT_FALSE(selection.shows(QStringLiteral("Task")));
    EXPECT_TRUE(selection.shows(QStringLiteral("Goal")));
}

// Every change reaches its own signal and the common one exactly once; a
// change to what is already there reaches neither.
struct FilterChange
{
    const char* name;
    const char* signal;
    std::function<void(CalendarFilters&)> change;
    std::function<bool(const CalendarFilters&)> took;
};

class CalendarFilterChangeTest : public testing::TestWithParam<FilterChange>
{ };

const QUuid Work = QUuid::createUuid();
const QUuid Urgent = QUuid::createUuid();

TEST_P(CalendarFilterChangeTest, isSignalledOnceAndARepeatNotAtAll)
{
    CalendarFilters filters;
    QSignalSpy own(&filters, GetParam().signal);
    QSignalSpy any(&filters, &CalendarFilters::filtersChanged);

    GetParam().change(filters);
    EXPECT_TRUE(GetParam().took(filters));
    EXPECT_EQ(own.count(), 1);
    EXPECT_EQ(any.count(), 1);

    GetParam().change(filters);
    EXPECT_EQ(own.count(), 1);
    EXPECT_EQ(any.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Filters, CalendarFilterChangeTest,
    testing::Values(FilterChange { "kindLeftOut", SIGNAL(entityTypesChanged()),
                        [](CalendarFilters& f) { f.setEntityTypeSelected(QStringLiteral("Habit"), false); },
                        [](const CalendarFilters& f) {
                            return !f.selectedEntityTypes().contains(QStringLiteral("Habit"))
                                && f.selectedEntityTypes().size() == 6;
                        } },
        FilterChange { "categoryChosen", SIGNAL(categoriesChanged()),
            [](CalendarFilters& f) { f.setCategorySelected(Work, true); },
            [](const CalendarFilters& f) { return f.selectedCategoryIds() == QSet<QUuid> { Work }; } },
        FilterChange { "tagsReplaced", SIGNAL(tagsChanged()),
            [](CalendarFilters& f) {
                f.setSelectedTagIds({ Urgent, Work });
            },
            [](const CalendarFilters& f) {
                return f.selectedTagIds() == QSet<QUuid> { Urgent, Work };
            } }),
    [](const testing::TestParamInfo<FilterChange>& info) { return info.param.name; });

TEST(CalendarFiltersTest, AViewModeChangeIsNoFilterChange)
{
    CalendarFilters filters;
    QSignalSpy mode(&filters, &CalendarFilters::viewModeChanged);
    QSignalSpy any(&filters, &CalendarFilters::filtersChanged);

    filters.setViewMode(CalendarViewMode::week);
    filters.setViewMode(CalendarViewMode::week);
    EXPECT_EQ(filters.viewMode(), CalendarViewMode::week);
    EXPECT_EQ(mode.count(), 1);
    filters.setViewMode(std::nullopt);
    EXPECT_EQ(mode.count(), 2);
    EXPECT_EQ(any.count(), 0);
}

TEST(CalendarFiltersTest, UnselectingWhatIsNotChosenSaysNothing)
{
    CalendarFilters filters;
    QSignalSpy any(&filters, &CalendarFilters::filtersChanged);
    filters.setCategorySelected(Work, false);
    filters.setTagSelected(Urgent, false);
    filters.setEntityTypeSelected(QStringLiteral("Goal"), true);
    EXPECT_EQ(any.count(), 0);
}

// The panel's count is each thing the calendar hides; clearing all brings
// everything back with one change, and clearing nothing says nothing.
TEST(CalendarFiltersTest, TheCountIsWhatIsHiddenAndClearAllShowsEverythingOnce)
{
    CalendarFilters filters;
    EXPECT_EQ(filters.activeFilterCount(), 0);
    filters.setEntityTypeSelected(QStringLiteral("Goal"), false);
    filters.setEntityTypeSelected(QStringLiteral("Habit"), false);
    filters.setCategorySelected(QUuid::createUuid(), true);
    filters.setTagSelected(QUuid::createUuid(), true);
    filters.setTagSelected(QUuid::createUuid(), true);
    EXPECT_EQ(filters.activeFilterCount(), 5);
    filters.setEntityTypeSelected(QStringLiteral("Nothing"), true);
    EXPECT_EQ(filters.activeFilterCount(), 5) << "a string that is no kind hides nothing";

    QSignalSpy changed(&filters, &CalendarFilters::filtersChanged);
    QSignalSpy kinds(&filters, &CalendarFilters::entityTypesChanged);
    filters.clearAll();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(kinds.size(), 1);
    EXPECT_EQ(filters.activeFilterCount(), 0);
    EXPECT_TRUE(filters.selectedCategoryIds().isEmpty() && filters.selectedTagIds().isEmpty());
    filters.clearAll();
    EXPECT_EQ(changed.size(), 1);
}

} // namespace
