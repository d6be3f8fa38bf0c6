#include "CalendarStoreTest.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitTag.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyTag.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderTag.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/Schema.h"
#include "Veyrune/Platform/Persistence/SqliteDatabase.h"

#include <QTemporaryDir>

// The calendar reads what can show in its range, not the whole store, and
// builds from it the items it built from everything.
namespace {

using namespace CalendarTest;

class CalendarRangeSources : public CalendarStoreTest
{
protected:
    LocalTimeBlock* block(const QUuid& owner, const QString& type, const QDateTime& start)
    {
        return make<LocalTimeBlock>(owner, type, start, start.addSecs(1800), 1, 1, Clock::now(), false);
    }

    // Every way a record reaches the week of 2 March 2026, and records far from it.
    void fill() override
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

// Every record of every kind, inside the ranges and far from them, deleted or not, carries
// tags given in an order that is not their ids' order: each item a range shows carries its
// record's tags as the record's links hold them, in the order they were stored.
class CalendarRangeTags : public CalendarRangeSources
{
protected:
    template <typename Record, typename Link>
    void tagAll(const QUuid& user)
    {
        auto records = context().fetch<Record>();
        ASSERT_TRUE(records.ok());
        for (const Record* record : records.value()) {
            const int first = int(linked.size() % std::size(tags));
            for (int i = 0; i < 2; ++i) {
                const QUuid& tag = tags[(first + i) % std::size(tags)];
                if constexpr (std::is_constructible_v<Link, QUuid, QUuid, QUuid, std::optional<QDateTime>>)
                    context().create<Link>(record->localId(), tag, user, std::nullopt);
                else
                    context().create<Link>(record->localId(), tag, std::nullopt);
                linked[record->localId()].append(tag);
            }
        }
    }

    void tagEveryRecord()
    {
        make<LocalAppointment>(QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt)
            ->setStartDate(at(2026, 3, 5, 10, 0));
        const QUuid user = QUuid::createUuid();
        tagAll<LocalGoal, LocalGoalTag>(user);
        tagAll<LocalTask, LocalTaskTag>(user);
        tagAll<LocalEvent, LocalEventTag>(user);
        tagAll<LocalAppointment, LocalAppointmentTag>(user);
        tagAll<LocalHabit, LocalHabitTag>(user);
        tagAll<LocalOdyssey, LocalOdysseyTag>(user);
        tagAll<LocalReminder, LocalReminderTag>(user);
        ASSERT_TRUE(context().save().ok());
    }

    // Stored from the largest id down, so that an order by tag would show.
    const QUuid tags[3] { QUuid::fromString(QStringLiteral("{f0000000-0000-4000-8000-000000000003}")),
        QUuid::fromString(QStringLiteral("{80000000-0000-4000-8000-000000000002}")),
        QUuid::fromString(QStringLiteral("{10000000-0000-4000-8000-000000000001}")) };
    // Each record's tags in the order they were stored.
    QHash<QUuid, QList<QUuid>> linked;
};

TEST_F(CalendarRangeTags, EachItemCarriesItsRecordsTagsInTheOrderTheyWereStored)
{
    tagEveryRecord();
    const struct
    {
        const char* name;
        CalendarViewMode mode;
        QDateTime selected;
        QStringList tagged;
    } cases[] {
        { "the week, with an item of every kind, a step's and blocks", CalendarViewMode::week,
            at(2026, 3, 4, 12, 0),
            { "Targeted", "Outline", "Agenda", "Weekly", "Blocked", "Dentist", "Call", "Walk", "Trip",
                "Planned trip" } },
        { "the day a block reaches over midnight", CalendarViewMode::day, at(2026, 3, 1, 12, 0),
            { "Night block" } },
        { "a year of past goals only", CalendarViewMode::year, at(2024, 6, 1, 12, 0),
            { "Past 0", "Past 39" } },
    };
    const CalendarSources whole = CalendarSources::fetch(context());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VisibleRange range = visibleRange(c.mode, c.selected, Qt::Monday, berlin);
        const CalendarSources read = CalendarSources::fetch(context(), range);
        for (const CalendarSources* sources : { &read, &whole }) {
            const CalendarItemBuilder builder(
                *sources, CalendarColors::read(sources->categories, context()), CalendarSettings(), berlin);
            QStringList seen;
            for (const CalendarEventItem& item :
                builder.build(range, CalendarFilterSelection::everything())) {
                if (item.isPeriod())
                    continue;
                EXPECT_EQ(item.tagIds(), linked.value(item.originalId())) << item.title().toStdString();
                seen.append(item.title());
            }
            for (const QString& title : c.tagged)
                EXPECT_TRUE(seen.contains(title)) << title.toStdString();
        }
    }
}

// Rows of every kind at a range's edges: the range read holds, of each kind, the
// rows the whole store's read holds that meet its terms, and in that read's order
// (newest edit first, ties as stored; blocks by start), whether or not the range
// names any record through a block or a step.
class CalendarRangeRows : public CalendarRangeSources
{
protected:
    void SetUp() override
    {
        Clock::setNow(at(2026, 3, 1, 18, 0));
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("edges.store")));
        ASSERT_TRUE(opened.ok());
        container = std::move(opened).value();
        fillEdges();
        ASSERT_TRUE(context().save().ok());
    }

    // Edits some minutes before now; the rows left alone tie at now.
    template <typename Record>
    Record* editedAgo(Record* record, int minutes)
    {
        record->setUpdatedAt(Clock::now().addSecs(-60 * minutes));
        return record;
    }

    void fillEdges()
    {
        const VisibleRange week = weekOfMarch2();
        const QDateTime first = week.start;
        const QDateTime last = week.end;
        auto* spanning = make<LocalTask>(QStringLiteral("Starts before, ends after"), std::nullopt);
        spanning->setStartDate(first.addDays(-1));
        spanning->setTargetDate(last.addDays(1));
        auto* done = editedAgo(make<LocalTask>(QStringLiteral("Done in the week"), std::nullopt), 30);
        done->setStartDate(first.addSecs(9 * 3600));
        done->setCompletedAt(first.addSecs(10 * 3600));
        done->setStatus(QStringLiteral("done"));
        make<LocalTask>(QStringLiteral("Starts just after"), std::nullopt)->setStartDate(last.addSecs(1));
        make<LocalTask>(QStringLiteral("Undated"), std::nullopt);
        auto* blocked = editedAgo(make<LocalTask>(QStringLiteral("Undated with a block"), std::nullopt), 5);
        blocked->setTimeBlocks({ block(blocked->localId(), QStringLiteral("task"), at(2026, 3, 4, 15, 0)) });
        auto* deleted = make<LocalTask>(QStringLiteral("Deleted in the week"), std::nullopt);
        deleted->setStartDate(at(2026, 3, 3, 9, 0));
        deleted->setDeletedAt(at(2026, 2, 27, 9, 0));
        make<LocalTask>(QStringLiteral("Due only, on Tuesday"), std::nullopt)
            ->setTargetDate(at(2026, 3, 3, 17, 0));
        auto* before
            = editedAgo(make<LocalTask>(QStringLiteral("Starts before, due within"), std::nullopt), 90);
        before->setStartDate(first.addDays(-3));
        before->setTargetDate(at(2026, 3, 3, 9, 0));

        const auto event = [this](const QString& title) {
            return make<LocalEvent>(title, std::nullopt, std::nullopt, std::nullopt);
        };
        event(QStringLiteral("All day at the first instant"))->setStartDate(first);
        editedAgo(event(QStringLiteral("All day the day after")), 60)->setStartDate(last.addSecs(1));
        for (const bool gone : { false, true }) {
            auto* series
                = event(gone ? QStringLiteral("Deleted series") : QStringLiteral("Weekly since 2024"));
            series->setStartDate(at(2024, 1, 2, 8, 0));
            series->setRepeatsEnabled(true);
            series->setRepeatsCount(1);
            series->setRepeatsPer(QStringLiteral("week"));
            if (gone)
                series->setDeletedAt(at(2026, 1, 1, 9, 0));
        }
        editedAgo(event(QStringLiteral("All day on Tuesday")), 20)->setStartDate(at(2026, 3, 3, 0, 0));

        make<LocalGoal>(QStringLiteral("At the last instant"), std::nullopt)->setStartDate(last);
        auto* stepped = editedAgo(make<LocalGoal>(QStringLiteral("Far, a step within"), std::nullopt), 45);
        stepped->setTargetDate(at(2027, 6, 1, 9, 0));
        auto* outline = make<LocalStep>(stepped->localId(), QStringLiteral("Outline"), std::nullopt);
        outline->setStartDate(at(2026, 3, 5, 14, 0));
        stepped->setSteps({ outline });
        auto* dueAfter = make<LocalGoal>(QStringLiteral("Far, a step due the day after"), std::nullopt);
        dueAfter->setTargetDate(at(2027, 6, 1, 9, 0));
        auto* review = make<LocalStep>(dueAfter->localId(), QStringLiteral("Review"), std::nullopt);
        review->setDueDate(last.addDays(1));
        dueAfter->setSteps({ review });
        auto* finished = make<LocalGoal>(QStringLiteral("Done, due within"), std::nullopt);
        finished->setTargetDate(at(2026, 3, 6, 12, 0));
        finished->setCompletedAt(at(2026, 3, 1, 12, 0));

        const auto appointment = [this](const QString& title) {
            return make<LocalAppointment>(title, std::nullopt, std::nullopt, std::nullopt);
        };
        appointment(QStringLiteral("Due at the first instant"))->setTargetDate(first);
        appointment(QStringLiteral("Starts just before"))->setStartDate(first.addSecs(-1));

        make<LocalReminder>(QStringLiteral("Call at the first instant"), first, std::nullopt, std::nullopt);
        make<LocalReminder>(QStringLiteral("Call just after"), last.addSecs(1), std::nullopt, std::nullopt);
        make<LocalReminder>(QStringLiteral("Deleted call"), at(2026, 3, 3, 11, 0), std::nullopt, std::nullopt)
            ->setDeletedAt(at(2026, 2, 1, 9, 0));
        make<LocalOdyssey>(QStringLiteral("Trip"), std::nullopt)->setStartDate(at(2026, 3, 7, 10, 0));
        auto* planned = make<LocalOdyssey>(QStringLiteral("Planned trip"), std::nullopt);
        planned->setStartDate(at(2028, 1, 1, 10, 0));
        planned->setTimeBlocks(
            { block(planned->localId(), QStringLiteral("odyssey"), at(2026, 3, 6, 8, 0)) });
        const auto habit = [this](const QString& title, const std::optional<QDateTime>& start) {
            auto* made = make<LocalHabit>(title, std::nullopt, HabitType::positive);
            made->setStartDate(start);
            return made;
        };
        habit(QStringLiteral("Walk"), first.addDays(-30));
        habit(QStringLiteral("Stretch from the last instant"), last);
        habit(QStringLiteral("Read from the day after"), last.addSecs(1));
        habit(QStringLiteral("Never started"), std::nullopt);
        habit(QStringLiteral("Dropped"), first.addDays(-30))->setDeletedAt(at(2026, 2, 1, 9, 0));
        // A block that ends as the week starts, and one that starts as it ends.
        make<LocalTimeBlock>(spanning->localId(), QStringLiteral("task"), first.addSecs(-3600), first, 1, 1,
            Clock::now(), false);
        make<LocalTimeBlock>(spanning->localId(), QStringLiteral("task"), last.addSecs(1), last.addSecs(3601),
            1, 1, Clock::now(), false);
    }

    static VisibleRange weekOfMarch2()
    {
        return visibleRange(CalendarViewMode::week, at(2026, 3, 4, 12, 0), Qt::Monday, berlin);
    }

    static bool meets(const std::optional<QDateTime>& time, const QDateTime& from, const QDateTime& to)
    {
        return time && *time >= from && *time <= to;
    }

    // The records a block meeting the range or a step starting or due around it names.
    QSet<QUuid> named(const CalendarSources& whole, const VisibleRange& range)
    {
        QSet<QUuid> ids;
        for (const LocalTimeBlock* block : whole.timeBlocks)
            if (block->startDate() <= range.end && block->endDate() >= range.start)
                ids.insert(block->entityId());
        auto steps = context().fetch<LocalStep>();
        for (const LocalStep* step : steps.ok() ? steps.value() : QList<LocalStep*> {})
            if (meets(step->startDate(), range.start, range.end)
                || meets(step->dueDate(), range.start.addDays(-2), range.end.addDays(2)))
                ids.insert(step->goalId());
        return ids;
    }

    template <typename Record>
    static QStringList titlesIn(const QList<Record*>& records)
    {
        QStringList names;
        for (const Record* record : records)
            names.append(record->title());
        return names;
    }

    // Of the whole read's records, in its order, those that start in the range, or
    // have no start and a target there, or repeat, or are named.
    template <typename Record>
    static QStringList dated(const QList<Record*>& whole, const VisibleRange& range, const QSet<QUuid>& ids)
    {
        QList<Record*> kept;
        for (Record* record : whole)
            if (meets(record->startDate(), range.start, range.end)
                || (!record->startDate() && meets(record->targetDate(), range.start, range.end))
                || record->repeatsEnabled().value_or(false) || ids.contains(record->localId()))
                kept.append(record);
        return titlesIn(kept);
    }
};

TEST_F(CalendarRangeRows, EachRangeReadsTheWholeReadsRowsThatMeetItInItsOrder)
{
    const struct
    {
        const char* name;
        CalendarViewMode mode;
        QDateTime selected;
    } cases[] {
        { "the week, its edges and blocks", CalendarViewMode::week, at(2026, 3, 4, 12, 0) },
        { "the Monday a block ends on", CalendarViewMode::day, at(2026, 3, 2, 12, 0) },
        { "a Tuesday no block or step names anything on", CalendarViewMode::day, at(2026, 3, 3, 12, 0) },
        { "the day after the week", CalendarViewMode::day, at(2026, 3, 9, 12, 0) },
        { "the month", CalendarViewMode::month, at(2026, 3, 15, 12, 0) },
        { "the year", CalendarViewMode::year, at(2026, 6, 1, 12, 0) },
        { "an empty week long after", CalendarViewMode::week, at(2030, 3, 4, 12, 0) },
    };
    const CalendarSources whole = CalendarSources::fetch(context());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VisibleRange range = visibleRange(c.mode, c.selected, Qt::Monday, berlin);
        const QSet<QUuid> ids = named(whole, range);
        QList<LocalReminder*> reminders;
        for (LocalReminder* reminder : whole.reminders)
            if (meets(reminder->targetDate(), range.start, range.end))
                reminders.append(reminder);
        QList<LocalOdyssey*> odysseys;
        for (LocalOdyssey* odyssey : whole.odysseys)
            if (meets(odyssey->startDate(), range.start, range.end) || ids.contains(odyssey->localId()))
                odysseys.append(odyssey);
        QList<LocalHabit*> habits;
        for (LocalHabit* habit : whole.habits)
            if (habit->startDate() && *habit->startDate() <= range.end)
                habits.append(habit);
        QList<LocalTimeBlock*> blocks;
        for (LocalTimeBlock* block : whole.timeBlocks)
            if (block->startDate() <= range.end && block->endDate() >= range.start)
                blocks.append(block);

        const CalendarSources read = CalendarSources::fetch(context(), range);
        EXPECT_EQ(titlesIn(read.goals), dated(whole.goals, range, ids));
        EXPECT_EQ(titlesIn(read.tasks), dated(whole.tasks, range, ids));
        EXPECT_EQ(titlesIn(read.events), dated(whole.events, range, ids));
        EXPECT_EQ(titlesIn(read.appointments), dated(whole.appointments, range, ids));
        EXPECT_EQ(titlesIn(read.reminders), titlesIn(reminders));
        EXPECT_EQ(titlesIn(read.odysseys), titlesIn(odysseys));
        EXPECT_EQ(titlesIn(read.habits), titlesIn(habits));
        EXPECT_EQ(read.timeBlocks, blocks);
        EXPECT_EQ(described(read, range), described(whole, range));
        const CalendarSources taken = CalendarSources::fetchTakenTime(context(), range);
        EXPECT_EQ(titlesIn(taken.tasks), titlesIn(read.tasks));
        EXPECT_EQ(titlesIn(taken.goals), titlesIn(read.goals));
        EXPECT_EQ(taken.timeBlocks, blocks);
    }
}

// What the test above compares with, said outright for the week: the edges each
// way, done rows kept, deleted ones left, undated ones only by a block.
TEST_F(CalendarRangeRows, TheWeekHoldsItsEdgesAndLeavesWhatLiesOutside)
{
    const CalendarSources week = CalendarSources::fetch(context(), weekOfMarch2());
    EXPECT_EQ(titles(week.tasks),
        QStringList({ "Done in the week", "Due only, on Tuesday", "Starts before, ends after",
            "Undated with a block" }))
        << "the task spanning the week is read by its block that ends as the week starts";
    EXPECT_EQ(titles(week.events),
        QStringList({ "All day at the first instant", "All day on Tuesday", "Weekly since 2024" }));
    EXPECT_EQ(titles(week.goals),
        QStringList({ "At the last instant", "Done, due within", "Far, a step due the day after",
            "Far, a step within" }));
    EXPECT_EQ(titles(week.appointments), QStringList({ "Due at the first instant" }));
    EXPECT_EQ(titles(week.reminders), QStringList({ "Call at the first instant" }));
    EXPECT_EQ(titles(week.odysseys), QStringList({ "Planned trip", "Trip" }));
    EXPECT_EQ(titles(week.habits), QStringList({ "Stretch from the last instant", "Walk" }));
    EXPECT_EQ(week.timeBlocks.size(), 3);
}

// Most of a store has no start (undated tasks, goals with a target only): a range's
// records with no start are found by the target's index, not among all of those.
TEST(CalendarRangeTerms, RecordsWithoutAStartAreFoundByTheTargetsIndex)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.store"));
    ASSERT_TRUE(ModelContainer::open(appSchema(), file).ok());
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(file).ok());
    const Schema schema = appSchema();
    const QDateTime from = at(2026, 3, 2, 0, 0);
    const QDateTime to = at(2026, 3, 9, 0, 0);
    const Predicate anchored = anchoredIn(
        [&](const QString& key) { return Predicate::greaterOrEqual(key, from) && Predicate::less(key, to); });
    for (const char* table : { "LocalGoal", "LocalTask", "LocalEvent", "LocalAppointment" }) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        const EntityDescription* entity = schema.entity(name);
        ASSERT_NE(entity, nullptr);
        QList<Predicate::Bound> values;
        auto condition = anchored.toSql(*entity, values);
        ASSERT_TRUE(condition.ok());
        auto plan = raw.readText(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2")
                                     .arg(SqliteDatabase::quoted(name), *condition));
        ASSERT_TRUE(plan.ok()) << plan.error().message.toStdString();
        QStringList steps;
        for (const QStringList& step : *plan)
            steps.append(step.value(3));
        EXPECT_TRUE(steps.filter(QStringLiteral("SCAN")).isEmpty()) << steps.join(u'\n').toStdString();
        EXPECT_EQ(
            steps.filter(QStringLiteral("INDEX %1_targetDate (targetDate>? AND targetDate<?)").arg(name))
                .size(),
            1)
            << steps.join(u'\n').toStdString();
        EXPECT_TRUE(steps.filter(QStringLiteral("(startDate=?)")).isEmpty())
            << steps.join(u'\n').toStdString();
    }
}

} // namespace
