#include "CalendarStoreTest.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Calendar/State/CalendarSettings.h"
#include "Veyrune/Calendar/State/MonthGrid.h"
#include "Veyrune/Calendar/State/YearMarks.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>

// The year's dots and counts, counted by the store, are the ones the year's items
// give when each is built, through every filter: over the year's ends, months' ends
// and the zone's summer time, for all-day, multi-day, repeating and stepped items.
namespace {

using namespace CalendarTest;

class CalendarYearMarksTest : public CalendarStoreTest
{
protected:
    template <typename T>
    T* dated(const QString& title, const QDateTime& start, const std::optional<QDateTime>& target)
    {
        T* record = nullptr;
        if constexpr (std::is_same_v<T, LocalEvent> || std::is_same_v<T, LocalAppointment>)
            record = make<T>(title, std::nullopt, std::nullopt, std::nullopt);
        else
            record = make<T>(title, std::nullopt);
        record->setStartDate(start);
        if (target)
            record->setTargetDate(*target);
        return record;
    }

    void fill() override
    {
        red = make<LocalCategory>(QStringLiteral("Red"), QStringLiteral("#FF0000"), std::nullopt);
        blue = make<LocalCategory>(QStringLiteral("Blue"), QStringLiteral("#0000FF"), std::nullopt);
        tag = make<LocalTag>(QStringLiteral("Errand"), std::nullopt, std::nullopt, std::nullopt);
        // The year's first and last moments, and the instants just outside it.
        dated<LocalTask>(QStringLiteral("New year"), at(2026, 1, 1, 0, 0), std::nullopt);
        dated<LocalTask>(QStringLiteral("Old year"), at(2025, 12, 31, 23, 59), std::nullopt);
        dated<LocalGoal>(QStringLiteral("Eve"), at(2026, 12, 31, 23, 30), at(2026, 12, 31, 23, 45));
        dated<LocalGoal>(QStringLiteral("Next year"), at(2027, 1, 1, 0, 0), std::nullopt);
        // Summer time begins on 29 March and ends on 25 October 2026 in Berlin.
        dated<LocalEvent>(
            QStringLiteral("Before the clocks"), at(2026, 3, 28, 23, 30), at(2026, 3, 28, 23, 50));
        dated<LocalEvent>(QStringLiteral("Late October"), at(2026, 10, 25, 0, 30), at(2026, 10, 25, 23, 30));
        dated<LocalAppointment>(QStringLiteral("Summer night"), at(2026, 7, 1, 23, 30), std::nullopt);
        // Over a month's end, over the year's end, all day.
        dated<LocalEvent>(QStringLiteral("Conference"), at(2026, 1, 30, 9, 0), at(2026, 2, 2, 17, 0));
        dated<LocalTask>(QStringLiteral("Into next year"), at(2026, 12, 30, 10, 0), at(2027, 1, 2, 10, 0));
        dated<LocalEvent>(QStringLiteral("Holiday trip"), at(2026, 5, 4, 0, 0), at(2026, 5, 5, 0, 0));
        // A target alone dates a goal; a goal with a length ends after it.
        make<LocalGoal>(QStringLiteral("Targeted"), std::nullopt)->setTargetDate(at(2026, 6, 15, 12, 0));
        auto* long_ = dated<LocalGoal>(QStringLiteral("Long"), at(2026, 6, 15, 22, 0), std::nullopt);
        long_->setTargetDurationValue(3);
        long_->setTargetDurationUnit(QStringLiteral("hours"));
        // A weekly series, a goal shown by its steps, a task shown by its block.
        auto* series = dated<LocalEvent>(QStringLiteral("Weekly"), at(2025, 11, 3, 8, 0), std::nullopt);
        series->setRepeatsEnabled(true);
        series->setRepeatsCount(1);
        series->setRepeatsPer(QStringLiteral("week"));
        auto* stepped = dated<LocalGoal>(QStringLiteral("Stepped"), at(2026, 4, 1, 9, 0), std::nullopt);
        auto* outline = make<LocalStep>(stepped->localId(), QStringLiteral("Outline"), std::nullopt);
        outline->setStartDate(at(2026, 4, 2, 14, 0));
        auto* review = make<LocalStep>(stepped->localId(), QStringLiteral("Review"), std::nullopt);
        review->setDueDate(at(2026, 4, 9, 23, 30));
        stepped->setSteps({ outline, review });
        auto* blocked = dated<LocalTask>(QStringLiteral("Blocked"), at(2026, 4, 1, 9, 0), std::nullopt);
        blocked->setTimeBlocks({ make<LocalTimeBlock>(blocked->localId(), QStringLiteral("task"),
            at(2026, 4, 3, 15, 0), at(2026, 4, 3, 16, 0), 1, 1, Clock::now(), false) });
        // A done event shows nothing; a done task shows.
        dated<LocalEvent>(QStringLiteral("Done event"), at(2026, 4, 1, 7, 0), std::nullopt)
            ->setStatus(QStringLiteral("Done"));
        dated<LocalTask>(QStringLiteral("Done task"), at(2026, 4, 1, 8, 0), std::nullopt)
            ->setStatus(QStringLiteral("done"));
        make<LocalReminder>(QStringLiteral("Call"), at(2026, 4, 1, 6, 0), std::nullopt, std::nullopt);
        auto* gone = dated<LocalGoal>(QStringLiteral("Deleted"), at(2026, 4, 1, 5, 0), std::nullopt);
        gone->setDeletedAt(at(2026, 2, 1, 9, 0));
        // A busy day: the first of each kind gives its colour, hand-placed before auto-scheduled,
        // the newest edit first among equal starts.
        for (int i = 0; i < 6; ++i) {
            auto* task = dated<LocalTask>(QStringLiteral("Busy %1").arg(i), at(2026, 9, 10, 9 + i % 3, 0),
                at(2026, 9, 10, 10 + i % 3, 0));
            task->setCategoryId((i % 2 == 0 ? red : blue)->localId());
            task->setIsAutoScheduled(i < 2);
            task->setUpdatedAt(at(2026, 1, 1, 0, 0).addSecs(i));
            if (i == 3)
                context().create<LocalTaskTag>(task->localId(), tag->localId(), std::nullopt);
        }
        dated<LocalGoal>(QStringLiteral("Busy goal"), at(2026, 9, 10, 10, 0), std::nullopt)
            ->setCategoryId(blue->localId());
        dated<LocalEvent>(QStringLiteral("Busy event"), at(2026, 9, 10, 8, 0), std::nullopt);
        dated<LocalAppointment>(QStringLiteral("Busy appointment"), at(2026, 9, 10, 7, 0), std::nullopt);
        // A day more crowded than a month's cell shows: hand-placed and auto-scheduled tasks at a few
        // times, red and blue, one tagged, and goals dated by their target alone.
        for (int i = 0; i < 2 * monthChipsPerDay; ++i) {
            auto* task = dated<LocalTask>(QStringLiteral("Crowd %1").arg(i), at(2026, 9, 22, 8 + i % 4, 0),
                at(2026, 9, 22, 9 + i % 4, 0));
            task->setCategoryId((i % 3 == 0 ? red : blue)->localId());
            task->setIsAutoScheduled(i % 5 == 0);
            task->setUpdatedAt(at(2026, 1, 1, 0, 0).addSecs(i * 7 % 11));
            if (i == 4)
                context().create<LocalTaskTag>(task->localId(), tag->localId(), std::nullopt);
        }
        for (int i = 0; i < 6; ++i)
            make<LocalGoal>(QStringLiteral("Crowd aim %1").arg(i), std::nullopt)
                ->setTargetDate(at(2026, 9, 22, 9, 0));
        // Many plain items over the year, as a person's store holds them.
        for (int i = 0; i < 120; ++i) {
            dated<LocalTask>(QStringLiteral("Plain %1").arg(i), at(2026, 1, 3, 8, 0).addDays(3 * i),
                at(2026, 1, 3, 9, 0).addDays(3 * i))
                ->setCategoryId(i % 3 == 0 ? std::optional(red->localId()) : std::nullopt);
            make<LocalGoal>(QStringLiteral("Aim %1").arg(i), std::nullopt)
                ->setTargetDate(at(2026, 1, 2, 12, 0).addDays(3 * i));
        }
    }

    struct Day
    {
        int count = 0;
        QList<DayMarker> markers;
        friend bool operator==(const Day&, const Day&) = default;
    };

    // The year as the calendar showed it from every item built, and as the marks show it.
    static QHash<QDate, Day> fromItems(const QList<CalendarEventItem>& items, const QTimeZone& zone)
    {
        QHash<QDate, Day> days;
        const auto byDay = itemsByDay(items, zone);
        for (auto day = byDay.cbegin(); day != byDay.cend(); ++day)
            days.insert(day.key(), { int(day->size()), dayMarkers(*day) });
        return days;
    }

    static QHash<QDate, Day> fromMarks(const YearMarks& marks)
    {
        QHash<QDate, Day> days;
        for (const QDate day : marks.days())
            days.insert(day, { marks.countOn(day), marks.markersOf(day) });
        return days;
    }

    LocalCategory* red = nullptr;
    LocalCategory* blue = nullptr;
    LocalTag* tag = nullptr;
};

TEST_F(CalendarYearMarksTest, TheCountedMarksAreTheBuiltItemsMarksThroughEveryFilter)
{
    const auto hiding = [](auto change) {
        CalendarFilterSelection filter = CalendarFilterSelection::everything();
        change(filter);
        return filter;
    };
    const struct
    {
        const char* name;
        CalendarFilterSelection filter;
    } cases[] = {
        { "everything", CalendarFilterSelection::everything() },
        { "red hidden", hiding([this](auto& f) { f.hiddenCategoryIds = { red->localId() }; }) },
        { "the tag hidden", hiding([this](auto& f) { f.hiddenTagIds = { tag->localId() }; }) },
        { "no tasks", hiding([](auto& f) { f.shownEntityTypes.remove(QStringLiteral("Task")); }) },
    };
    const QTimeZone zone = berlin;
    const VisibleRange year = visibleRange(CalendarViewMode::year, at(2026, 6, 1, 12, 0), Qt::Monday, zone);
    const CalendarSources sources = CalendarSources::fetch(context(), year);
    for (const auto& [name, filter] : cases) {
        SCOPED_TRACE(name);
        const QList<CalendarEventItem> items = CalendarItemBuilder(
            sources, CalendarColors::read(sources.categories, context()), CalendarSettings(), zone)
                                                   .build(year, filter);
        const QHash<QDate, Day> built = fromItems(items, zone);
        const QHash<QDate, Day> counted
            = fromMarks(YearMarks::read(context(), year, filter, CalendarSettings(), zone));
        EXPECT_EQ(counted.keys().size(), built.keys().size());
        for (auto day = built.cbegin(); day != built.cend(); ++day) {
            SCOPED_TRACE(day.key().toString(Qt::ISODate).toStdString());
            EXPECT_EQ(counted.value(day.key()).count, day->count);
            EXPECT_EQ(counted.value(day.key()).markers, day->markers);
        }
    }
}

// What the store counts is what shows: the busy day's first task is its earliest hand-placed
// one, blue, though auto-scheduled red ones start before it; the year's last half hour is the year's.
TEST_F(CalendarYearMarksTest, ADaysFirstItemOfAKindGivesItsDot)
{
    const VisibleRange year = visibleRange(CalendarViewMode::year, at(2026, 6, 1, 12, 0), Qt::Monday, berlin);
    const YearMarks marks
        = YearMarks::read(context(), year, CalendarFilterSelection::everything(), CalendarSettings(), berlin);
    const QList<DayMarker> busy = marks.markersOf(QDate(2026, 9, 10));
    ASSERT_EQ(busy.size(), 3);
    EXPECT_EQ(busy[0].kind, u"appointment");
    EXPECT_EQ(busy[1].kind, u"event");
    EXPECT_EQ(busy[2].kind, u"task");
    EXPECT_EQ(busy[2].color.name(), u"#0000ff");
    EXPECT_EQ(marks.countOn(QDate(2026, 9, 10)), 9);
    EXPECT_EQ(marks.countOn(QDate(2026, 12, 31)), 2) << "the eve's goal and the task into next year";
}

// The month reads a crowded day's lone records as rows, at most as many of each kind as a cell
// shows, and counts the rest: its first chips and its "+N more" are those of the month's items
// each built, through every filter. The week and the day read every one as rows, and show
// just what they showed when each was built.
TEST_F(CalendarYearMarksTest, TheItemsReadAsRowsAreTheBuiltItems)
{
    const struct
    {
        const char* name;
        std::function<void(CalendarFilterSelection&)> change;
    } cases[] = {
        { "everything", [](auto&) {} },
        { "red hidden", [this](auto& f) { f.hiddenCategoryIds = { red->localId() }; } },
        { "the tag hidden", [this](auto& f) { f.hiddenTagIds = { tag->localId() }; } },
        { "no goals", [](auto& f) { f.shownEntityTypes.remove(QStringLiteral("Goal")); } },
    };
    const auto signature = [](const CalendarEventItem& item) {
        return item.displayTitle() + item.color().name() + QString::number(item.tagIds().size())
            + item.startDate().toString(Qt::ISODate)
            + item.endDate().value_or(QDateTime()).toString(Qt::ISODate);
    };
    UserDefaults settings(dir.filePath(QStringLiteral("settings.json")));
    CalendarScreenState state(context(), settings);
    state.setCalendar(Qt::Monday, berlin);
    const QDate crowded(2026, 9, 22);
    state.setSelectedDate(at(2026, 9, 22, 12, 0));
    for (const CalendarViewMode mode :
        { CalendarViewMode::month, CalendarViewMode::week, CalendarViewMode::day }) {
        SCOPED_TRACE(int(mode));
        state.setViewMode(mode);
        const VisibleRange range = state.range();
        const CalendarSources sources = CalendarSources::fetch(context(), range);
        for (const auto& [name, change] : cases) {
            SCOPED_TRACE(name);
            CalendarFilterSelection filter = CalendarFilterSelection::everything();
            change(filter);
            state.setFilter(filter);
            state.rebuild();
            const QList<CalendarEventItem> built = CalendarItemBuilder(
                sources, CalendarColors::read(sources.categories, context()), CalendarSettings(), berlin)
                                                       .build(range, filter);
            const auto builtByDay = itemsByDay(built, berlin);
            const auto readByDay = itemsByDay(state.items(), berlin);
            ASSERT_GT(builtByDay.value(crowded).size(), monthChipsPerDay) << "the day is crowded";
            for (auto day = builtByDay.cbegin(); day != builtByDay.cend(); ++day) {
                SCOPED_TRACE(day.key().toString(Qt::ISODate).toStdString());
                const QList<CalendarEventItem>& all = *day;
                const QList<CalendarEventItem> read = readByDay.value(day.key());
                EXPECT_EQ(read.size() + state.unreadOn(day.key()), all.size());
                const qsizetype shown = mode == CalendarViewMode::month ? monthChipsPerDay : all.size();
                QStringList first;
                QStringList readFirst;
                for (qsizetype i = 0; i < std::min(all.size(), shown); ++i) {
                    first << signature(all[i]);
                    readFirst << (i < read.size() ? signature(read[i]) : QString());
                }
                EXPECT_EQ(readFirst, first);
            }
            const auto tasks = std::count_if(readByDay.value(crowded).cbegin(),
                readByDay.value(crowded).cend(), [](const CalendarEventItem& item) {
                    return item.itemCase() == CalendarEventItem::Case::task;
                });
            if (mode == CalendarViewMode::month) {
                EXPECT_LE(tasks, monthChipsPerDay) << "no more of a kind read than a cell shows";
            }
        }
        EXPECT_TRUE(std::none_of(state.sources().tasks.cbegin(), state.sources().tasks.cend(),
            [](const LocalTask* task) { return task->title().startsWith(u"Crowd "); }))
            << "the lone tasks are read as rows";
    }
}

// The month's chips stand on rows, not objects; the one a person opens is read whole, and
// stays so, counted once, while the month shows.
TEST_F(CalendarYearMarksTest, AnOpenedChipsRecordIsReadWhole)
{
    UserDefaults settings(dir.filePath(QStringLiteral("settings.json")));
    CalendarScreenState state(context(), settings);
    state.setCalendar(Qt::Monday, berlin);
    state.setViewMode(CalendarViewMode::month);
    state.setSelectedDate(at(2026, 9, 15, 12, 0));
    state.rebuild();
    const QDate crowded(2026, 9, 22);
    const auto crowdOn = [&] {
        QList<CalendarEventItem> crowd;
        for (const CalendarEventItem& item : itemsByDay(state.items(), berlin).value(crowded))
            if (item.title().startsWith(u"Crowd "))
                crowd.append(item);
        return crowd;
    };
    const QList<CalendarEventItem> before = crowdOn();
    ASSERT_EQ(state.unreadOn(crowded) + before.size(), 2 * monthChipsPerDay + 6);
    const CalendarEventItem opened = before.front();
    EXPECT_EQ(recordWithId(state.sources().tasks, opened.originalId()), nullptr) << "read as a row";

    state.holdRecordOf(opened);
    EXPECT_NE(recordWithId(state.sources().tasks, opened.originalId()), nullptr);
    state.rebuild();
    EXPECT_NE(recordWithId(state.sources().tasks, opened.originalId()), nullptr);
    const QList<CalendarEventItem> after = crowdOn();
    EXPECT_EQ(std::count_if(after.cbegin(), after.cend(),
                  [&](const CalendarEventItem& item) { return item.originalId() == opened.originalId(); }),
        1);
    EXPECT_EQ(state.unreadOn(crowded) + after.size(), 2 * monthChipsPerDay + 6) << "counted once";
}

// Habits that keep clear of the other items' times see every item of their days, hidden or
// not: with them the month reads its records whole.
TEST_F(CalendarYearMarksTest, HabitsKeepingClearReadTheMonthWhole)
{
    UserDefaults settings(dir.filePath(QStringLiteral("settings.json")));
    settings.set(QStringLiteral("calendar.habitAvoidConflicts"), true);
    CalendarScreenState state(context(), settings);
    state.setCalendar(Qt::Monday, berlin);
    state.setViewMode(CalendarViewMode::month);
    state.setSelectedDate(at(2026, 9, 15, 12, 0));
    state.rebuild();
    EXPECT_EQ(state.unreadOn(QDate(2026, 9, 22)), 0);
    EXPECT_EQ(std::count_if(state.sources().tasks.cbegin(), state.sources().tasks.cend(),
                  [](const LocalTask* task) { return task->title().startsWith(u"Crowd "); }),
        2 * monthChipsPerDay);
}

} // namespace
