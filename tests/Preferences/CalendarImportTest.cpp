#include "Support/RunToEnd.h"
#include "Support/StoreFixture.h"

#include "Veyrune/Models/LocalEvent.h"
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

    CalendarSyncOutcome importText(const QByteArray& contents)
    {
        return runToEnd(service->importFile(write(QStringLiteral("in.ics"), contents), context()));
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

} // namespace
