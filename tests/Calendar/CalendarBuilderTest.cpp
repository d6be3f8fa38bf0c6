#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/ItemDetailActions.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/ItemCompletion.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <QTemporaryDir>

#include <functional>

// The calendar's items built from the store's records.
namespace {

using namespace CalendarTest;
using Case = CalendarEventItem::Case;

const VisibleRange monday { at(2026, 3, 2, 0, 0), at(2026, 3, 3, 0, 0) };
const VisibleRange week { at(2026, 3, 2, 0, 0), at(2026, 3, 9, 0, 0) };

class CalendarBuilder : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow(at(2026, 3, 1, 18, 0));
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok());
        container = std::move(opened).value();
    }
    void TearDown() override { Clock::reset(); }

    ModelContext& context() { return container->mainContext(); }

    LocalGoal* goal(const QString& title)
    {
        auto* goal = context().create<LocalGoal>(QUuid::createUuid(), title, std::nullopt);
        sources.goals.append(goal);
        return goal;
    }

    LocalStep* step(LocalGoal* goal, const QString& title)
    {
        auto* step = context().create<LocalStep>(QUuid::createUuid(), goal->localId(), title, std::nullopt);
        goal->setSteps(goal->steps() << step);
        return step;
    }

    LocalTimeBlock* block(
        const QUuid& owner, const QString& type, const QDateTime& start, int index, int total)
    {
        auto* block = context().create<LocalTimeBlock>(
            QUuid::createUuid(), owner, type, start, start.addSecs(1800), index, total, Clock::now(), false);
        sources.timeBlocks.append(block);
        return block;
    }

    QList<CalendarEventItem> build(const VisibleRange& range,
        const CalendarFilterSelection& filter = CalendarFilterSelection::everything())
    {
        CalendarSettings settings;
        const CalendarItemBuilder builder(
            sources, CalendarColors::read(sources.categories, context()), settings, berlin);
        QList<CalendarEventItem> items;
        for (const CalendarEventItem& item : builder.build(range, filter))
            if (!item.isPeriod())
                items.append(item);
        return items;
    }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    CalendarSources sources;
};

TEST_F(CalendarBuilder, AGoalRunsFromItsStartToItsTargetDate)
{
    LocalGoal* g = goal(QStringLiteral("Launch"));
    g->setStartDate(at(2026, 3, 2, 9, 0));
    g->setTargetDate(at(2026, 3, 2, 17, 0));
    const auto items = build(week);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].itemCase(), Case::goal);
    EXPECT_EQ(items[0].originalId(), g->localId());
    EXPECT_EQ(spans(items), QStringList({ "2026-03-02 09:00 – 2026-03-02 17:00" }));
    EXPECT_FALSE(items[0].isRecurring());
    EXPECT_EQ(items[0].color(), defaultEntityTypeColor(QStringLiteral("goal")));

    // A duration of 30 "Minutes" ends it half an hour in; one of 0 hours falls back to the target.
    g->setTargetDurationValue(30);
    g->setTargetDurationUnit(QStringLiteral("Minutes"));
    EXPECT_EQ(spans(build(week)), QStringList({ "2026-03-02 09:00 – 2026-03-02 09:30" }));
    g->setTargetDurationValue(0);
    g->setTargetDurationUnit(QStringLiteral("hours"));
    EXPECT_EQ(spans(build(week)), QStringList({ "2026-03-02 09:00 – 2026-03-02 17:00" }));
    // A start before the range shows nothing, though the span reaches into it.
    g->setStartDate(at(2026, 3, 1, 9, 0));
    EXPECT_TRUE(build(week).isEmpty());
}

// A record that does not repeat shows when it starts on either bound of the
// range, as its repeating twin's occurrences do, and not a minute outside it.
TEST_F(CalendarBuilder, ARecordStartingOnEitherBoundOfTheRangeShows)
{
    const struct
    {
        QDateTime start;
        bool shown;
    } cases[] = {
        { monday.start, true },
        { monday.end, true },
        { monday.start.addSecs(-60), false },
        { monday.end.addSecs(60), false },
    };
    for (const auto& c : cases) {
        sources = {};
        LocalGoal* g = goal(QStringLiteral("Launch"));
        g->setStartDate(c.start);
        auto* t = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);
        t->setTargetDate(c.start);
        sources.tasks.append(t);
        auto* e = context().create<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("Talk"), std::nullopt, std::nullopt, std::nullopt);
        e->setStartDate(c.start);
        sources.events.append(e);
        const auto items = build(monday);
        EXPECT_EQ(items.size(), c.shown ? 3 : 0) << c.start.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(CalendarBuilder, ARepeatingGoalShowsEachOccurrence)
{
    LocalGoal* g = goal(QStringLiteral("Stand-up"));
    g->setStartDate(at(2026, 3, 2, 9, 0));
    g->setRepeatsEnabled(true);
    g->setRepeatsCount(1);
    g->setRepeatsPer(QStringLiteral("day"));
    const auto items = build(week);
    ASSERT_EQ(items.size(), 7);
    EXPECT_TRUE(items[0].isRecurring());
    EXPECT_NE(items[0].id(), items[1].id());
    // A series that began before the range still shows in it.
    g->setStartDate(at(2026, 2, 23, 9, 0));
    EXPECT_EQ(build(week).size(), 7);
}

// The records' dates are read once per set of sources and brought up to date
// by the writes since, so one set of sources built again after each change
// shows what a set fetched afresh shows, saved or not, rolled back or not.
TEST_F(CalendarBuilder, SourcesKeptAcrossChangesShowTheRecordsAsTheyAreNow)
{
    auto* moved = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Moved"), std::nullopt);
    moved->setStartDate(at(2026, 4, 1, 9, 0));
    auto* series = context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Series"), std::nullopt);
    series->setStartDate(at(2026, 2, 2, 8, 0));
    auto* parent = context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Parent"), std::nullopt);
    auto* undated = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Undated"), std::nullopt);
    ASSERT_TRUE(context().save().ok());
    sources = CalendarSources::fetch(context());
    EXPECT_TRUE(build(week).isEmpty());

    const auto titles = [&] {
        QStringList shown;
        for (const CalendarEventItem& item : build(week))
            shown.append(item.title() + u' ' + item.startDate().toTimeZone(berlin).toString(u"ddd HH:mm"));
        return shown;
    };
    const struct
    {
        const char* change;
        std::function<void()> make;
        QStringList shown;
    } changes[] = {
        { "a date moved into the week, unsaved", [&] { moved->setStartDate(at(2026, 3, 3, 9, 0)); },
            { "Moved Tue 09:00" } },
        { "a rollback puts back the saved date", [&] { context().rollback(); }, {} },
        { "a date moved in and saved",
            [&] {
                moved->setStartDate(at(2026, 3, 4, 10, 0));
                ASSERT_TRUE(context().save().ok());
            },
            { "Moved Wed 10:00" } },
        { "a series that began before the week",
            [&] {
                series->setRepeatsEnabled(true);
                series->setRepeatsCount(1);
                series->setRepeatsPer(QStringLiteral("week"));
            },
            { "Series Mon 08:00", "Moved Wed 10:00" } },
        { "a dated step on an undated goal",
            [&] {
                auto* s = context().create<LocalStep>(
                    QUuid::createUuid(), parent->localId(), QStringLiteral("Step"), std::nullopt);
                s->setStartDate(at(2026, 3, 5, 11, 0));
                parent->setSteps({ s });
            },
            { "Series Mon 08:00", "Step Thu 11:00", "Moved Wed 10:00" } },
        { "more writes than are kept one by one",
            [&] {
                for (int i = 0; i < 5000; ++i) {
                    moved->setStartDate(at(2026, 3, 6, 0, 0).addSecs(60 * (i % 600)));
                    undated->setPriority(i % 10);
                }
            },
            { "Series Mon 08:00", "Step Thu 11:00", "Moved Fri 03:19" } },
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_EQ(titles(), c.shown) << c.change;
        const CalendarSources kept = std::exchange(sources, CalendarSources::fetch(context()));
        EXPECT_EQ(titles(), c.shown) << c.change << " (fetched afresh)";
        sources = kept;
    }
}

TEST_F(CalendarBuilder, ALongTaskIsCutIntoDailyPiecesOfOneId)
{
    auto* t = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);
    sources.tasks.append(t);
    t->setStartDate(at(2026, 3, 2, 9, 0));
    t->setTargetDate(at(2026, 3, 4, 15, 0));
    const auto items = build(week);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].id(), items[2].id());
}

TEST_F(CalendarBuilder, StepsAreScheduledItemsAndDueMarkers)
{
    LocalGoal* g = goal(QStringLiteral("Book"));
    LocalStep* outline = step(g, QStringLiteral("Outline"));
    outline->setStartDate(at(2026, 3, 2, 14, 0));
    LocalStep* edit = step(g, QStringLiteral("Edit"));
    edit->setDueDate(at(2026, 3, 2, 17, 45));
    LocalStep* done = step(g, QStringLiteral("Done"));
    done->setStartDate(at(2026, 3, 2, 10, 0));
    done->setCompleted(true);

    const auto items = build(monday);
    // A goal with an open dated step stands back for its steps.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].itemCase(), Case::goalStep);
    EXPECT_EQ(spans({ items[0] }), QStringList({ "2026-03-02 14:00 – 2026-03-02 15:00" }));
    EXPECT_TRUE(items[0].isAutoScheduled());
    EXPECT_NEAR(items[0].color().alphaF(), 0.7, 0.01);
    EXPECT_EQ(items[0].originalStepId(), outline->localId());
    EXPECT_EQ(items[1].title(), "Due: Edit");
    EXPECT_EQ(spans({ items[1] }), QStringList({ "2026-03-02 00:00 – open" }));
    EXPECT_FALSE(items[1].isAutoScheduled());

    outline->setTargetDurationValue(90);
    outline->setTargetDurationUnit(QStringLiteral("Minutes"));
    EXPECT_EQ(spans({ build(monday)[0] }), QStringList({ "2026-03-02 14:00 – 2026-03-02 15:30" }));
    outline->setTargetDurationUnit(QStringLiteral("minute"));
    EXPECT_EQ(spans({ build(monday)[0] }), QStringList({ "2026-03-02 14:00 – 2026-03-02 15:00" }));
}

// A deleted step waits in the store until the server hears of it; until then
// it neither stands for its event nor hides it.
TEST_F(CalendarBuilder, ADeletedDatedStepLeavesItsEventShown)
{
    auto* event = context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Fair"), std::nullopt, std::nullopt, std::nullopt);
    event->setStartDate(at(2026, 3, 2, 9, 0));
    sources.events.append(event);
    auto* step = context().create<LocalEventStep>(
        QUuid::createUuid(), event->localId(), QStringLiteral("Stand"), std::nullopt);
    step->setDueDate(at(2026, 3, 2, 17, 0));
    event->setSteps({ step });

    const auto cases = { std::pair { "open", false }, std::pair { "deleted", true } };
    for (const auto& [name, deleted] : cases) {
        SCOPED_TRACE(name);
        step->setDeletedAt(deleted ? std::optional(Clock::now()) : std::nullopt);
        QStringList titles;
        for (const CalendarEventItem& item : build(monday))
            titles.append(item.title());
        EXPECT_EQ(titles, deleted ? QStringList { "Fair" } : QStringList { "Due: Stand" });
    }
}

TEST_F(CalendarBuilder, BlocksOfASeriesCarryTheirBlockAndPlace)
{
    LocalGoal* g = goal(QStringLiteral("Thesis"));
    LocalStep* draft = step(g, QStringLiteral("Draft"));
    draft->setStartDate(at(2026, 3, 2, 9, 0));
    const QList<LocalTimeBlock*> blocks { block(draft->localId(), QStringLiteral("Goal_Step"),
                                              at(2026, 3, 2, 9, 0), 1, 3),
        block(draft->localId(), QStringLiteral("goal_step"), at(2026, 3, 2, 10, 0), 2, 3),
        block(draft->localId(), QStringLiteral("goal_step"), at(2026, 3, 2, 11, 0), 3, 3) };
    draft->setTimeBlocks(blocks);
    LocalGoal* single = goal(QStringLiteral("Single"));
    LocalTimeBlock* only = block(single->localId(), QStringLiteral("goal"), at(2026, 3, 2, 15, 0), 1, 1);
    single->setTimeBlocks({ only });
    block(QUuid::createUuid(), QStringLiteral("goal"), at(2026, 3, 2, 16, 0), 1, 1);
    block(g->localId(), QStringLiteral("habit"), at(2026, 3, 2, 17, 0), 1, 1);

    const auto items = build(monday);
    QStringList titles;
    for (const auto& item : items)
        titles.append(item.title());
    EXPECT_EQ(titles, QStringList({ "Draft (1/3)", "Draft (2/3)", "Draft (3/3)", "Single" }));
    EXPECT_EQ(items[1].id(), blocks[1]->localId());
    EXPECT_EQ(items[1].timeBlockId(), blocks[1]->localId());
    EXPECT_EQ(items[1].originalId(), g->localId());
    EXPECT_EQ(items[1].originalStepId(), draft->localId());
    EXPECT_TRUE(items[1].isAutoScheduled());
    // A series of one still names its block.
    EXPECT_EQ(items[3].timeBlockId(), only->localId());
    // Blocks keep their ids from one build to the next.
    EXPECT_EQ(build(monday)[0].id(), items[0].id());
}

TEST_F(CalendarBuilder, ABlockOfASeriesCarriesItsPlaceAfterTheTitle)
{
    const struct
    {
        const char* title;
        int index;
        int total;
        const char* shown;
    } cases[] = {
        { "Single", 1, 1, "Single" },
        { "Lone", 0, 0, "Lone" },
        { "Essay", 2, 3, "Essay (2/3)" },
        { "\xc3\x96l\xc3\xa7\xc3\xbc \xe2\x9c\x93", 10, 12,
            "\xc3\x96l\xc3\xa7\xc3\xbc \xe2\x9c\x93 (10/12)" }, // not Latin-1
        { "", 7, 9, " (7/9)" },
        { "Odd", -1, 2, "Odd (-1/2)" },
        { "Long", 2147483647, 2147483647, "Long (2147483647/2147483647)" },
    };
    const CalendarItemBuilder builder(sources, CalendarColors(), CalendarSettings(), berlin);
    for (const auto& c : cases) {
        LocalGoal* owner = goal(QString::fromUtf8(c.title));
        const LocalTimeBlock* part
            = block(owner->localId(), QStringLiteral("goal"), at(2026, 3, 2, 9, 0), c.index, c.total);
        const auto item = builder.timeBlockItem(*part, monday);
        ASSERT_TRUE(item) << c.shown;
        EXPECT_EQ(item->title(), QString::fromUtf8(c.shown));
    }
}

TEST_F(CalendarBuilder, TheFilterLeavesOutKindsButNeverPeriodsOrBlocks)
{
    LocalGoal* g = goal(QStringLiteral("Hidden"));
    g->setStartDate(at(2026, 3, 2, 9, 0));
    LocalGoal* split = goal(QStringLiteral("Split"));
    split->setTimeBlocks({ block(split->localId(), QStringLiteral("goal"), at(2026, 3, 2, 15, 0), 1, 2) });
    CalendarFilterSelection none;
    const auto items = build(monday, none);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].title(), "Split (1/2)");

    const CalendarItemBuilder builder(sources, CalendarColors(), CalendarSettings(), berlin);
    const auto all = builder.build(monday, none);
    EXPECT_EQ(
        std::count_if(all.cbegin(), all.cend(), [](const auto& item) { return item.typeLabel() == "Sleep"; }),
        4);
}

TEST_F(CalendarBuilder, CategoryColoursComeBeforeKindColours)
{
    auto* red = context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Red"), QStringLiteral("#FF0000"), std::nullopt);
    auto* odd = context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Odd"), QStringLiteral("F00"), std::nullopt);
    const CalendarColors colors({ red, odd }, {});
    EXPECT_EQ(colors.colorFor(red->localId(), QStringLiteral("Goal")), QColor(Qt::red));
    EXPECT_EQ(colors.colorFor(odd->localId(), QStringLiteral("Goal")),
        defaultEntityTypeColor(QStringLiteral("goal")));
    EXPECT_EQ(colors.colorFor(QUuid::createUuid(), QStringLiteral("Task")), QColor::fromRgb(0x007AFF));
    EXPECT_EQ(defaultEntityTypeColor(QStringLiteral("Nothing")), QColor::fromRgb(0x8E8E93));
}

TEST_F(CalendarBuilder, EachKindHasItsOwnDefaultColourInAnyLetterCase)
{
    const std::pair<QString, QString> cases[] {
        { QStringLiteral("goal"), QStringLiteral("yellow") },
        { QStringLiteral("Task"), QStringLiteral("blue") },
        { QStringLiteral("EVENT"), QStringLiteral("purple") },
        { QStringLiteral("Appointment"), QStringLiteral("green") },
        { QStringLiteral("Reminder"), QStringLiteral("orange") },
        { QStringLiteral("Habit"), QStringLiteral("teal") },
        { QStringLiteral("Odyssey"), QStringLiteral("indigo") },
        { QStringLiteral("task_step"), QStringLiteral("gray") },
    };
    for (const auto& [type, color] : cases)
        EXPECT_EQ(defaultEntityTypeColor(type), ColorNames::colorFromName(color)) << type.toStdString();
}

TEST_F(CalendarBuilder, AKindsColourIsStoredOnceAndMarkedForSync)
{
    StoreWrite writer(context(), QStringLiteral("[Test]"), AfterSave::NextSync);
    EXPECT_TRUE(setEntityTypeColor(Qt::red, QStringLiteral("Task"), writer).isSaved());
    EXPECT_TRUE(setEntityTypeColor(Qt::green, QStringLiteral("task"), writer).isSaved());
    auto rows = context().fetch<LocalEntityTypeColor>();
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 1);
    EXPECT_EQ(rows.value()[0]->entityType(), "task");
    EXPECT_EQ(rows.value()[0]->colorHex(), "#00FF00");
    EXPECT_TRUE(rows.value()[0]->pending());
    EXPECT_EQ(CalendarColors::read({}, context()).entityTypeColor(QStringLiteral("Task")), QColor(Qt::green));

    rows.value()[0]->setColorHex(QStringLiteral("#0F0F"));
    EXPECT_EQ(CalendarColors::read({}, context()).entityTypeColor(QStringLiteral("Task")),
        defaultEntityTypeColor(QStringLiteral("task")));
}

TEST_F(CalendarBuilder, StoredColourTextsAreReadAsSixHexDigits)
{
    const QColor fallback = defaultEntityTypeColor(QStringLiteral("task"));
    const std::pair<QString, QColor> cases[] {
        { QStringLiteral("#00FF00"), QColor(Qt::green) },
        { QStringLiteral("00ff00"), QColor(Qt::green) },
        { QStringLiteral(" #00FF00\n"), QColor(Qt::green) },
        { QStringLiteral("\t00FF00 "), QColor(Qt::green) },
        { QStringLiteral("##00FF00"), fallback },
        { QStringLiteral("# 00FF00"), fallback },
        { QStringLiteral("+00FF0"), fallback },
        { QStringLiteral("green"), fallback },
        { QStringLiteral(""), fallback },
    };
    for (const auto& [text, expected] : cases) {
        auto* row = context().create<LocalEntityTypeColor>(QStringLiteral("task"), text);
        auto* category
            = context().create<LocalCategory>(QUuid::createUuid(), QStringLiteral("C"), text, std::nullopt);
        const CalendarColors colors({ category }, { row });
        EXPECT_EQ(colors.entityTypeColor(QStringLiteral("Task")), expected) << text.toStdString();
        EXPECT_EQ(colors.colorFor(category->localId(), QStringLiteral("Task")), expected)
            << text.toStdString();
    }
}

TEST_F(CalendarBuilder, HabitOccurrencesStepAroundBusyTime)
{
    auto* habit = context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    sources.habits.append(habit);
    habit->setStartDate(at(2026, 2, 1, 0, 0));
    habit->setTargetValue(3);
    habit->setTargetUnit(QStringLiteral("times"));
    habit->setTargetPer(QStringLiteral("day"));
    habit->setDurationValue(30);
    habit->setDurationUnit(QStringLiteral("minutes"));
    auto* meeting = context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Meeting"), std::nullopt, std::nullopt, std::nullopt);
    sources.events.append(meeting);
    meeting->setStartDate(at(2026, 3, 2, 8, 30));
    meeting->setTargetDate(at(2026, 3, 2, 9, 30));

    CalendarSettings settings;
    settings.spreadHabitOccurrences = true;
    settings.habitAvoidConflicts = true;
    const CalendarItemBuilder builder(sources, CalendarColors(), settings, berlin);
    const auto entries = builder.habitItems({ at(2026, 3, 2, 0, 0), at(2026, 3, 2, 23, 0) });
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(local(entries[0].startDate()), "2026-03-02 09:40");
    EXPECT_EQ(local(entries[1].startDate()), "2026-03-02 14:00");
    EXPECT_EQ(local(entries[2].startDate()), "2026-03-02 19:20");
    EXPECT_EQ(entries[1].displayTitle(), "Stretch (2/3)");

    meeting->setStartDate(at(2026, 3, 2, 19, 0));
    meeting->setTargetDate(at(2026, 3, 2, 22, 0));
    const auto evening = builder.habitItems({ at(2026, 3, 2, 0, 0), at(2026, 3, 2, 23, 0) });
    EXPECT_EQ(local(evening[2].startDate()), "2026-03-02 18:20");

    settings.spreadHabitOccurrences = false;
    const CalendarItemBuilder single(sources, CalendarColors(), settings, berlin);
    const auto daily = single.habitItems({ at(2026, 3, 2, 0, 0), at(2026, 3, 2, 23, 0) });
    ASSERT_EQ(daily.size(), 1);
    EXPECT_EQ(daily[0].displayTitle(), "Stretch (3x/day)");
}

} // namespace

// Which of the timer, time tracking and check the detail's row carries, by the
// target unit of the goal or task behind the item (compared as written).
TEST_F(CalendarBuilder, TheDetailsButtonsFollowTheTargetUnitOfTheGoalOrTask)
{
    struct Row
    {
        const char* name;
        std::optional<QString> unit;
        bool timer, progress, completion;
    };
    const Row cases[] = {
        { "minutes", QStringLiteral("minutes"), true, true, false },
        { "hours", QStringLiteral("hours"), true, true, false },
        { "days", QStringLiteral("days"), false, true, true },
        { "weeks", QStringLiteral("weeks"), false, true, true },
        { "months", QStringLiteral("months"), false, true, true },
        { "custom", QStringLiteral("custom"), false, true, true },
        { "capital Minutes", QStringLiteral("Minutes"), false, false, true },
        { "another word", QStringLiteral("fortnight"), false, false, true },
        { "empty", QString(), false, false, true },
        { "absent", std::nullopt, false, false, false },
    };
    for (const Row& row : cases) {
        LocalGoal* g = goal(QStringLiteral("Book"));
        g->setStartDate(at(2026, 3, 2, 9, 0));
        g->setTargetDurationUnit(row.unit);
        auto* t = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Essay"), std::nullopt);
        t->setStartDate(at(2026, 3, 2, 11, 0));
        t->setTargetDurationUnit(row.unit);
        sources.tasks.append(t);
        const auto items = build(monday);
        ASSERT_EQ(items.size(), 2) << row.name;
        for (const CalendarEventItem& item : items) {
            const auto actions = ItemDetailActions::of(item, sources, true);
            const bool isGoal = item.originalId() == g->localId();
            EXPECT_EQ(actions.timer, row.timer) << row.name;
            EXPECT_EQ(actions.progress, row.progress) << row.name;
            EXPECT_EQ(actions.completion, row.completion) << row.name;
            EXPECT_EQ(actions.files, isGoal) << row.name << ": only a goal's detail has its files";
            EXPECT_EQ(actions.notesKind, isGoal ? ItemKind::goal : ItemKind::task) << row.name;
        }
        sources.goals.clear();
        sources.tasks.clear();
    }

    // Without a work timer to drive there is no timer button; an event carries none of the three.
    LocalGoal* timed = goal(QStringLiteral("Practice"));
    timed->setStartDate(at(2026, 3, 2, 9, 0));
    timed->setTargetDurationUnit(QStringLiteral("hours"));
    auto* party = context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Party"), std::nullopt, std::nullopt, std::nullopt);
    party->setStartDate(at(2026, 3, 2, 20, 0));
    party->setTargetDurationUnit(QStringLiteral("hours"));
    sources.events.append(party);
    const auto items = build(monday);
    ASSERT_EQ(items.size(), 2);
    for (const CalendarEventItem& item : items) {
        const auto actions = ItemDetailActions::of(item, sources, false);
        EXPECT_FALSE(actions.timer);
        EXPECT_EQ(actions.progress, item.itemCase() == Case::goal);
        if (item.itemCase() == Case::event) {
            EXPECT_FALSE(actions.completion);
            EXPECT_EQ(actions.notesKind, ItemKind::event);
            EXPECT_FALSE(actions.files);
        }
    }
}

TEST_F(CalendarBuilder, AStepsDetailActsOnItsGoal)
{
    LocalGoal* g = goal(QStringLiteral("Book"));
    g->setTargetDurationUnit(QStringLiteral("days"));
    step(g, QStringLiteral("Outline"))->setStartDate(at(2026, 3, 2, 14, 0));
    const auto items = build(monday);
    ASSERT_EQ(items.size(), 1);
    ASSERT_EQ(items[0].itemCase(), Case::goalStep);
    const auto actions = ItemDetailActions::of(items[0], sources, true, 3);
    EXPECT_EQ(actions.recordId, g->localId());
    EXPECT_EQ(actions.owner, ItemDetailActions::Owner::goal);
    EXPECT_EQ(actions.unreadNotes, 3);
    EXPECT_TRUE(actions.files && actions.completion);

    // A goal gone from the store leaves only a notes button with nothing behind it.
    sources.goals.clear();
    const auto orphan = ItemDetailActions::of(items[0], sources, true, 3);
    EXPECT_FALSE(orphan.notesKind || orphan.files || orphan.completion || orphan.progress);
    EXPECT_EQ(orphan.unreadNotes, 0);
}

TEST_F(CalendarBuilder, ATimerFromTheDetailAimsAtTheTargetInMinutesOrHours)
{
    struct Case
    {
        std::optional<qint64> value;
        std::optional<QString> unit;
        qint64 seconds;
    };
    for (const Case& row :
        { Case { 2, QStringLiteral("hours"), 7200 }, Case { std::nullopt, QStringLiteral("hours"), 3600 },
            Case { 25, QStringLiteral("minutes"), 1500 }, Case { 25, QStringLiteral("Minutes"), 1500 },
            Case { 3, QStringLiteral("days"), 3600 }, Case { 3, std::nullopt, 3600 },
            Case { std::numeric_limits<qint64>::max() / 2, QStringLiteral("hours"), 3600 } })
        EXPECT_EQ(ItemDetailActions::timerTargetFor(row.value, row.unit), row.seconds)
            << row.value.value_or(-1) << " " << row.unit.value_or(QStringLiteral("none")).toStdString();
}

TEST_F(CalendarBuilder, TheGoalsUnreadNotesLeaveOutSeenDeletedAndOtherGoalsNotes)
{
    LocalGoal* g = goal(QStringLiteral("Book"));
    LocalGoal* other = goal(QStringLiteral("Garden"));
    const auto note = [&](LocalGoal* on) {
        return context().create<LocalNote>(QUuid::createUuid(), QStringLiteral("Hi"), on->localId(),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    };
    EXPECT_EQ(unreadGoalNotes(context(), g->localId()), 0);
    for (int i = 0; i < 3; ++i)
        note(g);
    note(g)->setLastSeenAt(Clock::now());
    note(g)->setDeletedAt(Clock::now());
    note(other);
    ASSERT_TRUE(context().save().ok());
    EXPECT_EQ(unreadGoalNotes(context(), g->localId()), 3);
}

TEST_F(CalendarBuilder, ATaskMarkedDoneFromTheDetailWaitsForTheNextSync)
{
    auto* t = context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Essay"), std::nullopt);
    t->setPending(false);
    const QDateTime now = at(2026, 3, 2, 10, 0);
    ItemCompletion::markDone(*t, now);
    EXPECT_EQ(t->status(), "done");
    EXPECT_EQ(t->completedAt(), now);
    EXPECT_EQ(t->updatedAt(), now);
    EXPECT_TRUE(t->pending());
}
