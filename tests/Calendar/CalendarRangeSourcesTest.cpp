#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

// The calendar reads what can show in its range, not the whole store, and
// builds from it the items it built from everything.
namespace {

using namespace CalendarTest;

class CalendarRangeSources : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow(at(2026, 3, 1, 18, 0));
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok());
        container = std::move(opened).value();
        fill();
        ASSERT_TRUE(context().save().ok());
    }
    void TearDown() override { Clock::reset(); }

    ModelContext& context() { return container->mainContext(); }

    template <typename T, typename... Args>
    T* make(Args&&... args)
    {
        return context().create<T>(QUuid::createUuid(), std::forward<Args>(args)...);
    }

    LocalTimeBlock* block(const QUuid& owner, const QString& type, const QDateTime& start)
    {
        return make<LocalTimeBlock>(owner, type, start, start.addSecs(1800), 1, 1, Clock::now(), false);
    }

    // Every way a record reaches the week of 2 March 2026, and records far from it.
    void fill()
    {
        make<LocalGoal>(QStringLiteral("Targeted"), std::nullopt)->setTargetDate(at(2026, 3, 4, 12, 0));
        auto* both = make<LocalTask>(QStringLiteral("Starts before, due within"), std::nullopt);
        both->setStartDate(at(2026, 2, 20, 9, 0));
        both->setTargetDate(at(2026, 3, 3, 9, 0));
        auto* series = make<LocalEvent>(QStringLiteral("Weekly"), std::nullopt, std::nullopt, std::nullopt);
        series->setStartDate(at(2024, 1, 3, 8, 0));
        series->setRepeatsEnabled(true);
        series->setRepeatsCount(1);
        series->setRepeatsPer(QStringLiteral("week"));
        auto* stepped = make<LocalGoal>(QStringLiteral("Far goal"), std::nullopt);
        stepped->setTargetDate(at(2027, 6, 1, 9, 0));
        auto* outline = make<LocalStep>(stepped->localId(), QStringLiteral("Outline"), std::nullopt);
        outline->setStartDate(at(2026, 3, 5, 14, 0));
        auto* review = make<LocalStep>(stepped->localId(), QStringLiteral("Review"), std::nullopt);
        review->setDueDate(at(2026, 3, 8, 23, 30));
        stepped->setSteps({ outline, review });
        auto* meeting
            = make<LocalEvent>(QStringLiteral("Far event"), std::nullopt, std::nullopt, std::nullopt);
        meeting->setStartDate(at(2025, 5, 1, 9, 0));
        auto* agenda = make<LocalEventStep>(meeting->localId(), QStringLiteral("Agenda"), std::nullopt);
        agenda->setStartDate(at(2026, 3, 6, 9, 0));
        meeting->setSteps({ agenda });
        auto* undated = make<LocalTask>(QStringLiteral("Blocked"), std::nullopt);
        undated->setTimeBlocks({ block(undated->localId(), QStringLiteral("task"), at(2026, 3, 3, 15, 0)) });
        auto* crossing = make<LocalTask>(QStringLiteral("Night block"), std::nullopt);
        crossing->setTimeBlocks({ make<LocalTimeBlock>(crossing->localId(), QStringLiteral("task"),
            at(2026, 3, 1, 23, 0), at(2026, 3, 2, 1, 0), 1, 1, Clock::now(), false) });
        make<LocalOdyssey>(QStringLiteral("Trip"), std::nullopt)->setStartDate(at(2026, 3, 7, 10, 0));
        auto* planned = make<LocalOdyssey>(QStringLiteral("Planned trip"), std::nullopt);
        planned->setStartDate(at(2028, 1, 1, 10, 0));
        planned->setTimeBlocks(
            { block(planned->localId(), QStringLiteral("odyssey"), at(2026, 3, 4, 8, 0)) });
        make<LocalReminder>(QStringLiteral("Call"), at(2026, 3, 2, 11, 0), std::nullopt, std::nullopt);
        make<LocalReminder>(QStringLiteral("Old call"), at(2025, 3, 2, 11, 0), std::nullopt, std::nullopt);
        auto* habit = make<LocalHabit>(QStringLiteral("Walk"), std::nullopt, HabitType::positive);
        habit->setStartDate(at(2026, 2, 1, 7, 0));
        auto* gone = make<LocalGoal>(QStringLiteral("Deleted"), std::nullopt);
        gone->setTargetDate(at(2026, 3, 4, 9, 0));
        gone->setDeletedAt(at(2026, 2, 1, 9, 0));
        for (int i = 0; i < 40; ++i) {
            make<LocalGoal>(QStringLiteral("Past %1").arg(i), std::nullopt)
                ->setTargetDate(at(2024, 1, 1, 9, 0).addDays(7 * i));
            make<LocalTask>(QStringLiteral("Undated %1").arg(i), std::nullopt);
        }
    }

    QStringList described(const CalendarSources& sources, const VisibleRange& range)
    {
        const CalendarItemBuilder builder(
            sources, CalendarColors::read(sources.categories, context()), CalendarSettings(), berlin);
        QStringList lines;
        for (const CalendarEventItem& item : builder.build(range, CalendarFilterSelection::everything()))
            if (!item.isPeriod())
                lines.append(
                    QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(item.title(), local(item.startDate()),
                            item.endDate() ? local(*item.endDate()) : QStringLiteral("open"),
                            item.originalId().toString(), item.originalStepId().value_or(QUuid()).toString(),
                            item.timeBlockId().value_or(QUuid()).toString()));
        return lines;
    }

    static QStringList titles(const auto& records)
    {
        QStringList names;
        for (const auto* record : records)
            names.append(record->title());
        names.sort();
        return names;
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};

TEST_F(CalendarRangeSources, EachViewsRangeShowsWhatTheWholeStoreShowed)
{
    const struct
    {
        const char* name;
        CalendarViewMode mode;
        QDateTime selected;
    } cases[] {
        { "a day of a block and a reminder", CalendarViewMode::day, at(2026, 3, 2, 12, 0) },
        { "the day a block reaches over midnight", CalendarViewMode::day, at(2026, 3, 1, 12, 0) },
        { "the week", CalendarViewMode::week, at(2026, 3, 4, 12, 0) },
        { "the month", CalendarViewMode::month, at(2026, 3, 15, 12, 0) },
        { "the year", CalendarViewMode::year, at(2026, 6, 1, 12, 0) },
        { "a year of past goals only", CalendarViewMode::year, at(2024, 6, 1, 12, 0) },
        { "an empty week long after", CalendarViewMode::week, at(2030, 3, 4, 12, 0) },
    };
    const CalendarSources whole = CalendarSources::fetch(context());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VisibleRange range = visibleRange(c.mode, c.selected, Qt::Monday, berlin);
        const QStringList expected = described(whole, range);
        EXPECT_EQ(described(CalendarSources::fetch(context(), range), range), expected);
    }
}

TEST_F(CalendarRangeSources, AWeekReadsOnlyTheRecordsThatCanShowInIt)
{
    const VisibleRange week = visibleRange(CalendarViewMode::week, at(2026, 3, 4, 12, 0), Qt::Monday, berlin);
    const CalendarSources sources = CalendarSources::fetch(context(), week);
    EXPECT_EQ(titles(sources.goals), QStringList({ "Far goal", "Targeted" }));
    EXPECT_EQ(titles(sources.tasks), QStringList({ "Blocked", "Night block" }));
    EXPECT_EQ(titles(sources.events), QStringList({ "Far event", "Weekly" }));
    EXPECT_EQ(titles(sources.odysseys), QStringList({ "Planned trip", "Trip" }));
    EXPECT_EQ(titles(sources.reminders), QStringList({ "Call" }));
    EXPECT_EQ(titles(sources.habits), QStringList({ "Walk" }));
    EXPECT_EQ(sources.timeBlocks.size(), 3);
}

TEST_F(CalendarRangeSources, HeldRecordsAndStepsAreReadWhereverTheyAreDated)
{
    const VisibleRange day = visibleRange(CalendarViewMode::day, at(2030, 1, 7, 12, 0), Qt::Monday, berlin);
    auto far = context().fetch<LocalTask>(
        { .predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("Undated 3")),
            .sortBy = {},
            .fetchLimit = 1 });
    auto step = context().fetch<LocalStep>(
        { .predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("Outline")),
            .sortBy = {},
            .fetchLimit = 1 });
    ASSERT_TRUE(far.ok() && far.value().size() == 1 && step.ok() && step.value().size() == 1);
    EXPECT_TRUE(CalendarSources::fetch(context(), day).tasks.isEmpty());
    const CalendarSources held = CalendarSources::fetch(
        context(), day, { far.value().first()->localId(), step.value().first()->localId() });
    EXPECT_EQ(titles(held.tasks), QStringList({ "Undated 3" }));
    EXPECT_EQ(titles(held.goals), QStringList({ "Far goal" })) << "a held step brings its goal";
}

// More ids than any SQLite build binds in one statement: the read takes
// every live record rather than failing and showing nothing.
TEST_F(CalendarRangeSources, MoreNamedIdsThanAStatementBindsStillShowTheRange)
{
    const VisibleRange week = visibleRange(CalendarViewMode::week, at(2026, 3, 4, 12, 0), Qt::Monday, berlin);
    QList<QUuid> held;
    for (int i = 0; i <= 250'000; ++i)
        held.append(QUuid::createUuid());
    const CalendarSources sources = CalendarSources::fetch(context(), week, held);
    EXPECT_EQ(described(sources, week), described(CalendarSources::fetch(context()), week));
    EXPECT_FALSE(sources.tasks.isEmpty());
}

} // namespace
