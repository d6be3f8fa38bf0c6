#include "Support/RunToEnd.h"
#include "Support/SpecialFiles.h"
#include "Support/StoreFixture.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"
#include "Veyrune/Preferences/State/CalendarTabState.h"

#include <QDir>
#include <QFile>

// Calendar files from outside, written here for each case: what the import
// stores of them, what it leaves out and names, and the bounds no file can
// get past (rules repeating within the hour, series of more than 1,000
// occurrences, counts from a far past, over-long texts, over-large files).

namespace {

const QDateTime Now(QDate(2027, 2, 26), QTime(12, 0), QTimeZone::utc());

QByteArray calendarOf(const QByteArray& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Import//EN\r\n" + body + "END:VCALENDAR\r\n";
}

QByteArray eventOf(const QByteArray& uid, const QByteArray& lines)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20270101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

class CalendarImportTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        Clock::setNow(Now);
        defaults.set(CalendarSyncService::EnabledKey, true);
        auto vdir = std::make_unique<VdirCalendarStore>(dir.filePath(QStringLiteral("calendars")));
        vdir->requestAccess();
        store = vdir.get();
        permissions = std::make_unique<CalendarPermissionManager>(std::move(vdir));
        service = std::make_unique<CalendarSyncService>(defaults, *permissions);
    }
    void TearDown() override
    {
        Clock::reset();
        StoreFixture::TearDown();
    }

    QString write(const QString& name, const QByteArray& contents)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    CalendarSyncOutcome importText(const QByteArray& contents, std::optional<QUuid> owner = std::nullopt)
    {
        return runToEnd(service->importFile(write(QStringLiteral("in.ics"), contents), context(), owner));
    }

    QList<LocalEvent*> stored()
    {
        auto fetched = context().fetch<LocalEvent>();
        QList<LocalEvent*> events = fetched ? *fetched : QList<LocalEvent*> {};
        std::sort(events.begin(), events.end(),
            [](const LocalEvent* a, const LocalEvent* b) { return *a->startDate() < *b->startDate(); });
        return events;
    }

    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    VdirCalendarStore* store = nullptr;
    std::unique_ptr<CalendarPermissionManager> permissions;
    std::unique_ptr<CalendarSyncService> service;
};

// A file as a mail program writes one: a Windows zone name, a weekly series
// with an exception and a moved occurrence and an extra date, a two-day
// all-day event, a cancelled one, to-dos, a journal entry, an attachment,
// folded lines and non-ASCII text, a zone known only from the file.
const char* const MixedFile
    = "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID:-//Test//Mail//EN\r\n"
      "BEGIN:VTIMEZONE\r\n"
      "TZID:W. Europe Standard Time\r\n"
      "BEGIN:STANDARD\r\nDTSTART:16011028T030000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\n"
      "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:16010325T020000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
      "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
      "END:VTIMEZONE\r\n"
      "BEGIN:VTIMEZONE\r\n"
      "TZID:Office Time\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0530\r\nTZOFFSETTO:+0530\r\nEND:"
      "STANDARD\r\n"
      "END:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:standup@mail\r\nDTSTAMP:20270101T000000Z\r\n"
      "DTSTART;TZID=W. Europe Standard Time:20270301T090000\r\n"
      "DTEND;TZID=W. Europe Standard Time:20270301T091500\r\n"
      "RRULE:FREQ=WEEKLY;COUNT=6\r\n"
      "EXDATE;TZID=W. Europe Standard Time:20270315T090000\r\n"
      "RDATE;TZID=W. Europe Standard Time:20270410T110000\r\n"
      "SUMMARY:Caf\xC3\xA9 stand-up \xE2\x80\x93 \xC3\x9C"
      "bersicht \xE6\x97\xA5\xE6\x9C\xAC\r\n"
      "DESCRIPTION:A long agenda that a mail program folds at seventy-five octets, s\r\n"
      " o the second half comes on a line of its own\r\n"
      "ATTACH:https://example.org/agenda.pdf\r\n"
      "ATTENDEE;CN=Ana:mailto:ana@example.org\r\nATTENDEE;CN=Ben:mailto:ben@example.org\r\n"
      "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Stand-up\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:standup@mail\r\nDTSTAMP:20270101T000000Z\r\n"
      "RECURRENCE-ID;TZID=W. Europe Standard Time:20270322T090000\r\n"
      "DTSTART;TZID=W. Europe Standard Time:20270322T113000\r\n"
      "DTEND;TZID=W. Europe Standard Time:20270322T114500\r\n"
      "SUMMARY:Stand-up, later\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:standup@mail\r\nDTSTAMP:20270101T000000Z\r\n"
      "RECURRENCE-ID;TZID=W. Europe Standard Time:20270329T090000\r\n"
      "DTSTART;TZID=W. Europe Standard Time:20270329T090000\r\n"
      "STATUS:CANCELLED\r\nSUMMARY:Stand-up\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:fair@mail\r\nDTSTAMP:20270101T000000Z\r\n"
      "DTSTART;VALUE=DATE:20270327\r\nDTEND;VALUE=DATE:20270329\r\nSUMMARY:Trade fair\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:call@mail\r\nDTSTAMP:20270101T000000Z\r\n"
      "DTSTART;TZID=Office Time:20270302T150000\r\nDURATION:PT30M\r\nSUMMARY:Call with Pune\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:dropped@mail\r\nDTSTAMP:20270101T000000Z\r\n"
      "DTSTART:20270305T100000Z\r\nSTATUS:CANCELLED\r\nSUMMARY:Dropped\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VTODO\r\nUID:todo-1@mail\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Buy milk\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:todo-2@mail\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Pay rent\r\nEND:VTODO\r\n"
      "BEGIN:VJOURNAL\r\nUID:journal@mail\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Notes\r\nEND:VJOURNAL\r\n"
      "END:VCALENDAR\r\n";

TEST_F(CalendarImportTest, AMailProgramsFileIsStoredAsItsOccurrencesWithWhatItSkippedNamed)
{
    const QUuid owner("{5E1F0000-0000-4000-8000-0000000000AA}");
    const CalendarSyncOutcome outcome = importText(MixedFile, owner);
    ASSERT_TRUE(outcome.ok()) << outcome.error().description.toStdString();
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone local = QTimeZone::systemTimeZone();
    struct Expected
    {
        const char* title;
        QDateTime start;
        QDateTime end;
    };
    const QString standup = QString::fromUtf8("Caf\u00E9 stand-up \u2013 \u00DCbersicht \u65E5\u672C");
    const QList<Expected> expected {
        { "", QDateTime(QDate(2027, 3, 1), QTime(9, 0), berlin),
            QDateTime(QDate(2027, 3, 1), QTime(9, 15), berlin) },
        { "Call with Pune", QDateTime(QDate(2027, 3, 2), QTime(9, 30), QTimeZone::utc()),
            QDateTime(QDate(2027, 3, 2), QTime(10, 0), QTimeZone::utc()) },
        { "", QDateTime(QDate(2027, 3, 8), QTime(9, 0), berlin),
            QDateTime(QDate(2027, 3, 8), QTime(9, 15), berlin) },
        // 15 March is excepted; 22 March moved to 11:30.
        { "Stand-up, later", QDateTime(QDate(2027, 3, 22), QTime(11, 30), berlin),
            QDateTime(QDate(2027, 3, 22), QTime(11, 45), berlin) },
        { "Trade fair", QDate(2027, 3, 27).startOfDay(local), QDate(2027, 3, 29).startOfDay(local) },
        // 29 March is cancelled; after the change of clocks 09:00 stays 09:00.
        { "", QDateTime(QDate(2027, 4, 5), QTime(9, 0), berlin),
            QDateTime(QDate(2027, 4, 5), QTime(9, 15), berlin) },
        { "", QDateTime(QDate(2027, 4, 10), QTime(11, 0), berlin),
            QDateTime(QDate(2027, 4, 10), QTime(11, 15), berlin) },
    };
    const QList<LocalEvent*> events = stored();
    ASSERT_EQ(events.size(), expected.size());
    EXPECT_EQ(outcome->count, expected.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        const QString title = *expected[i].title ? QString::fromUtf8(expected[i].title) : standup;
        EXPECT_EQ(events[i]->title(), title);
        EXPECT_EQ(events[i]->startDate()->toUTC(), expected[i].start.toUTC());
        EXPECT_EQ(events[i]->targetDate()->toUTC(), expected[i].end.toUTC());
    }
    EXPECT_EQ(events.first()->desc(),
        QStringLiteral(
            "A long agenda that a mail program folds at seventy-five octets, so the second half comes "
            "on a line of its own"));
    // The series' alarm, a quarter of an hour before, on each of its occurrences
    // (the moved one is a component of its own, without one).
    const auto notifications = *context().fetch<LocalEventNotification>();
    EXPECT_EQ(notifications.size(), 4);
    EXPECT_EQ(outcome->alarms.size(), 4);
    for (const LocalEventNotification* notification : notifications) {
        const auto event = std::find_if(events.begin(), events.end(),
            [&](const LocalEvent* each) { return each->localId() == notification->eventId(); });
        ASSERT_NE(event, events.end());
        EXPECT_EQ((*event)->title(), standup);
        EXPECT_EQ(notification->userId(), owner);
        EXPECT_TRUE(notification->isEnabled());
        EXPECT_EQ(notification->leadTimeSeconds(), 900.0);
        EXPECT_EQ(notification->fireAt(), (*event)->startDate()->addSecs(-900));
        EXPECT_TRUE(notification->pending());
    }
    EXPECT_EQ(outcome->skipped.todos, 2);
    EXPECT_EQ(outcome->skipped.journals, 1);
    EXPECT_EQ(outcome->skipped.attachments, 1);
    EXPECT_EQ(outcome->skipped.attendees, 2);
    EXPECT_EQ(outcome->skipped.cancelledEvents, 2) << "the cancelled occurrence and the cancelled event";
    EXPECT_EQ(CalendarTabState::skippedText(outcome->skipped),
        u". Skipped: 2 cancelled events, 2 to-dos, 1 journal entry, 1 attachment, 2 attendees");

    // The same file again: nothing twice, nothing changed.
    events[0]->setTitle(QStringLiteral("Renamed here"));
    ASSERT_TRUE(context().save().ok());
    const CalendarSyncOutcome again = importText(MixedFile);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->count, 0);
    EXPECT_EQ(stored().size(), expected.size());
    EXPECT_EQ(stored().first()->title(), u"Renamed here");
}

TEST_F(CalendarImportTest, RulesThatRepeatWithinTheHourAreRefusedAndNamedAndSeriesAreBounded)
{
    struct Case
    {
        const char* name;
        QByteArray lines;
        int imported;
        QStringList refused;
        QStringList cut;
    };
    const QList<Case> cases {
        { "every second", "DTSTART:20270226T000000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:Flood\r\n", 0,
            { "Flood" }, {} },
        { "every second, two billion times",
            "DTSTART:20270226T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=2000000000\r\nSUMMARY:Flood\r\n", 0,
            { "Flood" }, {} },
        { "every minute", "DTSTART:20270101T000000Z\r\nRRULE:FREQ=MINUTELY\r\nSUMMARY:Tick\r\n", 0,
            { "Tick" }, {} },
        { "hourly, at two minutes of each hour",
            "DTSTART:20270226T000000Z\r\nRRULE:FREQ=HOURLY;BYMINUTE=0,30\r\nSUMMARY:Half\r\n", 0, { "Half" },
            {} },
        { "hourly since 1990, no end: the first 1,000 in the window",
            "DTSTART:19900101T000000Z\r\nRRULE:FREQ=HOURLY\r\nSUMMARY:Chime\r\n", 1000, {}, { "Chime" } },
        { "hourly since 1900 with a count: refused before the window is reached",
            "DTSTART:19000101T000000Z\r\nRRULE:FREQ=HOURLY;COUNT=2000000000\r\nSUMMARY:Old\r\n", 0, { "Old" },
            {} },
        // 30 days back and 90 ahead of 26 February at noon: 120 days.
        { "daily since 1990 with a count: walked to the window's end",
            "DTSTART:19900101T130000Z\r\nRRULE:FREQ=DAILY;COUNT=2000000000\r\nSUMMARY:Pill\r\n", 120, {},
            {} },
        { "hourly, fine", "DTSTART:20270226T130000Z\r\nRRULE:FREQ=HOURLY;COUNT=5\r\nSUMMARY:Shift\r\n", 5, {},
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context().rollback();
        for (LocalEvent* event : stored())
            context().remove(event);
        ASSERT_TRUE(context().save().ok());
        const CalendarSyncOutcome outcome = importText(calendarOf(eventOf("series@test", c.lines)));
        ASSERT_TRUE(outcome.ok()) << outcome.error().description.toStdString();
        EXPECT_EQ(outcome->count, c.imported);
        EXPECT_EQ(stored().size(), c.imported);
        EXPECT_EQ(outcome->skipped.refusedRules, c.refused);
        EXPECT_EQ(outcome->skipped.cutSeries, c.cut);
    }
}

TEST_F(CalendarImportTest, LongTextsAreCutToTheStoresLimitsAndCounted)
{
    const QByteArray title(3000, 'T');
    const QByteArray notes(150'000, 'n');
    const CalendarSyncOutcome outcome = importText(calendarOf(eventOf("long@test",
        "DTSTART:20270301T090000Z\r\nDTEND:20270301T100000Z\r\nSUMMARY:" + title + "\r\nDESCRIPTION:" + notes
            + "\r\nLOCATION:Hall\r\n")));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->skipped.cutTexts, 2);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first()->title().size(), IcsCodec::MaximumTitle);
    EXPECT_EQ(stored().first()->desc()->size(), IcsCodec::MaximumText);
    EXPECT_EQ(stored().first()->location(), QStringLiteral("Hall"));
    EXPECT_EQ(CalendarTabState::skippedText(outcome->skipped), u". Skipped: 2 texts shortened");
}

TEST_F(CalendarImportTest, AFolderFileLargerThanAChosenFileMayBeIsNamedAndLeftUnread)
{
    const QString calendar = store->defaultCalendar()->id;
    const QString folder = store->root() + QLatin1Char('/') + calendar + QLatin1Char('/');
    QFile huge(folder + QStringLiteral("huge.ics"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(IcsCodec::MaximumFileBytes + 1));
    huge.close();
    QFile fine(folder + QStringLiteral("fine.ics"));
    ASSERT_TRUE(fine.open(QIODevice::WriteOnly));
    fine.write(calendarOf(eventOf("fine@test", "DTSTART:20270301T090000Z\r\nSUMMARY:Fine\r\n")));
    fine.close();
    QFile broken(folder + QStringLiteral("broken.ics"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a calendar");
    broken.close();

    const CalendarSyncOutcome outcome = runToEnd(service->importFromCalendar(context()));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->count, 1);
    EXPECT_EQ(outcome->skipped.tooLarge, QStringList { "huge.ics" });
    EXPECT_EQ(outcome->skipped.unreadable, QStringList { "broken.ics" });
    EXPECT_EQ(CalendarTabState::skippedText(outcome->skipped),
        QString::fromUtf8(
            ". Skipped: 1 file larger than 32 MB (\u201Chuge.ics\u201D), 1 file that could not be "
            "read (\u201Cbroken.ics\u201D)"));
}

// Pipes, devices and sockets in a calendar folder or chosen in the picker
// would hold the import for good: each is skipped and named, never read.
TEST_F(CalendarImportTest, WhatIsNoRegularFileIsNamedAndNeverRead)
{
    const QString folder = store->root() + QLatin1Char('/') + store->defaultCalendar()->id + QLatin1Char('/');
    QStringList names;
    for (const SpecialFiles::Kind& special : SpecialFiles::all()) {
        // Short: a socket's path must fit in a few dozen bytes.
        const QString name = QStringLiteral("%1.ics").arg(names.size());
        ASSERT_TRUE(special.make(folder + name)) << special.name << " at " << (folder + name).toStdString();
        names.append(name);
    }
    names.sort();
    write(QStringLiteral("calendars/") + store->defaultCalendar()->id + QStringLiteral("/fine.ics"),
        calendarOf(eventOf("fine@test", "DTSTART:20270301T090000Z\r\nSUMMARY:Fine\r\n")));

    const CalendarSyncOutcome outcome = runToEnd(service->importFromCalendar(context()));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->count, 1);
    EXPECT_EQ(outcome->skipped.notRegular, names);
    EXPECT_TRUE(CalendarTabState::skippedText(outcome->skipped).contains(u"4 not regular files"));
    // The export reads what the folder holds too.
    EXPECT_TRUE(runToEnd(service->exportToCalendar(context(), {}, {}, {}, {})).ok());

    for (const QString& name : std::as_const(names)) {
        SCOPED_TRACE(name.toStdString());
        const CalendarSyncOutcome chosen = runToEnd(service->importFile(folder + name, context()));
        ASSERT_FALSE(chosen.ok());
        EXPECT_TRUE(chosen.error().description.contains(u"is not a regular file"))
            << chosen.error().description.toStdString();
    }
}

} // namespace
