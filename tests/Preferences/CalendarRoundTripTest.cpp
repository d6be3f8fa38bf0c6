#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"
#include "Veyrune/Scheduling/RecurrenceCalculator.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

// What the export writes means what the program shows: each of the
// program's repeat rules is exported, the file is expanded by libical's own
// recurrence expansion, and the dates must be the program's own
// (RecurrenceCalculator), across the changes of clocks of three zones.

namespace {

const QDateTime Now(QDate(2027, 1, 10), QTime(12, 0), QTimeZone::utc());

struct Rule
{
    const char* name;
    const char* per;
    std::optional<qint64> every = std::nullopt;
    const char* weekdays = nullptr;
    const char* monthDays = nullptr;
    const char* ordinal = nullptr;
    const char* dayType = nullptr;
    const char* months = nullptr;
    const char* endType = nullptr;
    std::optional<qint64> occurrences = std::nullopt;
    // Days after the start the series ends on, for "on_date".
    std::optional<int> untilDays = std::nullopt;
    QDate start = QDate(2027, 1, 4);
    QTime clock = QTime(9, 0);
    const char* mode = nullptr;
};

std::optional<QString> textOf(const char* value)
{
    return value ? std::optional<QString>(QString::fromLatin1(value)) : std::nullopt;
}

template <typename Item>
void setRule(Item& item, const Rule& rule, const QTimeZone& zone)
{
    const QDateTime start(rule.start, rule.clock, zone);
    item.setStartDate(start);
    item.setRepeatsEnabled(true);
    item.setRepeatsPer(textOf(rule.per));
    item.setRepeatsCount(rule.every);
    item.setRepeatsMode(textOf(rule.mode));
    item.setRepeatsWeekdays(textOf(rule.weekdays));
    item.setRepeatsMonthDays(textOf(rule.monthDays));
    item.setRepeatsOrdinal(textOf(rule.ordinal));
    item.setRepeatsDayType(textOf(rule.dayType));
    item.setRepeatsMonths(textOf(rule.months));
    item.setRepeatsEndType(textOf(rule.endType));
    item.setRepeatsEndOccurrences(rule.occurrences);
    if (rule.untilDays)
        item.setRepeatsEndDate(start.addDays(*rule.untilDays));
}

void collect(icalcomponent*, icaltime_span* span, void* data)
{
    static_cast<QList<QDateTime>*>(data)->append(
        QDateTime::fromSecsSinceEpoch(span->start, QTimeZone::utc()));
}

icaltimetype utc(const QDateTime& moment)
{
    return icaltime_from_timet_with_zone(
        time_t(moment.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

// The starts libical gives the file's event within [from, to].
QList<QDateTime> libicalStarts(const QByteArray& text, const QDateTime& from, const QDateTime& to)
{
    icalcomponent* root = icalparser_parse_string(text.constData());
    EXPECT_NE(root, nullptr);
    QList<QDateTime> found;
    if (!root)
        return found;
    icalcomponent* vevent = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
    icalcomponent_foreach_recurrence(vevent, utc(from.addDays(-1)), utc(to.addDays(1)), collect, &found);
    icalcomponent_free(root);
    found.removeIf([&](const QDateTime& at) { return at < from || at > to; });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Instants as text, so that a difference reads at a glance.
std::vector<std::string> textsOf(const QList<QDateTime>& moments, const QTimeZone& zone)
{
    std::vector<std::string> texts;
    for (const QDateTime& moment : moments)
        texts.push_back(moment.toTimeZone(zone).toString(Qt::ISODate).toStdString());
    return texts;
}

// What only one side has, to read a failure at a glance.
std::string differences(const std::vector<std::string>& libical, const std::vector<std::string>& program)
{
    std::string text;
    for (const std::string& at : libical)
        if (std::find(program.begin(), program.end(), at) == program.end())
            text += "only libical: " + at + "\n";
    for (const std::string& at : program)
        if (std::find(libical.begin(), libical.end(), at) == libical.end())
            text += "only the program: " + at + "\n";
    return text;
}

QList<QDate> datesOf(const QList<QDateTime>& moments, const QTimeZone& zone)
{
    QList<QDate> dates;
    for (const QDateTime& moment : moments)
        dates.append(moment.toTimeZone(zone).date());
    return dates;
}

class CalendarRoundTripTest : public testing::Test
{
protected:
    void SetUp() override { Clock::setNow(Now); }
    void TearDown() override { Clock::reset(); }
};

const QList<Rule>& rules()
{
    static const QList<Rule> table {
        { .name = "daily, ten times", .per = "day", .endType = "after_occurrences", .occurrences = 10 },
        { .name = "every third day until a date",
            .per = "day",
            .every = 3,
            .endType = "on_date",
            .untilDays = 200 },
        { .name = "Monday, Wednesday and Friday, six times",
            .per = "week",
            .weekdays = "1,3,5",
            .endType = "after_occurrences",
            .occurrences = 6 },
        { .name = "every other week on Tuesday and Thursday", .per = "week", .every = 2, .weekdays = "2,4" },
        { .name = "a Sunday start, Mondays: the start is no occurrence",
            .per = "week",
            .every = 2,
            .weekdays = "1",
            .start = QDate(2027, 1, 3) },
        { .name = "weekly, said in the long word and other case", .per = "Weekly" },
        { .name = "three times a week", .per = "week", .every = 3, .weekdays = "0,2,6", .mode = "timesPer" },
        { .name = "the 31st: the month's last day in short months",
            .per = "month",
            .start = QDate(2027, 1, 31) },
        { .name = "the 30th: February's last day", .per = "month", .start = QDate(2027, 1, 30) },
        { .name = "the 29th, every other month", .per = "month", .every = 2, .start = QDate(2027, 1, 29) },
        { .name = "the 1st, 15th and 31st, short months skip the 31st",
            .per = "month",
            .monthDays = "1,15,31" },
        { .name = "the second Tuesday", .per = "month", .ordinal = "second", .dayType = "tuesday" },
        { .name = "the last Friday, eight times",
            .per = "month",
            .ordinal = "last",
            .dayType = "friday",
            .endType = "after_occurrences",
            .occurrences = 8 },
        { .name = "the fifth Monday, where there is one",
            .per = "month",
            .ordinal = "fifth",
            .dayType = "monday" },
        { .name = "the last weekday", .per = "month", .ordinal = "last", .dayType = "weekday" },
        { .name = "the first weekend day", .per = "month", .ordinal = "first", .dayType = "weekend_day" },
        { .name = "the third day", .per = "month", .ordinal = "third", .dayType = "day" },
        { .name = "yearly on its day", .per = "year" },
        { .name = "29 February: the 28th in other years", .per = "year", .start = QDate(2028, 2, 29) },
        { .name = "March and September on the 15th",
            .per = "year",
            .months = "3,9",
            .start = QDate(2027, 1, 15) },
        { .name = "January to March on the 30th: no rule, the dates",
            .per = "year",
            .months = "1,2,3",
            .start = QDate(2027, 1, 30) },
        { .name = "the 31st of each quarter's end",
            .per = "year",
            .months = "3,6,9,12",
            .start = QDate(2027, 1, 31) },
        { .name = "the second weekday of June",
            .per = "year",
            .ordinal = "second",
            .dayType = "weekday",
            .months = "6" },
        { .name = "the last weekday of May and November: no rule, the dates",
            .per = "year",
            .ordinal = "last",
            .dayType = "weekday",
            .months = "5,11" },
        { .name = "a count of 0 still gives the first",
            .per = "week",
            .endType = "after_occurrences",
            .occurrences = 0 },
        { .name = "an interval of 0 is every week", .per = "week", .every = 0 },
        { .name = "an end type in other case does not end it",
            .per = "day",
            .every = 5,
            .endType = "On_Date",
            .untilDays = 10 },
        { .name = "a night shift at 22:00", .per = "week", .weekdays = "5", .clock = QTime(22, 0) },
        { .name = "half past midnight, daily",
            .per = "day",
            .endType = "on_date",
            .untilDays = 400,
            .clock = QTime(0, 30) },
    };
    return table;
}

TEST_F(CalendarRoundTripTest, LibicalExpandsEveryExportedRuleToTheProgramsDatesAcrossChangesOfClocks)
{
    for (const char* zoneName : { "Europe/Berlin", "America/New_York", "Australia/Lord_Howe" }) {
        const QTimeZone zone(zoneName);
        ASSERT_TRUE(zone.isValid()) << zoneName;
        for (const Rule& rule : rules()) {
            SCOPED_TRACE(std::string(zoneName) + ": " + rule.name);
            LocalEvent event(
                QUuid::createUuid(), QStringLiteral("Standup"), std::nullopt, std::nullopt, std::nullopt);
            setRule(event, rule, zone);
            event.setTargetDate(event.startDate()->addSecs(1800));
            const std::optional<CalendarEvent> exported
                = CalendarSyncService::eventOf(event, QStringLiteral("event"), zone);
            ASSERT_TRUE(exported);
            // Two years hold two springs and two autumns in every zone; dates
            // without a rule go out up to two years from now.
            const QDateTime from = *event.startDate();
            const QDateTime to
                = exported->recurrence ? from.addYears(2) : std::min(from.addYears(2), Now.addYears(2));
            const QList<QDateTime> program = RecurrenceCalculator::occurrences(
                from, RecurrenceFields::of(event).pattern(), from, to, zone);
            const QByteArray text = IcsCodec::encode(*exported, Now);
            const QList<QDateTime> libical = libicalStarts(text, from, to);
            EXPECT_EQ(textsOf(libical, zone), textsOf(program, zone))
                << differences(textsOf(libical, zone), textsOf(program, zone)) << text.toStdString();
            EXPECT_FALSE(program.isEmpty());
        }
    }
}

TEST_F(CalendarRoundTripTest, AnAllDayGoalRepeatsOnTheProgramsDays)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const Rule& rule : rules()) {
        SCOPED_TRACE(rule.name);
        LocalGoal goal(QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt);
        Rule allDay = rule;
        allDay.clock = QTime(0, 0);
        setRule(goal, allDay, zone);
        const std::optional<CalendarEvent> exported
            = CalendarSyncService::eventOf(goal, QStringLiteral("goal"), zone);
        ASSERT_TRUE(exported);
        ASSERT_TRUE(exported->allDay);
        const QDateTime from = *goal.startDate();
        const QDateTime to
            = exported->recurrence ? from.addYears(2) : std::min(from.addYears(2), Now.addYears(2));
        const QList<QDateTime> program
            = RecurrenceCalculator::occurrences(from, RecurrenceFields::of(goal).pattern(), from, to, zone);
        const QByteArray text = IcsCodec::encode(*exported, Now);
        // libical reads a date as midnight UTC; the day is what counts.
        QList<QDate> libical
            = datesOf(libicalStarts(text, from.addDays(-1), to.addDays(1)), QTimeZone::utc());
        libical.removeIf([&](QDate day) { return day < from.date() || day > to.toTimeZone(zone).date(); });
        EXPECT_EQ(libical, datesOf(program, zone)) << text.toStdString();
    }
}

// The zone's own description travels with the file: a reader that knows no
// zone by name still places 09:00 at 09:00 on both sides of each change.
TEST_F(CalendarRoundTripTest, TheWrittenZoneDescriptionGivesEveryOccurrenceItsWallTime)
{
    for (const char* zoneName : { "Europe/Berlin", "America/New_York", "Australia/Lord_Howe" }) {
        SCOPED_TRACE(zoneName);
        const QTimeZone zone(zoneName);
        LocalEvent event(
            QUuid::createUuid(), QStringLiteral("Standup"), std::nullopt, std::nullopt, std::nullopt);
        setRule(event, { .name = "weekly", .per = "week" }, zone);
        QByteArray text
            = IcsCodec::encode(*CalendarSyncService::eventOf(event, QStringLiteral("event"), zone), Now);
        // Renamed so that only the file's VTIMEZONE can say what the zone is.
        text.replace(QByteArray(zoneName), "Elsewhere/Unknown");
        const QList<QDateTime> starts
            = libicalStarts(text, *event.startDate(), event.startDate()->addYears(2));
        ASSERT_EQ(starts.size(), 105);
        for (const QDateTime& start : starts)
            EXPECT_EQ(start.toTimeZone(zone).time(), QTime(9, 0))
                << start.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(CalendarRoundTripTest, AnEventFromMidnightToMidnightGoesOutAsTheWholeDaysTheProgramShows)
{
    const QTimeZone zone("Europe/Berlin");
    LocalEvent fair(
        QUuid::createUuid(), QStringLiteral("Trade fair"), std::nullopt, std::nullopt, std::nullopt);
    // Across the spring change: 47 hours, two whole days.
    fair.setStartDate(QDate(2027, 3, 27).startOfDay(zone));
    fair.setTargetDate(QDate(2027, 3, 29).startOfDay(zone));
    const QByteArray text
        = IcsCodec::encode(*CalendarSyncService::eventOf(fair, QStringLiteral("event"), zone), Now);
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20270327\r\nDTEND;VALUE=DATE:20270329\r\n"))
        << text.toStdString();

    LocalEvent night(
        QUuid::createUuid(), QStringLiteral("Night train"), std::nullopt, std::nullopt, std::nullopt);
    night.setStartDate(QDateTime(QDate(2027, 3, 27), QTime(0, 0), zone));
    night.setTargetDate(QDateTime(QDate(2027, 3, 27), QTime(6, 0), zone));
    EXPECT_FALSE(CalendarSyncService::eventOf(night, QStringLiteral("event"), zone)->allDay)
        << "an end within the day keeps it timed";
}

TEST_F(CalendarRoundTripTest, ATargetOnlyTaskIsAMomentAndAReminderCarriesItsAlarm)
{
    const QTimeZone zone("Europe/Berlin");
    LocalTask task(QUuid::createUuid(), QStringLiteral("Send invoice"), std::nullopt);
    task.setTargetDate(QDateTime(QDate(2027, 3, 1), QTime(17, 0), zone));
    const QByteArray taskText
        = IcsCodec::encode(*CalendarSyncService::eventOf(task, QStringLiteral("task"), zone), Now);
    EXPECT_TRUE(taskText.contains("DTSTART;TZID=Europe/Berlin:20270301T170000\r\nDURATION:PT0S\r\n"))
        << taskText.toStdString();

    LocalReminder reminder(QUuid::createUuid(), QStringLiteral("Call the bank"),
        QDateTime(QDate(2027, 3, 2), QTime(10, 0), zone), std::nullopt, std::nullopt);
    reminder.setEarlyNotificationMinutes(15);
    const QByteArray reminderText
        = IcsCodec::encode(CalendarSyncService::reminderEventOf(reminder, zone), Now);
    EXPECT_TRUE(reminderText.contains("SUMMARY:Reminder: Call the bank")) << reminderText.toStdString();
    EXPECT_TRUE(
        reminderText.contains("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder: Call the bank\r\n"
                              "TRIGGER:-PT15M\r\nEND:VALARM"))
        << reminderText.toStdString();
}

} // namespace
