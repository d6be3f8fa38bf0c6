// The desktop calendars' export and import against libical doing the same
// work by hand. Export: 5,000 tasks written as calendar events into a
// calendar folder, next to libical building the same VEVENTs and writing
// each to its file. Import: reading a folder of 10,000 files in Berlin time
// (a TZID and a VTIMEZONE each, as the export writes them), 500 of them
// daily series, with every occurrence in the import's window expanded, next
// to libical parsing the same files and walking their rules. Targets: both
// within 1.5x. Hostile files, each read within its bound (printed after the
// runs): a bare FREQ=SECONDLY, SECONDLY with COUNT=2000000000, MINUTELY, an
// hourly COUNT from 1900, a 20 MB title, and ten series of 5,000 dates
// each; every one read within two seconds, holding at most 1,000
// occurrences a series, and the folder of 10,000 files too. Long lines: a
// 20 MB file whose SUMMARY is one line of 20 MB, next to a 20 MB file of
// ordinary events; target within 2x of it, and each read within two seconds.
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"

#include "RatioReporter.h"
#include "Support/RunToEnd.h"

#include <libical/ical.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ExportedTasks = 5000;
constexpr int StoredFiles = 10000;
constexpr int DailySeries = 500;

const QDateTime Now(QDate(2027, 2, 26), QTime(12, 0), QTimeZone::utc());

struct ExportSetup
{
    ExportSetup()
    {
        for (int i = 0; i < ExportedTasks; ++i) {
            auto task = std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("Task %1").arg(i),
                QStringLiteral("Notes of task %1").arg(i));
            task->setStartDate(Now.addSecs(i * 3600));
            task->setTargetDate(Now.addSecs(i * 3600 + 1800));
            if (i % 10 == 0) {
                task->setRepeatsEnabled(true);
                task->setRepeatsPer(QStringLiteral("week"));
                task->setRepeatsEndType(QStringLiteral("after_occurrences"));
                task->setRepeatsEndOccurrences(5);
            }
            pointers.append(task.get());
            tasks.push_back(std::move(task));
        }
    }

    std::vector<std::unique_ptr<LocalTask>> tasks;
    QList<LocalTask*> pointers;
};

ExportSetup& exportSetup()
{
    static ExportSetup setup;
    return setup;
}

void BM_ExportTasks(benchmark::State& state)
{
    ExportSetup& setup = exportSetup();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("settings.json")));
        defaults.set(CalendarSyncService::EnabledKey, true);
        auto store = std::make_unique<VdirCalendarStore>(dir.filePath(QStringLiteral("calendars")));
        store->requestAccess();
        CalendarPermissionManager permissions(std::move(store));
        CalendarSyncService service(defaults, permissions);
        const std::unique_ptr<ModelContainer> container
            = std::move(ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("app.store")))).value();
        state.ResumeTiming();
        const CalendarSyncOutcome written
            = runToEnd(service.exportToCalendar(container->mainContext(), {}, setup.pointers, {}, {}));
        if (!written || written->count != ExportedTasks)
            state.SkipWithError("the export did not write every task");
    }
}

icaltimetype utc(const QDateTime& moment)
{
    return icaltime_from_timet_with_zone(
        time_t(moment.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

// The same VEVENTs built and written by hand, one file each, renamed into place.
void BM_ExportWithLibical(benchmark::State& state)
{
    ExportSetup& setup = exportSetup();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("calendar")));
        state.ResumeTiming();
        for (const LocalTask* task : setup.pointers) {
            icalcomponent* calendar = icalcomponent_new_vcalendar();
            icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
            icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Veyrune//Veyrune//EN"));
            icalcomponent* event = icalcomponent_new_vevent();
            const QByteArray uid = task->localId().toString(QUuid::WithoutBraces).toUtf8();
            icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
            icalcomponent_add_property(event, icalproperty_new_dtstamp(utc(Now)));
            icalcomponent_add_property(event, icalproperty_new_dtstart(utc(*task->startDate())));
            icalcomponent_add_property(event, icalproperty_new_dtend(utc(*task->targetDate())));
            icalcomponent_add_property(
                event, icalproperty_new_summary(("Task: " + task->title()).toUtf8().constData()));
            icalcomponent_add_property(
                event, icalproperty_new_description(task->desc()->toUtf8().constData()));
            icalcomponent_add_property(event, icalproperty_new_url(("veyrune://task/" + uid).constData()));
            if (task->repeatsEnabled().value_or(false)) {
                icalrecurrencetype rule;
                icalrecurrencetype_clear(&rule);
                rule.freq = ICAL_WEEKLY_RECURRENCE;
                rule.count = 5;
                icalcomponent_add_property(event, icalproperty_new_rrule(rule));
            }
            icalcomponent_add_component(calendar, event);
            char* text = icalcomponent_as_ical_string_r(calendar);
            QSaveFile file(
                dir.filePath(QStringLiteral("calendar/") + QString::fromUtf8(uid) + QStringLiteral(".ics")));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(text);
                file.commit();
            }
            icalmemory_free_buffer(text);
            icalcomponent_free(calendar);
        }
    }
}

// A folder of single events and daily series around the import's window,
// in Berlin time as the program writes them: a TZID and its VTIMEZONE each.
struct ImportSetup
{
    ImportSetup()
    {
        const QTimeZone berlin("Europe/Berlin");
        store = std::make_unique<VdirCalendarStore>(dir.filePath(QStringLiteral("calendars")));
        store->requestAccess();
        calendar = store->defaultCalendar()->id;
        for (int i = 0; i < StoredFiles; ++i) {
            CalendarEvent event;
            event.uid = QStringLiteral("event-%1@bench").arg(i);
            event.title = QStringLiteral("Event %1").arg(i);
            event.start = Now.addSecs(qint64(i - StoredFiles / 2) * 1800).toTimeZone(berlin);
            event.end = event.start.addSecs(3600);
            if (i < DailySeries) {
                event.recurrence.emplace();
                event.recurrence->frequency = CalendarRecurrence::Frequency::daily;
            }
            (void)store->save(event, calendar);
        }
        from = Now.addDays(-30);
        to = Now.addDays(90);
    }

    QTemporaryDir dir;
    std::unique_ptr<VdirCalendarStore> store;
    QString calendar;
    QDateTime from;
    QDateTime to;
};

ImportSetup& importSetup()
{
    static ImportSetup setup;
    return setup;
}

void BM_ReadFolder(benchmark::State& state)
{
    ImportSetup& setup = importSetup();
    qsizetype occurrences = 0;
    for (auto _ : state) {
        CalendarProgress progress;
        const CalendarRead read = setup.store->events(setup.from, setup.to, { setup.calendar }, progress);
        occurrences = read.events.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["occurrences"] = double(occurrences);
}

// The same files parsed by libical, each rule walked to the window's end.
void BM_ReadWithLibical(benchmark::State& state)
{
    ImportSetup& setup = importSetup();
    const QDir folder(setup.store->root() + QLatin1Char('/') + setup.calendar);
    const icaltimetype end = utc(setup.to);
    const icaltimetype start = utc(setup.from);
    qsizetype occurrences = 0;
    for (auto _ : state) {
        occurrences = 0;
        for (const QString& name : folder.entryList({ QStringLiteral("*.ics") }, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            icalcomponent* root = icalparser_parse_string(file.readAll().constData());
            for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); event;
                 event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
                const icaltimetype first = icalcomponent_get_dtstart(event);
                icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
                if (!rule) {
                    occurrences += icaltime_compare(first, end) <= 0 && icaltime_compare(first, start) >= 0;
                    continue;
                }
                icalrecur_iterator* walk = icalrecur_iterator_new(icalproperty_get_rrule(rule), first);
                icalrecur_iterator_set_start(walk, start);
                for (icaltimetype next = icalrecur_iterator_next(walk);
                     !icaltime_is_null_time(next) && icaltime_compare(next, end) <= 0;
                     next = icalrecur_iterator_next(walk))
                    ++occurrences;
                icalrecur_iterator_free(walk);
            }
            icalcomponent_free(root);
        }
        benchmark::DoNotOptimize(occurrences);
    }
    state.counters["occurrences"] = double(occurrences);
}

// Files made to hang or fill the program, each with the bound its read must keep.
struct Hostile
{
    const char* name;
    QByteArray text;
};

QByteArray calendarOf(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n" + events + "END:VCALENDAR\r\n";
}

QByteArray eventOf(const QByteArray& uid, const QByteArray& lines)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20270101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

QList<Hostile> hostileFiles()
{
    QByteArray title(20 * 1024 * 1024, 'x');
    QByteArray folded = "SUMMARY:";
    // Folded as a tool writes it, 74 octets a line.
    for (qsizetype at = 0; at < title.size(); at += 74)
        folded += (at ? "\r\n " : "") + title.mid(at, 74);
    QByteArray dates;
    for (int day = 0; day < 5000; ++day)
        dates += "RDATE:"
            + Now.addDays(day - 2500).toUTC().toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'")).toLatin1()
            + "\r\n";
    QByteArray manySeries;
    for (int i = 0; i < 10; ++i)
        manySeries += eventOf("dates-" + QByteArray::number(i), "DTSTART:20270101T090000Z\r\n" + dates);
    return {
        { "FREQ=SECONDLY", calendarOf(eventOf("s", "DTSTART:20270226T000000Z\r\nRRULE:FREQ=SECONDLY\r\n")) },
        { "FREQ=SECONDLY;COUNT=2000000000",
            calendarOf(
                eventOf("c", "DTSTART:20270226T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=2000000000\r\n")) },
        { "FREQ=MINUTELY", calendarOf(eventOf("m", "DTSTART:20270101T000000Z\r\nRRULE:FREQ=MINUTELY\r\n")) },
        { "FREQ=HOURLY;COUNT from 1900",
            calendarOf(eventOf("h", "DTSTART:19000101T000000Z\r\nRRULE:FREQ=HOURLY;COUNT=2000000000\r\n")) },
        { "a 20 MB title", calendarOf(eventOf("t", "DTSTART:20270226T090000Z\r\n" + folded + "\r\n")) },
        { "10 series of 5,000 dates", calendarOf(manySeries) },
    };
}

void BM_ReadHostile(benchmark::State& state)
{
    static const QList<Hostile> files = hostileFiles();
    const Hostile& file = files.at(state.range(0));
    state.SetLabel(file.name);
    qsizetype occurrences = 0;
    for (auto _ : state) {
        const CalendarRead read = IcsCodec::read(file.text, Now.addDays(-30), Now.addDays(90));
        occurrences = read.events.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["occurrences"] = double(occurrences);
}

constexpr qsizetype FileBytes = 20 * 1024 * 1024;

// A calendar of ordinary events, one an hour from two months back on, up to 20 MB.
QByteArray ordinaryFile()
{
    QByteArray events;
    for (int i = 0; events.size() < FileBytes; ++i) {
        const QDateTime start = Now.addSecs(qint64(i - 1440) * 3600);
        const QByteArray at = start.toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'")).toLatin1();
        const QByteArray end
            = start.addSecs(1800).toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'")).toLatin1();
        events += eventOf("event-" + QByteArray::number(i) + "@bench",
            "DTSTART:" + at + "\r\nDTEND:" + end + "\r\nSUMMARY:Meeting " + QByteArray::number(i)
                + "\r\nLOCATION:Room " + QByteArray::number(i % 40) + "\r\nDESCRIPTION:Agenda\\, minutes and "
                + "the notes of the meeting\r\n");
    }
    return calendarOf(events);
}

// The same size, nearly all of it one SUMMARY on one line.
QByteArray longLineFile()
{
    const QByteArray frame = calendarOf(eventOf("long@bench", "DTSTART:20270301T090000Z\r\nSUMMARY:\r\n"));
    QByteArray text = frame;
    text.insert(text.indexOf("SUMMARY:") + 8, QByteArray(FileBytes - frame.size(), 'x'));
    return text;
}

void readFile(benchmark::State& state, const QByteArray& text)
{
    qsizetype occurrences = 0;
    for (auto _ : state) {
        const CalendarRead read = IcsCodec::read(text, Now.addDays(-30), Now.addDays(90));
        occurrences = read.events.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["occurrences"] = double(occurrences);
    state.counters["MB"] = double(text.size()) / (1024 * 1024);
}

void BM_ReadOrdinaryFile(benchmark::State& state)
{
    static const QByteArray text = ordinaryFile();
    readFile(state, text);
}

void BM_ReadLongLine(benchmark::State& state)
{
    static const QByteArray text = longLineFile();
    readFile(state, text);
}

BENCHMARK(BM_ReadHostile)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadOrdinaryFile)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ReadLongLine)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ExportTasks)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ExportWithLibical)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ReadWithLibical)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Clock::setNow(Now);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Export of 5,000 tasks / libical writing the same events", "BM_ExportTasks",
        "BM_ExportWithLibical", 1.5);
    reporter.printRatio("Reading 10,000 files with 500 daily series / libical parsing and expanding them",
        "BM_ReadFolder", "BM_ReadWithLibical", 1.5);
    reporter.printTime("Reading a folder of 10,000 files", "BM_ReadFolder", 2000);
    reporter.printRatio("Reading a 20 MB file of one 20 MB line / a 20 MB file of ordinary events",
        "BM_ReadLongLine", "BM_ReadOrdinaryFile", 2.0);
    reporter.printTime("Reading a 20 MB file of ordinary events", "BM_ReadOrdinaryFile", 2000);
    reporter.printTime("Reading a 20 MB file of one 20 MB line", "BM_ReadLongLine", 2000);
    const char* const hostile[] = { "FREQ=SECONDLY", "FREQ=SECONDLY;COUNT=2000000000", "FREQ=MINUTELY",
        "FREQ=HOURLY;COUNT from 1900", "a 20 MB title", "10 series of 5,000 dates" };
    for (int i = 0; i < 6; ++i)
        reporter.printTime(std::string("A hostile file: ") + hostile[i],
            "BM_ReadHostile/" + std::to_string(i) + "/iterations:1", 2000);
    benchmark::Shutdown();
}
