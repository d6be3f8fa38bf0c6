#include "Support/RunToEnd.h"
#include "Support/StoreFixture.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Calendar/MemoryCalendarStore.h"
#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"

#include <QDir>
#include <QFile>

// The export and import of the desktop's calendars: the files they write
// against golden copies, the repetition rules, the opening checks and the
// import's window, over the folders' store and the store in memory.

namespace {

const QTimeZone berlin("Europe/Berlin");
const QUuid goalId("{0A1B2C3D-0000-4000-8000-000000000001}");
const QUuid taskId("{0A1B2C3D-0000-4000-8000-000000000002}");
const QUuid eventId("{0A1B2C3D-0000-4000-8000-000000000003}");
const QUuid appointmentId("{0A1B2C3D-0000-4000-8000-000000000004}");

QDateTime at(int month, int day, int hour)
{
    return QDateTime(QDate(2027, month, day), QTime(hour, 0), berlin);
}

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(VEYRUNE_GOLDEN_DIR "/%1").arg(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A file that differs from its golden copy is left beside the test program
// ("golden-actual/"), to compare and, once checked, to take as the new copy.
void keepActual(const char* name, const QByteArray& actual)
{
    QDir().mkpath(QStringLiteral("golden-actual"));
    QFile file(QStringLiteral("golden-actual/%1").arg(QLatin1String(name)));
    if (file.open(QIODevice::WriteOnly))
        file.write(actual);
}

class CalendarSyncTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        Clock::setNow(at(2, 26, 12));
        defaults.set(CalendarSyncService::EnabledKey, true);
    }
    void TearDown() override
    {
        Clock::reset();
        StoreFixture::TearDown();
    }

    // A service over calendars in memory with one default calendar.
    CalendarSyncService& overMemory()
    {
        auto store = std::make_unique<MemoryCalendarStore>();
        store->calendarList = { { QStringLiteral("home"), QStringLiteral("Veyrune") } };
        store->defaultOne = store->calendarList.first();
        memory = store.get();
        permissions = std::make_unique<CalendarPermissionManager>(std::move(store));
        service = std::make_unique<CalendarSyncService>(defaults, *permissions);
        return *service;
    }

    CalendarSyncService& overFolders()
    {
        auto store = std::make_unique<VdirCalendarStore>(dir.filePath(QStringLiteral("calendars")));
        store->requestAccess();
        folders = store.get();
        permissions = std::make_unique<CalendarPermissionManager>(std::move(store));
        service = std::make_unique<CalendarSyncService>(defaults, *permissions);
        return *service;
    }

    QStringList filesOf(const QString& calendarId) const
    {
        return QDir(folders->root() + QLatin1Char('/') + calendarId).entryList({ QStringLiteral("*.ics") });
    }

    QByteArray fileOf(const QString& calendarId, const QString& uid) const
    {
        QFile file(folders->root() + QLatin1Char('/') + calendarId + QLatin1Char('/') + uid
            + QStringLiteral(".ics"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << uid.toStdString();
        return file.readAll();
    }

    template <typename Model>
    QList<Model*> all()
    {
        auto fetched = context().fetch<Model>();
        return fetched ? *fetched : QList<Model*> {};
    }

    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    MemoryCalendarStore* memory = nullptr;
    VdirCalendarStore* folders = nullptr;
    std::unique_ptr<CalendarPermissionManager> permissions;
    std::unique_ptr<CalendarSyncService> service;
};

// One item of each kind, each showing what its kind's file must hold.
TEST_F(CalendarSyncTest, EachKindIsWrittenAsItsGoldenFile)
{
    CalendarSyncService& sync = overFolders();
    // A goal with a start and no target: all-day, with no place.
    auto* goal = context().insert(std::make_unique<LocalGoal>(
        goalId, QStringLiteral("Run a marathon"), QStringLiteral("Sub four hours")));
    goal->setStartDate(at(3, 4, 9));
    // A task with a target only: a timed event of no length.
    auto* task
        = context().insert(std::make_unique<LocalTask>(taskId, QStringLiteral("File taxes"), std::nullopt));
    task->setTargetDate(at(4, 15, 17));
    // An event a week long with its place, repeating monthly on no end.
    auto* event = context().insert(std::make_unique<LocalEvent>(
        eventId, QStringLiteral("Sailing week"), std::nullopt, QStringLiteral("Kiel harbour"), std::nullopt));
    event->setStartDate(at(6, 1, 8));
    event->setTargetDate(at(6, 8, 18));
    event->setRepeatsEnabled(true);
    event->setRepeatsPer(QStringLiteral("month"));
    event->setRepeatsCount(0);
    // An appointment repeating "Week" five times.
    auto* appointment
        = context().insert(std::make_unique<LocalAppointment>(appointmentId, QStringLiteral("Physio"),
            QStringLiteral("Bring the referral"), QStringLiteral("Main street 4"), std::nullopt));
    appointment->setStartDate(at(3, 2, 10));
    appointment->setTargetDate(at(3, 2, 11));
    appointment->setRepeatsEnabled(true);
    appointment->setRepeatsPer(QStringLiteral("Week"));
    appointment->setRepeatsEndType(QStringLiteral("after_occurrences"));
    appointment->setRepeatsEndOccurrences(5);

    const CalendarSyncOutcome written
        = runToEnd(sync.exportToCalendar(context(), { goal }, { task }, { event }, { appointment }));
    ASSERT_TRUE(written.ok()) << written.error().description.toStdString();
    EXPECT_EQ(written->count, 4);
    const QString calendar = defaults.string(CalendarSyncService::TargetCalendarKey, QString());
    ASSERT_FALSE(calendar.isEmpty()) << "the default calendar is made and kept";
    struct Case
    {
        const char* kind;
        QUuid id;
        const char* file;
    };
    for (const Case& c : { Case { "goal", goalId, "goal.ics" }, Case { "task", taskId, "task.ics" },
             Case { "event", eventId, "event.ics" },
             Case { "appointment", appointmentId, "appointment.ics" } }) {
        SCOPED_TRACE(c.file);
        const QByteArray file
            = fileOf(calendar, CalendarSyncService::exportUid(QString::fromLatin1(c.kind), c.id));
        const QByteArray expected = golden(c.file);
        EXPECT_EQ(QString::fromUtf8(file), QString::fromUtf8(expected));
        if (file != expected)
            keepActual(c.file, file);
    }

    // A second export replaces the first: still one file per item.
    ASSERT_TRUE(
        runToEnd(sync.exportToCalendar(context(), { goal }, { task }, { event }, { appointment })).ok());
    EXPECT_EQ(filesOf(calendar).size(), 4);
}

// Deletions travel: the folder holds what the program exports, so tools stop
// showing a deleted item; another tool's file in the same folder stays.
TEST_F(CalendarSyncTest, AnItemDeletedOrLeftWithoutADateLeavesTheFolderAtTheNextExport)
{
    CalendarSyncService& sync = overFolders();
    QList<LocalTask*> tasks;
    for (int i = 0; i < 3; ++i) {
        auto* task = context().insert(
            std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("Task %1").arg(i), std::nullopt));
        task->setTargetDate(at(3, 1 + i, 9));
        tasks.append(task);
    }
    ASSERT_EQ(runToEnd(sync.exportToCalendar(context(), {}, tasks, {}, {}))->count, 3);
    const QString calendar = defaults.string(CalendarSyncService::TargetCalendarKey, QString());
    QFile other(folders->root() + QLatin1Char('/') + calendar + QStringLiteral("/khal-made.ics"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\nUID:khal-made\r\n"
                "DTSTAMP:20270101T000000Z\r\nDTSTART:20270301T090000Z\r\nSUMMARY:Mine\r\nEND:VEVENT\r\n"
                "END:VCALENDAR\r\n");
    other.close();
    const QByteArray kept
        = fileOf(calendar, CalendarSyncService::exportUid(QStringLiteral("task"), tasks[0]->localId()));

    tasks[1]->setDeletedAt(at(2, 20, 9));
    tasks[2]->setTargetDate(std::nullopt);
    Clock::setNow(at(2, 27, 12));
    ASSERT_EQ(runToEnd(sync.exportToCalendar(context(), {}, tasks, {}, {}))->count, 1);
    EXPECT_EQ(filesOf(calendar).size(), 2) << "the first task's file and the other tool's";
    EXPECT_TRUE(QFile::exists(other.fileName()));
    QByteArray again
        = fileOf(calendar, CalendarSyncService::exportUid(QStringLiteral("task"), tasks[0]->localId()));
    again.replace("DTSTAMP:20270227T110000Z", "DTSTAMP:20270226T110000Z");
    EXPECT_EQ(again, kept) << "a second export changes nothing but the stamp";
}

// The folder may hold the program's events from another installation (a
// folder restored on a new machine, one that a sync tool shares): the export
// removes what this store wrote and lost since, and what this store holds,
// never a file whose item only the file still has; the import leaves what
// was removed here.
TEST_F(CalendarSyncTest, TheExportRemovesOnlyFilesThisStoreWroteOrWhoseItemsItHolds)
{
    CalendarSyncService& sync = overFolders();
    auto taskNamed = [&](const char* title, int day) {
        auto* task = context().insert(
            std::make_unique<LocalTask>(QUuid::createUuid(), QString::fromLatin1(title), std::nullopt));
        task->setTargetDate(at(3, day, 9));
        return task;
    };
    LocalTask* kept = taskNamed("Kept", 1);
    LocalTask* deleted = taskNamed("Deleted here", 2);
    LocalTask* removed = taskNamed("Removed from the store", 3);
    LocalTask* undated = taskNamed("Undated", 4);
    ASSERT_TRUE(context().save().ok());
    ASSERT_EQ(
        runToEnd(sync.exportToCalendar(context(), {}, { kept, deleted, removed, undated }, {}, {}))->count,
        4);
    const QString calendar = defaults.string(CalendarSyncService::TargetCalendarKey, QString());

    // Written by another installation: one whose item this store never had,
    // one whose item it holds, deleted (as a file written before this store
    // kept count of its own).
    const auto writtenElsewhere = [&](const LocalTask& task) {
        ASSERT_TRUE(
            folders->save(*CalendarSyncService::eventOf(task, QStringLiteral("task")), calendar).ok());
    };
    LocalTask restored(QUuid::createUuid(), QStringLiteral("Restored"), std::nullopt);
    restored.setTargetDate(at(3, 5, 9));
    writtenElsewhere(restored);
    LocalTask* deletedElsewhere = taskNamed("Deleted, written elsewhere", 6);
    writtenElsewhere(*deletedElsewhere);
    deletedElsewhere->setDeletedAt(at(2, 20, 9));
    deleted->setDeletedAt(at(2, 20, 9));
    undated->setTargetDate(std::nullopt);
    const QUuid removedId = removed->localId();
    context().remove(removed);
    ASSERT_TRUE(context().save().ok());

    const CalendarSyncOutcome imported = runToEnd(sync.importFromCalendar(context()));
    ASSERT_TRUE(imported.ok()) << imported.error().description.toStdString();
    EXPECT_EQ(imported->count, 1) << "the restored file's event; the removed task stays removed";
    EXPECT_EQ(imported->alreadyThere, 5);

    ASSERT_EQ(
        runToEnd(sync.exportToCalendar(context(), {}, { kept, deleted, undated, deletedElsewhere }, {}, {}))
            ->count,
        1);
    struct Case
    {
        const char* file;
        QUuid id;
        bool stays;
    };
    for (const Case& c :
        { Case { "kept", kept->localId(), true }, Case { "deleted", deleted->localId(), false },
            Case { "removed from the store", removedId, false },
            Case { "undated", undated->localId(), false }, Case { "restored", restored.localId(), true },
            Case { "deleted, written elsewhere", deletedElsewhere->localId(), false } }) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(filesOf(calendar).contains(VdirCalendarStore::fileNameOf(
                      CalendarSyncService::exportUid(QStringLiteral("task"), c.id))),
            c.stays);
    }
    EXPECT_EQ(filesOf(calendar).size(), 2);
}

TEST_F(CalendarSyncTest, TheOpeningChecksAndTheMissingCalendarEndARunWithTheirErrors)
{
    CalendarSyncService& sync = overMemory();
    auto codeOf = [&] {
        const CalendarSyncOutcome outcome = runToEnd(sync.exportToCalendar(context(), {}, {}, {}, {}));
        return outcome ? -1 : outcome.error().code;
    };
    defaults.set(CalendarSyncService::EnabledKey, false);
    EXPECT_EQ(codeOf(), CalendarSyncError::Disabled);
    EXPECT_FALSE(sync.lastSyncDate());
    EXPECT_FALSE(sync.syncError()) << "a refused check leaves the published state alone";
    defaults.set(CalendarSyncService::EnabledKey, true);

    memory->access = false;
    EXPECT_EQ(codeOf(), CalendarSyncError::StoreUnavailable) << "lost since the status was read";
    // A manager made while the folder could not be written.
    CalendarPermissionManager late([] {
        auto store = std::make_unique<MemoryCalendarStore>();
        store->access = false;
        return store;
    }());
    CalendarSyncService lateService(defaults, late);
    EXPECT_EQ(runToEnd(lateService.exportToCalendar(context(), {}, {}, {}, {})).error().code,
        CalendarSyncError::NoAccess);
    memory->access = true;

    memory->calendarList.clear();
    memory->defaultOne.reset();
    EXPECT_EQ(codeOf(), CalendarSyncError::NoCalendar);
    EXPECT_FALSE(sync.isSyncing());
    EXPECT_EQ(sync.syncError(), QStringLiteral("No calendar available"));
}

TEST_F(CalendarSyncTest, AFailedSaveEndsTheExportThereKeepingWhatWasWrittenAndDeletedItemsStayOut)
{
    CalendarSyncService& sync = overMemory();
    QList<LocalGoal*> goals;
    for (int i = 0; i < 4; ++i) {
        auto* goal = context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Goal %1").arg(i), std::nullopt));
        goal->setStartDate(at(3, 1 + i, 9));
        goals.append(goal);
    }
    goals[0]->setDeletedAt(at(2, 1, 9));
    auto* deletedEvent = context().insert(std::make_unique<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Gone"), std::nullopt, std::nullopt, std::nullopt));
    deletedEvent->setStartDate(at(3, 1, 9));
    deletedEvent->setDeletedAt(at(2, 1, 9));
    const CalendarSyncOutcome clean
        = runToEnd(sync.exportToCalendar(context(), goals, {}, { deletedEvent }, {}));
    ASSERT_TRUE(clean.ok());
    EXPECT_EQ(clean->count, 3) << "deleted goals and events are not exported";

    memory->stored.clear();
    memory->saveCount = 0;
    memory->failFromSave = 2;
    const CalendarSyncOutcome failed = runToEnd(sync.exportToCalendar(context(), goals, {}, {}, {}));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().description, u"Disk full");
    EXPECT_EQ(memory->stored.size(), 1) << "the event saved before the failure stays";
    EXPECT_EQ(sync.syncError(), QStringLiteral("Disk full"));
    EXPECT_FALSE(sync.isSyncing());
}

TEST_F(CalendarSyncTest, TheImportTakesThirtyDaysBackAndNinetyAheadAcrossAChangeOfClocks)
{
    CalendarSyncService& sync = overMemory();
    const QDateTime now = Clock::now();
    auto stored = [&](const char* uid, std::optional<QString> title, const QDateTime& start) {
        CalendarEvent event;
        event.uid = QString::fromLatin1(uid);
        event.title = std::move(title);
        event.start = start;
        event.end = start.addSecs(3600);
        memory->stored.append({ QStringLiteral("home"), event });
    };
    stored("old", QStringLiteral("Too old"), now.addDays(-31));
    stored("recent", QStringLiteral("Recent"), now.addDays(-29));
    // The clocks go forward on 28 March: 89 and 91 calendar days ahead are
    // a day inside and a day outside, whatever the hours say.
    stored("soon", std::nullopt, now.addDays(89));
    stored("far", QStringLiteral("Too far"), now.addDays(91));
    // Half an hour past ninety calendar days, though short of 90 times 24 hours.
    stored("edge", QStringLiteral("Just past"), now.addDays(90).addSecs(1800));
    stored("blank", QString(), now.addDays(1));
    // The program's own export of a goal the store holds.
    auto* goal
        = context().insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Marathon"), std::nullopt));
    goal->setStartDate(now.addDays(2));
    ASSERT_TRUE(context().save().ok());
    memory->stored.append(
        { QStringLiteral("home"), *CalendarSyncService::eventOf(*goal, QStringLiteral("goal")) });

    const CalendarSyncOutcome first = runToEnd(sync.importFromCalendar(context()));
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(first->alreadyThere, 1) << "the goal's own export";
    QStringList titles;
    for (const LocalEvent* event : all<LocalEvent>())
        titles.append(event->title());
    titles.sort();
    EXPECT_EQ(titles, (QStringList { "", "Recent", "Untitled" }))
        << "Untitled only without a title; own exports stay out";
    const LocalEvent* soon = nullptr;
    for (const LocalEvent* event : all<LocalEvent>())
        if (event->title() == u"Untitled")
            soon = event;
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(soon->startDate(), now.addDays(89));
    EXPECT_EQ(soon->targetDate(), now.addDays(89).addSecs(3600));
    EXPECT_TRUE(soon->pending()) << "the event sync uploads it";
    EXPECT_EQ(sync.lastSyncDate(), now);

    const CalendarSyncOutcome again = runToEnd(sync.importFromCalendar(context()));
    ASSERT_EQ(again->count, 0) << "nothing twice";
    EXPECT_EQ(again->alreadyThere, 4);
    EXPECT_EQ(all<LocalEvent>().size(), 3);

    defaults.set(CalendarSyncService::EventsKey, false);
    const CalendarSyncOutcome off = runToEnd(sync.importFromCalendar(context()));
    ASSERT_TRUE(off.ok());
    EXPECT_EQ(off->count, 0);
}

TEST_F(CalendarSyncTest, AChosenFileIsImportedWithItsRepetitionsAndAForeignZone)
{
    CalendarSyncService& sync = overMemory();
    const QString path = dir.filePath(QStringLiteral("club.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Club//EN\r\n"
        "BEGIN:VEVENT\r\nUID:training@club\r\nDTSTAMP:20270101T000000Z\r\n"
        "DTSTART;TZID=America/New_York:20270301T180000\r\nDTEND;TZID=America/New_York:20270301T193000\r\n"
        "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Training\r\nLOCATION:Gym\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");
    file.close();
    const CalendarSyncOutcome imported = runToEnd(sync.importFile(path, context()));
    ASSERT_TRUE(imported.ok()) << imported.error().description.toStdString();
    EXPECT_EQ(imported->count, 3);
    QList<QDateTime> starts;
    for (const LocalEvent* event : all<LocalEvent>()) {
        EXPECT_EQ(event->location(), QStringLiteral("Gym"));
        starts.append(*event->startDate());
    }
    std::sort(starts.begin(), starts.end());
    const QTimeZone newYork("America/New_York");
    EXPECT_EQ(starts,
        (QList<QDateTime> { QDateTime(QDate(2027, 3, 1), QTime(18, 0), newYork),
            QDateTime(QDate(2027, 3, 8), QTime(18, 0), newYork),
            QDateTime(QDate(2027, 3, 15), QTime(18, 0), newYork) }));
}

// Two-way sync brings another calendar's events in and sends the program's
// own out; an event that came in is never sent back as a copy of itself.
TEST_F(CalendarSyncTest, AnEventFromAnotherCalendarIsNeverExportedAsACopyOfItself)
{
    CalendarSyncService& sync = overMemory();
    memory->calendarList.append({ QStringLiteral("work"), QStringLiteral("Work") });
    CalendarEvent review;
    review.uid = QStringLiteral("review@work");
    review.title = QStringLiteral("Review");
    review.start = at(3, 3, 10);
    review.end = at(3, 3, 11);
    memory->stored.append({ QStringLiteral("work"), review });
    ASSERT_EQ(runToEnd(sync.importFromCalendar(context()))->count, 1);
    const QString picked = dir.filePath(QStringLiteral("picked.ics"));
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    CalendarEvent party;
    party.uid = QStringLiteral("party@file");
    party.title = QStringLiteral("Party");
    party.start = at(3, 6, 20);
    party.end = at(3, 6, 23);
    file.write(IcsCodec::encode(party, Clock::now()));
    file.close();
    ASSERT_EQ(runToEnd(sync.importFile(picked, context()))->count, 1);

    defaults.set(CalendarSyncService::TargetCalendarKey, QStringLiteral("work"));
    const CalendarSyncOutcome exported
        = runToEnd(sync.exportToCalendar(context(), {}, {}, all<LocalEvent>(), {}));
    ASSERT_TRUE(exported.ok());
    EXPECT_EQ(exported->count, 1) << "the chosen file's event goes out; the calendar's own stays as it is";
    QStringList titles;
    for (const MemoryCalendarStore::Stored& held : std::as_const(memory->stored))
        titles.append(held.event.title.value_or(QString()));
    titles.sort();
    EXPECT_EQ(titles, (QStringList { "Party", "Review" }));
    EXPECT_EQ(runToEnd(sync.importFromCalendar(context()))->count, 0) << "nothing twice";
}

TEST_F(CalendarSyncTest, TheTargetIsTheStoredCalendarOrElseTheDefaultWhichIsThenKept)
{
    CalendarSyncService& sync = overMemory();
    memory->calendarList.append({ QStringLiteral("work"), QStringLiteral("Work") });
    auto* task
        = context().insert(std::make_unique<LocalTask>(taskId, QStringLiteral("Report"), std::nullopt));
    task->setTargetDate(at(3, 3, 9));
    struct Case
    {
        const char* stored;
        const char* used;
    };
    for (const Case& c : { Case { "", "home" }, Case { "deleted", "home" }, Case { "work", "work" } }) {
        SCOPED_TRACE(c.stored);
        memory->stored.clear();
        defaults.set(CalendarSyncService::TargetCalendarKey, QString::fromLatin1(c.stored));
        ASSERT_TRUE(runToEnd(sync.exportToCalendar(context(), {}, { task }, {}, {})).ok());
        ASSERT_EQ(memory->stored.size(), 1);
        EXPECT_EQ(memory->stored.first().calendarId, QString::fromLatin1(c.used));
        EXPECT_EQ(
            defaults.string(CalendarSyncService::TargetCalendarKey, QString()), QString::fromLatin1(c.used));
    }
}

// Times of a zone that is UTC under another name go out as UTC times, which
// every tool reads without a zone description; any other zone's carry their
// zone's name and description.
TEST_F(CalendarSyncTest, AUtcZoneUnderAnyNameIsWrittenInUtcTimes)
{
    auto* task
        = context().insert(std::make_unique<LocalTask>(taskId, QStringLiteral("Report"), std::nullopt));
    task->setStartDate(at(3, 3, 9));
    task->setTargetDate(at(3, 3, 10));
    struct Case
    {
        const char* zone;
        const char* start;
    };
    for (const Case& c :
        { Case { "UTC", "DTSTART:20270303T080000Z" }, Case { "Etc/UTC", "DTSTART:20270303T080000Z" },
            Case { "Etc/Universal", "DTSTART:20270303T080000Z" },
            Case { "Europe/Berlin", "DTSTART;TZID=Europe/Berlin:20270303T090000" } }) {
        SCOPED_TRACE(c.zone);
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid());
        const QByteArray text = IcsCodec::encode(
            *CalendarSyncService::eventOf(*task, QStringLiteral("task"), zone), Clock::now());
        EXPECT_TRUE(text.contains(c.start)) << text.toStdString();
        EXPECT_EQ(text.contains("BEGIN:VTIMEZONE"), QByteArray(c.start).contains("TZID"));
    }
}

} // namespace
