#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/ItemDetailRows.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <QTemporaryDir>

#include <functional>

// The item detail's properties as rows: each kind's rows in their order,
// the shared groups, and the texts of their values.
namespace {

using namespace CalendarTest;
using Case = CalendarEventItem::Case;

// One line per row: "Label: value", "# Heading", "None~" for a dimmed
// "None"; a group's later rows are indented under its first.
QStringList lines(const QList<DetailGroup>& groups)
{
    QStringList texts;
    for (const DetailGroup& group : groups) {
        QString indent;
        for (const DetailRow& row : group.rows) {
            QString text;
            switch (row.look) {
            case DetailRow::Look::property:
                text = row.label + QStringLiteral(": ") + row.value.value_or(QStringLiteral("None~"));
                break;
            case DetailRow::Look::heading:
                text = QStringLiteral("# ") + row.label;
                break;
            case DetailRow::Look::none:
                text = QStringLiteral("None~");
                break;
            case DetailRow::Look::chip:
                text = QStringLiteral("(")
                    + (row.color ? row.color->name(QColor::HexArgb) : QStringLiteral("no colour"))
                    + QStringLiteral(") ") + row.value.value_or(QString());
                break;
            }
            texts.append(indent + text);
            indent = QStringLiteral("  ");
        }
    }
    return texts;
}

class ItemDetailRows : public testing::Test
{
protected:
    void SetUp() override
    {
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")));
        ASSERT_TRUE(opened.ok());
        container = std::move(opened).value();
    }

    ModelContext& context() { return container->mainContext(); }

    template <typename Record>
    Record* add(QList<Record*>& list, Record* record)
    {
        list.append(record);
        return record;
    }
    LocalGoal* goal()
    {
        return add(sources.goals,
            context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Book"), std::nullopt));
    }
    LocalTask* task()
    {
        return add(sources.tasks,
            context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Book"), std::nullopt));
    }
    LocalCategory* category(const QString& name, const std::optional<QString>& hex)
    {
        return add(sources.categories,
            context().create<LocalCategory>(QUuid::createUuid(), name, hex, std::nullopt));
    }

    // An hour's calendar item of `kind` on 2 March standing for `record`.
    static CalendarEventItem itemOf(Case kind, const QUuid& record)
    {
        return CalendarEventItem::ofKind(kind,
            { .id = QUuid::createUuid(),
                .title = QStringLiteral("Item"),
                .startDate = at(2026, 3, 2, 9, 0),
                .endDate = at(2026, 3, 2, 10, 0),
                .color = Qt::blue,
                .categoryId = std::nullopt,
                .tagIds = {},
                .isRecurring = false,
                .isAutoScheduled = false,
                .original = record });
    }

    // On a British desktop unless another is named; `clock24` is the person's 24-hour setting.
    QStringList rowsOf(Case kind, const QUuid& record, bool clock24 = true,
        const QLocale& desktop = QLocale(QLocale::English, QLocale::UnitedKingdom))
    {
        const CalendarEventItem item = itemOf(kind, record);
        return lines(detailRows(item, sources, { clock24, berlin, desktop }));
    }
    static QLocale american() { return QLocale(QLocale::English, QLocale::UnitedStates); }

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    CalendarSources sources;
};

TEST_F(ItemDetailRows, AGoalWithNothingSetShowsEveryAlwaysShownRowAsNone)
{
    const QStringList expected { QStringLiteral("Description: None~"), QStringLiteral("Status: None"),
        QStringLiteral("# Scheduling"), QStringLiteral("  Start: None~"), QStringLiteral("  End: None~"),
        QStringLiteral("Priority: None~"), QStringLiteral("Difficulty: None~"), QStringLiteral("# Category"),
        QStringLiteral("  None~"), QStringLiteral("Time of Day: None~"),
        QStringLiteral("# Accountability Partner"), QStringLiteral("  None~") };
    LocalGoal* bare = goal();
    // The constructor starts a goal at "todo"; an absent status is what a synced row may hold.
    bare->setStatus(std::nullopt);
    bare->setIsAutoScheduled(false);
    EXPECT_EQ(rowsOf(Case::goal, bare->localId()), expected);
    LocalTask* bareTask = task();
    bareTask->setStatus(std::nullopt);
    EXPECT_EQ(rowsOf(Case::task, bareTask->localId()), expected);
}

TEST_F(ItemDetailRows, GoalsAndTasksWithEqualValuesShowEqualRows)
{
    const LocalCategory* work = category(QStringLiteral("Work"), QStringLiteral("#3A7"));
    const auto fill = [&](auto* record) {
        record->setDesc(QString());
        record->setStatus(QStringLiteral("in_progress"));
        record->setStartDate(at(2026, 3, 2, 9, 0));
        record->setTargetDate(at(2026, 3, 20, 17, 30));
        record->setTargetDurationValue(45);
        record->setTargetDurationUnit(QStringLiteral("minutes"));
        record->setPriority(0);
        record->setDifficulty(12);
        record->setCategoryId(work->localId());
        record->setRepeatsEnabled(true);
        record->setRepeatsCount(2);
        record->setRepeatsPer(QStringLiteral("week"));
        record->setRepeatsMode(QStringLiteral("every"));
        record->setRepeatsEndType(QStringLiteral("after_occurrences"));
        record->setRepeatsEndOccurrences(1);
        record->setTimeOfDayType(QStringLiteral("custom"));
        record->setCustomStartTime(at(2026, 3, 2, 7, 5));
        record->setPartnerUserId(QUuid::createUuid());
        record->setPartnerName(QStringLiteral("Ana"));
        record->setIsAutoScheduled(true);
    };
    LocalGoal* g = goal();
    LocalTask* t = task();
    fill(g);
    fill(t);
    const QStringList expected { QStringLiteral("Description: "), QStringLiteral("Status: In Progress"),
        QStringLiteral("# Scheduling"), QStringLiteral("  Start: 2 Mar 2026, 09:00"),
        QStringLiteral("  End: 20 Mar 2026, 17:30"), QStringLiteral("  Duration: 45 minutes"),
        QStringLiteral("Priority: 0"), QStringLiteral("Difficulty: 12"), QStringLiteral("# Category"),
        QStringLiteral("  (#ff33aa77) Work"), QStringLiteral("# Recurrence"),
        QStringLiteral("  Pattern: Every 2 weeks"), QStringLiteral("  Ends: After 1 occurrences"),
        QStringLiteral("Time of Day: Custom"), QStringLiteral("Custom Start: 07:05"),
        QStringLiteral("Custom End: None~"), QStringLiteral("# Accountability Partner"),
        QStringLiteral("  Name: Ana"), QStringLiteral("  Email: None~"),
        QStringLiteral("Auto-scheduled: Yes") };
    EXPECT_EQ(rowsOf(Case::goal, g->localId()), expected);
    EXPECT_EQ(rowsOf(Case::taskStep, t->localId()), expected);
}

// Only "custom" exactly shows the custom times; the rest only capitalise.
TEST_F(ItemDetailRows, TheTimeOfDayShowsItsOwnTimesOnlyForCustom)
{
    struct Case_
    {
        const char* stored;
        QStringList expected;
    };
    const QList<Case_> cases {
        { "custom",
            { QStringLiteral("Time of Day: Custom"), QStringLiteral("Custom Start: 7:05 AM"),
                QStringLiteral("Custom End: 6:00 PM") } },
        { "Custom", { QStringLiteral("Time of Day: Custom") } },
        { "morning", { QStringLiteral("Time of Day: Morning") } },
        { "late_night", { QStringLiteral("Time of Day: Late_Night") } },
    };
    for (const Case_& c : cases) {
        LocalTask* t = task();
        t->setTimeOfDayType(QString::fromLatin1(c.stored));
        t->setCustomStartTime(at(2026, 3, 2, 7, 5));
        t->setCustomEndTime(at(2026, 3, 2, 18, 0));
        const QStringList rows = rowsOf(Case::task, t->localId(), false, american());
        const auto first = rows.indexOf(c.expected[0]);
        ASSERT_GE(first, 0) << c.stored;
        EXPECT_EQ(rows.mid(first, c.expected.size()), c.expected) << c.stored;
        EXPECT_EQ(rows.value(first + c.expected.size()), QStringLiteral("# Accountability Partner"))
            << c.stored;
    }
}

TEST_F(ItemDetailRows, SchedulingTakesTheClockSettingsLocaleAndNeedsBothDurationParts)
{
    LocalGoal* g = goal();
    g->setStartDate(at(2026, 3, 2, 14, 0));
    g->setTargetDurationValue(30);
    const QStringList american = rowsOf(Case::goal, g->localId(), false, ItemDetailRows::american());
    EXPECT_TRUE(american.contains(QStringLiteral("  Start: Mar 2, 2026, 2:00 PM")))
        << american.join(u'\n').toStdString();
    EXPECT_TRUE(american.contains(QStringLiteral("  End: None~")));
    EXPECT_FALSE(american.join(u'\n').contains(u"Duration"));
    g->setTargetDurationValue(std::nullopt);
    g->setTargetDurationUnit(QStringLiteral("hours"));
    EXPECT_FALSE(rowsOf(Case::goal, g->localId()).join(u'\n').contains(u"Duration"));
}

TEST_F(ItemDetailRows, ARecurrenceShowsItsPatternAndEndAsStored)
{
    struct Repeat
    {
        std::optional<bool> enabled;
        std::optional<qint64> count;
        std::optional<QString> per;
        std::optional<QString> mode;
        std::optional<QString> endType;
        std::optional<QDateTime> endDate;
        std::optional<qint64> occurrences;
        QStringList expected;
    };
    const std::optional<QString> none;
    const std::vector<Repeat> cases {
        { std::nullopt, 2, QStringLiteral("week"), none, none, {}, {}, {} },
        { false, 2, QStringLiteral("week"), none, none, {}, {}, {} },
        { true, 1, QStringLiteral("day"), none, none, {}, {}, { QStringLiteral("Pattern: Every 1 day") } },
        { true, 0, QStringLiteral("day"), QStringLiteral("every"), none, {}, {},
            { QStringLiteral("Pattern: Every 0 day") } },
        { true, 3, QStringLiteral("week"), QStringLiteral("timesPer"), QStringLiteral("never"), {}, {},
            { QStringLiteral("Pattern: 3 times per week"), QStringLiteral("Ends: Never") } },
        { true, 3, QStringLiteral("week"), QStringLiteral("TimesPer"), QStringLiteral("On_Date"),
            at(2026, 6, 1, 0, 0), {},
            { QStringLiteral("Pattern: Every 3 weeks"), QStringLiteral("Ends: Never") } },
        { true, 3, none, none, QStringLiteral("on_date"), at(2026, 6, 1, 12, 0), {},
            { QStringLiteral("Ends: 1 Jun 2026") } },
        { true, std::nullopt, QStringLiteral("day"), QStringLiteral("timesPer"), QStringLiteral("on_date"),
            {}, {}, {} },
        { true, 1, QStringLiteral("month"), none, QStringLiteral("after_occurrences"), {}, {},
            { QStringLiteral("Pattern: Every 1 month") } },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Repeat& c = cases[i];
        LocalGoal* g = goal();
        g->setRepeatsEnabled(c.enabled);
        g->setRepeatsCount(c.count);
        g->setRepeatsPer(c.per);
        g->setRepeatsMode(c.mode);
        g->setRepeatsEndType(c.endType);
        g->setRepeatsEndDate(c.endDate);
        g->setRepeatsEndOccurrences(c.occurrences);
        QStringList rows = rowsOf(Case::goal, g->localId());
        const auto heading = rows.indexOf(QStringLiteral("# Recurrence"));
        if (!c.enabled.value_or(false)) {
            EXPECT_EQ(heading, -1) << i;
            continue;
        }
        ASSERT_GE(heading, 0) << i;
        QStringList shown;
        for (const QString& row : rows.mid(heading + 1))
            if (row.startsWith(u"  "))
                shown.append(row.mid(2));
            else
                break;
        EXPECT_EQ(shown, c.expected) << i;
    }
}

TEST_F(ItemDetailRows, TheCategoryShowsItsChipOrNone)
{
    const LocalCategory* loud = category(QStringLiteral("Loud"), QStringLiteral("80FF0000"));
    const LocalCategory* plain = category(QStringLiteral("Plain"), QStringLiteral("blue"));
    struct Pick
    {
        std::optional<QUuid> id;
        QString shown;
    };
    for (const Pick& pick : QList<Pick> { { std::nullopt, QStringLiteral("None~") },
             { QUuid::createUuid(), QStringLiteral("None~") },
             { loud->localId(), QStringLiteral("(#80ff0000) Loud") },
             { plain->localId(), QStringLiteral("(no colour) Plain") } }) {
        LocalTask* t = task();
        t->setCategoryId(pick.id);
        const QStringList rows = rowsOf(Case::task, t->localId());
        const auto heading = rows.indexOf(QStringLiteral("# Category"));
        ASSERT_GE(heading, 0);
        EXPECT_EQ(rows.value(heading + 1), QStringLiteral("  ") + pick.shown);
    }
}

TEST_F(ItemDetailRows, ACategoryCodeIsReadByItsLength)
{
    struct Code
    {
        const char* text;
        std::optional<QColor> color;
    };
    const QList<Code> codes {
        { "#3A7", QColor(0x33, 0xAA, 0x77) },
        { "ff8800", QColor(0xFF, 0x88, 0x00) },
        { "80FF0000", QColor(0xFF, 0, 0, 128) },
        { " #1E90FF ", QColor(0x1E, 0x90, 0xFF) },
        { "#FF88", std::nullopt },
        { "blue", std::nullopt },
        { "", std::nullopt },
        { "zz0000", std::nullopt },
    };
    for (const Code& code : codes)
        EXPECT_EQ(ColorNames::colorFromHexCode(QString::fromLatin1(code.text)), code.color) << code.text;
}

// Events and appointments: sharing replaces the partner, automatic
// rescheduling brings its strategy, and an appointment has no difficulty
// and no partner.
TEST_F(ItemDetailRows, EventsAndAppointmentsShowTheirSharingOrPartner)
{
    struct Dated
    {
        const char* name;
        bool appointment;
        bool shared;
        bool rescheduled;
        QStringList expected;
    };
    const QStringList head { QStringLiteral("Description: "), QStringLiteral("Location: Room 4"),
        QStringLiteral("Status: Not Started"), QStringLiteral("Lifecycle Status: None"),
        QStringLiteral("# Scheduling"), QStringLiteral("  Start: None~"), QStringLiteral("  End: None~"),
        QStringLiteral("Priority: 1") };
    const QStringList middle { QStringLiteral("# Category"), QStringLiteral("  None~"),
        QStringLiteral("Time of Day: Afternoon") };
    const QStringList sharing { QStringLiteral("Shared: Yes"), QStringLiteral("Your Role: Co_Owner"),
        QStringLiteral("Owner: Sam") };
    const QStringList partner { QStringLiteral("# Accountability Partner"), QStringLiteral("  Name: None~"),
        QStringLiteral("  Email: None~") };
    const QStringList rescheduling { QStringLiteral("Auto-reschedule: Enabled"),
        QStringLiteral("Strategy: None~") };
    const QStringList difficulty { QStringLiteral("Difficulty: None~") };
    const QList<Dated> cases {
        { "event alone", false, false, false, head + difficulty + middle + partner },
        { "shared event", false, true, true, head + difficulty + middle + sharing + rescheduling },
        { "appointment alone", true, false, false, head + middle },
        { "shared appointment", true, true, false, head + middle + sharing },
    };
    for (const Dated& c : cases) {
        const auto fill = [&](auto* record) {
            record->setDesc(QString());
            record->setLocation(QStringLiteral("Room 4"));
            record->setStatus(QStringLiteral("TODO"));
            record->setLifecycleStatus(std::nullopt);
            record->setPriority(1);
            record->setTimeOfDayType(QStringLiteral("afternoon"));
            record->setIsShared(c.shared);
            record->setPartnerRole(QStringLiteral("co_owner"));
            record->setAutoRescheduleEnabled(c.rescheduled);
            // A stored strategy stays hidden while rescheduling is off.
            record->setAutoRescheduleStrategy(
                c.rescheduled ? std::nullopt : std::optional(QStringLiteral("later")));
            record->setPartnerUserId(QUuid::createUuid());
            record->setRepeatsEnabled(false);
            return record->localId();
        };
        if (c.appointment) {
            auto* appointment = context().create<LocalAppointment>(
                QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
            sources.appointments.append(appointment);
            appointment->setAppointmentOwnerName(QStringLiteral("Sam"));
            EXPECT_EQ(rowsOf(Case::appointment, fill(appointment)), c.expected) << c.name;
        } else {
            auto* event = context().create<LocalEvent>(
                QUuid::createUuid(), QStringLiteral("Lunch"), std::nullopt, std::nullopt, std::nullopt);
            sources.events.append(event);
            event->setEventOwnerName(QStringLiteral("Sam"));
            EXPECT_EQ(rowsOf(Case::event, fill(event)), c.expected) << c.name;
        }
    }
}

TEST_F(ItemDetailRows, RemindersShowTheirDueDayAndRepeats)
{
    auto* reminder = context().create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call"), at(2026, 3, 4, 15, 0), std::nullopt, QStringLiteral(""));
    sources.reminders.append(reminder);
    reminder->setPriority(4);
    reminder->setRepeatsEnabled(true);
    reminder->setRepeatsCount(1);
    reminder->setRepeatsPer(QStringLiteral("month"));
    reminder->setIsAutoScheduled(true);
    EXPECT_EQ(rowsOf(Case::reminder, reminder->localId()),
        (QStringList { QStringLiteral("Description: None~"), QStringLiteral("Due Date: 4 Mar 2026"),
            QStringLiteral("Location: "), QStringLiteral("Priority: 4"), QStringLiteral("# Category"),
            QStringLiteral("  None~"), QStringLiteral("# Recurrence"),
            QStringLiteral("  Pattern: Every 1 month"), QStringLiteral("Auto-scheduled: Yes") }));
}

TEST_F(ItemDetailRows, HabitsShowTheirTargetStreaksAndIncrement)
{
    struct Habit_
    {
        const char* name;
        std::optional<qint64> target;
        bool increment;
        std::optional<QString> incrementPer;
        QStringList expected;
    };
    const QStringList start { QStringLiteral("Description: None~"), QStringLiteral("Type: Negative"),
        QStringLiteral("Start Date: 1 Mar 2026") };
    const QStringList counts { QStringLiteral("Current Streak: 1 days"),
        QStringLiteral("Longest Streak: 0 days"), QStringLiteral("Total Completions: 9"),
        QStringLiteral("Priority: None~"), QStringLiteral("Difficulty: 2"), QStringLiteral("# Category"),
        QStringLiteral("  None~") };
    const QStringList partner { QStringLiteral("# Accountability Partner"), QStringLiteral("  Name: None~"),
        QStringLiteral("  Email: bo@example.org") };
    const QList<Habit_> cases {
        { "no target", std::nullopt, false, QStringLiteral("week"), start + counts + partner },
        { "target, no unit", 3, false, QStringLiteral("week"),
            start + QStringList { QStringLiteral("Target: 3x per day"), QStringLiteral("Target Unit: None~") }
                + counts + partner },
        { "increment", std::nullopt, true, QStringLiteral("week"),
            start + counts
                + QStringList { QStringLiteral("Increment: Enabled"),
                    QStringLiteral("Increment By: 5 minutes per week") }
                + partner },
        { "increment without its period", std::nullopt, true, std::nullopt,
            start + counts + QStringList { QStringLiteral("Increment: Enabled") } + partner },
    };
    for (const Habit_& c : cases) {
        auto* habit = context().create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Sugar"), std::nullopt, HabitType::negative);
        sources.habits.append(habit);
        habit->setStartDate(at(2026, 3, 1, 18, 0));
        habit->setTargetValue(c.target);
        habit->setTargetPer(QStringLiteral("day"));
        habit->setCurrentStreak(1);
        habit->setLongestStreak(0);
        habit->setTotalCompletions(9);
        habit->setDifficulty(2);
        habit->setIncrementEnabled(c.increment);
        habit->setIncrementValue(5);
        habit->setIncrementUnit(QStringLiteral("minutes"));
        habit->setIncrementPer(c.incrementPer);
        habit->setPartnerUserId(QUuid::createUuid());
        habit->setPartnerEmail(QStringLiteral("bo@example.org"));
        EXPECT_EQ(rowsOf(Case::habit, habit->localId()), c.expected) << c.name;
    }
}

TEST_F(ItemDetailRows, OdysseysShowTheirDaysAndWhenTheyRan)
{
    auto* odyssey = context().create<LocalOdyssey>(
        QUuid::createUuid(), QStringLiteral("Spain"), QStringLiteral("Walk"));
    sources.odysseys.append(odyssey);
    odyssey->setStatus(QStringLiteral("in_progress"));
    odyssey->setStartDate(at(2026, 3, 1, 8, 0));
    odyssey->setDueDate(at(2026, 4, 30, 8, 0));
    odyssey->setStartedAt(at(2026, 3, 1, 8, 15));
    EXPECT_EQ(rowsOf(Case::odyssey, odyssey->localId(), false, american()),
        (QStringList { QStringLiteral("Description: Walk"), QStringLiteral("Status: In Progress"),
            QStringLiteral("Start Date: Mar 1, 2026"), QStringLiteral("Due Date: Apr 30, 2026"),
            QStringLiteral("Started At: Mar 1, 2026, 8:15 AM"), QStringLiteral("Completed At: None~"),
            QStringLiteral("Priority: None~"), QStringLiteral("# Category"), QStringLiteral("  None~") }));
}

// The calendar's live rows lack a soft-deleted record; the sheet finds an
// event, appointment, reminder or odyssey in the store all the same, but not
// a goal, task or habit.
TEST_F(ItemDetailRows, ADeletedRecordIsFoundAgainOnlyForTheKindsThatKeepIt)
{
    struct Deleted
    {
        const char* name;
        Case kind;
        std::function<PersistentModel*()> make;
        bool shown;
    };
    const auto gone = [this](auto* record) {
        record->setDeletedAt(at(2026, 3, 1, 9, 0));
        return record;
    };
    const QList<Deleted> cases {
        { "event", Case::event,
            [&] {
                return gone(context().create<LocalEvent>(
                    QUuid::createUuid(), QStringLiteral("Lunch"), std::nullopt, std::nullopt, std::nullopt));
            },
            true },
        { "event step", Case::eventStep,
            [&] {
                return gone(context().create<LocalEvent>(
                    QUuid::createUuid(), QStringLiteral("Lunch"), std::nullopt, std::nullopt, std::nullopt));
            },
            true },
        { "appointment", Case::appointment,
            [&] {
                return gone(context().create<LocalAppointment>(QUuid::createUuid(), QStringLiteral("Dentist"),
                    std::nullopt, std::nullopt, std::nullopt));
            },
            true },
        { "reminder", Case::reminder,
            [&] {
                return gone(context().create<LocalReminder>(QUuid::createUuid(), QStringLiteral("Call"),
                    at(2026, 3, 4, 15, 0), std::nullopt, QStringLiteral("")));
            },
            true },
        { "odyssey", Case::odyssey,
            [&] {
                return gone(context().create<LocalOdyssey>(
                    QUuid::createUuid(), QStringLiteral("Spain"), QStringLiteral("Walk")));
            },
            true },
        { "goal", Case::goal,
            [&] {
                return gone(
                    context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Book"), std::nullopt));
            },
            false },
        { "task", Case::task,
            [&] {
                return gone(
                    context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Book"), std::nullopt));
            },
            false },
        { "habit", Case::habit,
            [&] {
                return gone(context().create<LocalHabit>(
                    QUuid::createUuid(), QStringLiteral("Sugar"), std::nullopt, HabitType::negative));
            },
            false },
    };
    for (const Deleted& c : cases) {
        PersistentModel* record = c.make();
        ASSERT_TRUE(context().save().ok()) << c.name;
        const QUuid id = record->valueForKey(u"localId").toUuid();
        const auto item = c.kind == Case::eventStep
            ? CalendarEventItem::eventStep({ .id = QUuid::createUuid(),
                .title = QStringLiteral("Book the table"),
                .startDate = at(2026, 3, 2, 9, 0),
                .endDate = std::nullopt,
                .color = Qt::blue,
                .categoryId = std::nullopt,
                .tagIds = {},
                .isAutoScheduled = false,
                .originalParent = id,
                .originalStep = QUuid::createUuid() })
            : itemOf(c.kind, id);
        EXPECT_TRUE(detailRows(item, sources, {}).isEmpty()) << c.name << ": not among the live rows";
        EXPECT_EQ(!detailRows(item, withStoredRecordOf(item, sources, context()), {}).isEmpty(), c.shown)
            << c.name;
    }
}

TEST_F(ItemDetailRows, StepsShowTheirParentsRowsAndRecordlessItemsNone)
{
    LocalGoal* g = goal();
    g->setDesc(QStringLiteral("Three chapters"));
    const auto step = CalendarEventItem::goalStep({ .id = QUuid::createUuid(),
        .title = QStringLiteral("Outline"),
        .startDate = at(2026, 3, 2, 14, 0),
        .endDate = std::nullopt,
        .color = Qt::blue,
        .categoryId = std::nullopt,
        .tagIds = {},
        .isAutoScheduled = false,
        .originalParent = g->localId(),
        .originalStep = QUuid::createUuid() });
    const QStringList rows = lines(detailRows(step, sources, { true, berlin, QLocale() }));
    EXPECT_EQ(rows.value(0), QStringLiteral("Description: Three chapters"));
    EXPECT_TRUE(rowsOf(Case::goal, QUuid::createUuid()).isEmpty());
    const auto holiday
        = CalendarEventItem::holiday({ QUuid::createUuid(), {}, at(2026, 3, 2, 0, 0), {}, {} });
    EXPECT_TRUE(detailRows(holiday, sources, {}).isEmpty());
}

} // namespace
