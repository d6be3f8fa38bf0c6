#include "Support/UiTest.h"

#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/CalendarSyncPreferencesView.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"
#include "Veyrune/Preferences/State/CalendarTabState.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

// Calendar files as other programs write them (a CalDAV server, a phone's
// sync tool, a mail program's invitation, an office suite's shared
// calendar), one small file per case, chosen in the Calendar tab and
// imported as its button does: what is stored must be what the other
// program meant, and the message must say what was merged.

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(VEYRUNE_CALENDAR_FIXTURES "/%1").arg(QLatin1String(name));
}

QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
}

// One stored event: its title, its times as instants and, where the case is
// about it, its place.
struct Stored
{
    QString title;
    QDateTime start;
    QDateTime end;
    std::optional<QString> location = std::nullopt;
};

struct Case
{
    const char* file;
    QList<Stored> events;
    // What the message says after "Successfully imported N event(s) from the file".
    QString rest = {};
};

// The Calendar tab of one installation over the calendar folder, with sync on.
struct Tab
{
    Tab(UiEnvironment& ui, const QString& folder)
        : ui(ui)
        , holidays(ui.defaults())
    {
        ui.defaults().set(CalendarSyncService::EnabledKey, true);
        auto store = std::make_unique<VdirCalendarStore>(folder);
        store->requestAccess();
        permissions = std::make_unique<CalendarPermissionManager>(std::move(store));
        view = std::make_unique<CalendarSyncPreferencesView>(ui.env(), holidays, *permissions);
        Ui::show(*view);
        Ui::settle();
    }

    // Clicks the button (after `prepare` answers what it asks first) and
    // answers the message the run ends with.
    QString run(const char* button, const std::function<void()>& prepare = {})
    {
        const qsizetype asked = ui.prompter.askedQuestions().size();
        if (prepare)
            prepare();
        ui.prompter.answerChoice(0);
        Ui::click(*view, QString::fromLatin1(button));
        EXPECT_TRUE(Ui::waitUntil([&] { return ui.prompter.askedQuestions().size() > asked; }));
        return ui.prompter.askedQuestions().last().text;
    }

    // Picks the file in the tab's file dialog.
    QString importChosen(const QString& path)
    {
        return run("importCalendarFile", [&] { ui.prompter.answerFile(path); });
    }

    UiEnvironment& ui;
    HolidayPreferencesManager holidays;
    std::unique_ptr<CalendarPermissionManager> permissions;
    std::unique_ptr<CalendarSyncPreferencesView> view;
};

QList<Stored> storedIn(ModelContext& context)
{
    QList<LocalEvent*> events = *context.fetch<LocalEvent>();
    std::sort(events.begin(), events.end(), [](const LocalEvent* a, const LocalEvent* b) {
        return std::pair(*a->startDate(), a->title()) < std::pair(*b->startDate(), b->title());
    });
    QList<Stored> found;
    for (const LocalEvent* event : events)
        found.append(
            { event->title(), event->startDate()->toUTC(), event->targetDate()->toUTC(), event->location() });
    return found;
}

class CalendarFileMeaningTest : public UiTest
{
protected:
    QString importChosen(const QString& path) { return tab.importChosen(path); }

    QList<Stored> stored() { return storedIn(ui.context()); }

    void clearStore()
    {
        const QList<LocalEvent*> events = *ui.context().fetch<LocalEvent>();
        for (LocalEvent* event : events)
            ui.context().remove(event);
        ASSERT_TRUE(ui.context().save().ok());
    }

    // Each case into an empty store: the events it must give, and the message.
    void expectEach(const QList<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            clearStore();
            expectImported(c);
        }
    }

    void expectImported(const Case& c)
    {
        EXPECT_EQ(importChosen(fixture(c.file)),
            QStringLiteral("Successfully imported %1 event(s) from the file").arg(c.events.size()) + c.rest);
        const QList<Stored> found = stored();
        ASSERT_EQ(found.size(), c.events.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(found[i].title, c.events[i].title);
            EXPECT_EQ(found[i].start, c.events[i].start);
            EXPECT_EQ(found[i].end, c.events[i].end);
            if (c.events[i].location) {
                EXPECT_EQ(found[i].location, c.events[i].location);
            }
        }
    }

    QTemporaryDir folder;
    Tab tab { ui, folder.filePath(QStringLiteral("calendars")) };
};

// EXDATE, RDATE, RECURRENCE-ID and UNTIL name instants, each in its own zone
// or UTC, whatever zone the series' start is written in.
TEST_F(CalendarFileMeaningTest, ExceptionsExtraDatesMovesAndEndsMeetTheOccurrencesAsInstants)
{
    expectEach({
        // Berlin's 09:00 is 08:00 UTC in winter and 07:00 in summer: both
        // exceptions hit, and the end on the last one's instant keeps it.
        { "utc-exdate-berlin.ics",
            { { "Planning", utc(3, 2, 8), utc(3, 2, 9) }, { "Planning", utc(3, 16, 8), utc(3, 16, 9) },
                { "Planning", utc(3, 23, 8), utc(3, 23, 9) }, { "Planning", utc(4, 6, 7), utc(4, 6, 8) } } },
        // West of UTC, across New York's change of clocks on 8 March.
        { "utc-exdate-new-york.ics",
            { { "Choir", utc(3, 3, 23), utc(3, 4, 0, 30) }, { "Choir", utc(3, 17, 22), utc(3, 17, 23, 30) },
                { "Choir", utc(3, 24, 22), utc(3, 24, 23, 30) },
                { "Choir", utc(3, 31, 22), utc(3, 31, 23, 30) } } },
        // Sydney's summer time ends on 5 April: 09:00 is 22:00 UTC the day before, then 23:00.
        { "utc-exdate-sydney.ics",
            { { "Quarterly review", utc(3, 25, 22), utc(3, 25, 22, 30) },
                { "Quarterly review", utc(4, 8, 23), utc(4, 8, 23, 30) },
                { "Quarterly review", utc(4, 15, 23), utc(4, 15, 23, 30) } } },
        // The end falls between the second and the third: read as a wall
        // time 20:00 it would let 18:00 on the third day in.
        { "until-between.ics",
            { { "Rehearsal", utc(3, 3, 23), utc(3, 4, 1) }, { "Rehearsal", utc(3, 4, 23), utc(3, 5, 1) } } },
        // A series in UTC whose exception, extra date and moved occurrence
        // are written in other zones: the extra date is an occurrence the
        // rule has already, and stands once.
        { "utc-start.ics",
            { { "Backup check", utc(3, 4, 15), utc(3, 4, 15, 30) },
                { "Backup check", utc(3, 18, 15), utc(3, 18, 15, 30) },
                { "Backup check, a day late", utc(3, 26, 15), utc(3, 26, 15, 30) },
                { "Backup check", utc(4, 1, 15), utc(4, 1, 15, 30) } } },
        // A floating series is read in the local zone (Berlin), its UTC
        // exception and end as the instants they are.
        { "floating-start.ics",
            { { "Stretch", utc(3, 5, 7), utc(3, 5, 7, 15) }, { "Stretch", utc(3, 7, 7), utc(3, 7, 7, 15) },
                { "Stretch", utc(3, 8, 7), utc(3, 8, 7, 15) } } },
    });
}

TEST_F(CalendarFileMeaningTest, AZoneTheFileDescribesIsReadFromItsDescriptionNotFromASimilarName)
{
    expectEach({
        // A zone of the file's own making, three hours and three quarters east of UTC.
        { "custom-zone.ics",
            { { "Ferry crossing", utc(3, 10, 8, 15), utc(3, 10, 9, 15) },
                { "Ferry crossing", utc(3, 17, 8, 15), utc(3, 17, 9, 15) },
                { "Ferry crossing", utc(3, 24, 8, 15), utc(3, 24, 9, 15) } } },
        // Named like Berlin behind a publisher's prefix, described as
        // Auckland's offsets, whose summer time ends on 5 April.
        { "custom-named-berlin.ics",
            { { "Call with Auckland", utc(3, 31, 20), utc(3, 31, 21) },
                { "Call with Auckland", utc(4, 7, 21), utc(4, 7, 22) } } },
    });
}

TEST_F(CalendarFileMeaningTest, EventsWithoutOrSharingAUidAreKeptAndOlderCopiesGiveWayToTheNewest)
{
    const QDateTime bakeSale = QDate(2026, 3, 14).startOfDay(QTimeZone::systemTimeZone()).toUTC();
    expectEach({
        // A script that writes no UID: three events, three items.
        { "no-uid.ics",
            { { "Dentist", utc(3, 9, 9), utc(3, 9, 10) },
                { "Parents' evening", utc(3, 11, 17), utc(3, 11, 18) },
                { "Bake sale", bakeSale, bakeSale.addDays(1) } } },
        // One UID for every event, nothing to tell a newer one by: all kept.
        { "shared-uid.ics",
            { { "Yoga", utc(3, 10, 8), utc(3, 10, 9) }, { "Yoga", utc(3, 12, 18), utc(3, 12, 19) },
                { "Library", utc(3, 17, 12), utc(3, 17, 13) } } },
        // The highest SEQUENCE wins whatever its stamp; without one, the
        // later LAST-MODIFIED before the DTSTAMP.
        { "edited-copy.ics",
            { { "Team lunch", utc(3, 19, 11), utc(3, 19, 12, 30), QStringLiteral("Canteen") },
                { "Offsite, moved", utc(4, 8, 22), utc(4, 10, 22) } },
            QString::fromUtf8(
                ". Skipped: 3 older copies of \u201CTeam lunch\u201D, \u201COffsite, moved\u201D") },
    });
}

TEST_F(CalendarFileMeaningTest, EventsWithoutAUidComeInOnceHoweverOftenTheFileIsImported)
{
    ASSERT_EQ(importChosen(fixture("no-uid.ics")), u"Successfully imported 3 event(s) from the file");
    EXPECT_EQ(importChosen(fixture("no-uid.ics")),
        u"Successfully imported 0 event(s) from the file, 3 already in Veyrune");
    EXPECT_EQ(importChosen(fixture("shared-uid.ics")), u"Successfully imported 3 event(s) from the file");
    EXPECT_EQ(importChosen(fixture("shared-uid.ics")),
        u"Successfully imported 0 event(s) from the file, 3 already in Veyrune");
    EXPECT_EQ(stored().size(), 6);
}

TEST_F(CalendarFileMeaningTest, PeriodsKeepTheirOwnLengthAndAThisAndFutureChangeMovesTheRestOfTheSeries)
{
    expectEach({
        // Clinic hours of their own length: an end, a duration in a zone, a duration in UTC.
        { "rdate-period.ics",
            { { "Clinic hours", utc(3, 3, 8), utc(3, 3, 9) },
                { "Clinic hours", utc(3, 10, 13), utc(3, 10, 16, 30) },
                { "Clinic hours", utc(3, 31, 7), utc(3, 31, 7, 45) },
                { "Clinic hours", utc(4, 7, 6), utc(4, 7, 9) } } },
        // From 16 March on an hour later, half an hour long, renamed and
        // elsewhere; 11:00 stays 11:00 after the change of clocks.
        { "this-and-future.ics",
            { { "Sprint review", utc(3, 2, 9), utc(3, 2, 10), QStringLiteral("Room 2") },
                { "Sprint review", utc(3, 9, 9), utc(3, 9, 10), QStringLiteral("Room 2") },
                { "Sprint demo", utc(3, 16, 10), utc(3, 16, 10, 30), QStringLiteral("Hall") },
                { "Sprint demo", utc(3, 23, 10), utc(3, 23, 10, 30), QStringLiteral("Hall") },
                { "Sprint demo", utc(3, 30, 9), utc(3, 30, 9, 30), QStringLiteral("Hall") },
                { "Sprint demo", utc(4, 6, 9), utc(4, 6, 9, 30), QStringLiteral("Hall") } } },
    });
}

// A line of megabytes (a pasted log as the title, minutes as the notes, a
// mail program's HTML copy of them) is cut before it is parsed, at a
// character boundary, and said; the event after it is read as ever.
TEST_F(CalendarFileMeaningTest, AVeryLongLineIsCutToWhatTheStoreKeepsAndSaid)
{
    QFile source(fixture("long-lines.ics"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    // Four bytes a character, on one line of 2 MB.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Escaped commas and line breaks, folded at 75 octets as mail programs fold.
    const QByteArray notes = QByteArray("Item\\, agreed\\n").repeated(20'000);
    QByteArray folded;
    for (qsizetype at = 0; at < notes.size(); at += 74)
        folded += (at ? "\r\n " : "") + notes.mid(at, 74);
    text.replace("@TITLE@", face.toUtf8().repeated(500'000))
        .replace("@NOTES@", folded)
        .replace("@HTML@", QByteArray(1'000'000, 'h'));
    const QString path = folder.filePath(QStringLiteral("long-lines.ics"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(text);
    written.close();

    EXPECT_EQ(
        importChosen(path), u"Successfully imported 2 event(s) from the file. Skipped: 3 texts shortened");
    const QList<LocalEvent*> events = *ui.context().fetch<LocalEvent>();
    ASSERT_EQ(events.size(), 2);
    const auto minutes = std::find_if(events.begin(), events.end(),
        [](const LocalEvent* event) { return event->startDate()->toUTC() == utc(3, 12, 9); });
    ASSERT_NE(minutes, events.end());
    EXPECT_EQ((*minutes)->title(), face.repeated(1000));
    EXPECT_EQ((*minutes)->desc(), QStringLiteral("Item, agreed\n").repeated(20'000).left(100'000));
}

// A week of every kind, as the restoring tests export it: a goal, a task, a
// daily series of five, an appointment and a reminder; nine occurrences.
class RestoredFolderTest : public CalendarFileMeaningTest
{
protected:
    static QDateTime at(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    }

    // Exported by the first installation, whose items they stay.
    void exportAWeekOfEveryKind()
    {
        ModelContext& context = ui.context();
        context.insert(std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt))
            ->setStartDate(at(2, 0));
        context
            .insert(
                std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("File taxes"), std::nullopt))
            ->setTargetDate(at(4, 17));
        auto* standup = context.insert(std::make_unique<LocalEvent>(QUuid::createUuid(),
            QStringLiteral("Standup"), QStringLiteral("Daily"), std::nullopt, std::nullopt));
        standup->setStartDate(at(2, 9));
        standup->setTargetDate(at(2, 9, 15));
        standup->setRepeatsEnabled(true);
        standup->setRepeatsPer(QStringLiteral("day"));
        standup->setRepeatsEndType(QStringLiteral("after_occurrences"));
        standup->setRepeatsEndOccurrences(5);
        auto* physio = context.insert(std::make_unique<LocalAppointment>(QUuid::createUuid(),
            QStringLiteral("Physio"), std::nullopt, QStringLiteral("Main street 4"), std::nullopt));
        physio->setStartDate(at(5, 10));
        physio->setTargetDate(at(5, 11));
        context.insert(std::make_unique<LocalReminder>(
            QUuid::createUuid(), QStringLiteral("Call the bank"), at(6, 10), std::nullopt, std::nullopt));
        ASSERT_TRUE(context.save().ok());
        ui.defaults().set(CalendarSyncService::RemindersKey, true);
        ASSERT_EQ(tab.run("exportToCalendar"), u"Successfully exported 5 item(s) to the calendar");
        EXPECT_EQ(tab.run("importFromCalendar"),
            u"Successfully imported 0 event(s) from the calendar, 9 already in Veyrune")
            << "the items are here";
    }

    // Every exported occurrence, each once.
    static void expectTheWeekIn(ModelContext& context)
    {
        const QDateTime run = QDate(2026, 3, 2).startOfDay(QTimeZone("Europe/Berlin")).toUTC();
        QList<Stored> expected { { "Goal: Run", run, run.addDays(1) } };
        for (int day = 2; day <= 6; ++day)
            expected.append({ "Standup", at(day, 9).toUTC(), at(day, 9, 15).toUTC() });
        expected.append({ "Task: File taxes", at(4, 17).toUTC(), at(4, 17).toUTC() });
        expected.append({ "Physio", at(5, 10).toUTC(), at(5, 11).toUTC(), QStringLiteral("Main street 4") });
        expected.append({ "Reminder: Call the bank", at(6, 10).toUTC(), at(6, 10).toUTC() });
        std::sort(expected.begin(), expected.end(), [](const Stored& a, const Stored& b) {
            return std::pair(a.start, a.title) < std::pair(b.start, b.title);
        });
        const QList<Stored> found = storedIn(context);
        ASSERT_EQ(found.size(), expected.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(found[i].title, expected[i].title);
            EXPECT_EQ(found[i].start, expected[i].start);
            EXPECT_EQ(found[i].end, expected[i].end);
            if (expected[i].location) {
                EXPECT_EQ(found[i].location, expected[i].location);
            }
        }
    }

    // Every file of every calendar in the folder: its name and a hash of its bytes.
    QStringList filesInFolder() const
    {
        QStringList found;
        QDirIterator files(
            calendars(), { QStringLiteral("*.ics") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            found.append(QFileInfo(file).fileName() + QLatin1Char(' ')
                + QString::fromLatin1(
                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
        }
        found.sort();
        return found;
    }

    QString calendars() const { return folder.filePath(QStringLiteral("calendars")); }
};

// A folder the program exported, restored on a machine (or into an
// account) without its items: every occurrence comes back once, and once
// only, and the folder stays as it was restored.
TEST_F(RestoredFolderTest, TheProgramsOwnExportComesBackWhereItsItemsAreMissing)
{
    exportAWeekOfEveryKind();
    const QStringList exported = filesInFolder();
    ASSERT_EQ(exported.size(), 5);

    UiEnvironment fresh;
    Tab restored(fresh, calendars());
    EXPECT_EQ(restored.run("importFromCalendar"), u"Successfully imported 9 event(s) from the calendar");
    expectTheWeekIn(fresh.context());
    EXPECT_EQ(restored.run("importFromCalendar"),
        u"Successfully imported 0 event(s) from the calendar, 9 already in Veyrune");
    EXPECT_EQ(storedIn(fresh.context()).size(), 9);
    // Their files stay their home: written out again under the new events'
    // ids they would stand twice in every calendar tool.
    EXPECT_EQ(restored.run("exportToCalendar"), u"Successfully exported 0 item(s) to the calendar");
    EXPECT_EQ(filesInFolder(), exported);
}

// Two-way sync exports before it imports: on a new machine, or in a fresh
// account, the export must not take the restored files away first.
TEST_F(RestoredFolderTest, TwoWaySyncIntoAFreshStoreKeepsEveryRestoredFileAndBringsItsEventsBack)
{
    exportAWeekOfEveryKind();
    const QStringList exported = filesInFolder();
    ASSERT_EQ(exported.size(), 5);

    UiEnvironment fresh;
    fresh.defaults().set(CalendarSyncService::TwoWayKey, true);
    Tab restored(fresh, calendars());
    EXPECT_EQ(restored.run("twoWaySync"), u"Two-way sync complete: Exported 0, Imported 9");
    expectTheWeekIn(fresh.context());
    EXPECT_EQ(filesInFolder(), exported) << "no file is gone or changed";

    EXPECT_EQ(
        restored.run("twoWaySync"), u"Two-way sync complete: Exported 0, Imported 0, 9 already in Veyrune");
    EXPECT_EQ(storedIn(fresh.context()).size(), 9);
    EXPECT_EQ(filesInFolder(), exported) << "nothing doubles in the folder either";
}

} // namespace
