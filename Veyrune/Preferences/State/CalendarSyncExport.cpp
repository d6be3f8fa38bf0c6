#include "CalendarOwnExports.h"
#include "CalendarPermissionManager.h"
#include "CalendarSeriesExport.h"
#include "CalendarSyncKindRules.h"

#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

using namespace CalendarOwnExports;

namespace {

bool isMidnight(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.toTimeZone(zone).time() == QTime(0, 0);
}

// From a year back to two ahead: the dates a series goes out with when
// no rule of iCalendar gives its days.
std::pair<QDateTime, QDateTime> exportWindow()
{
    const QDateTime now = Clock::now();
    return { now.addYears(-1), now.addYears(2) };
}

// The calendar events of one kind's items, in list order; deleted and
// undated items stay out.
template <typename Item>
void appendKind(const QList<Item*>& items, const ExportKind& kind, QList<CalendarEvent>& out,
    const QSet<QUuid>& leftOut = {})
{
    for (const Item* item : items) {
        if (item->deletedAt() || leftOut.contains(item->localId()))
            continue;
        if constexpr (CalendarSyncKindRules<itemKindOf<Item>>::datedByTarget) {
            out.append(CalendarSyncService::reminderEventOf(*item));
        } else {
            if (std::optional<CalendarEvent> event
                = CalendarSyncService::eventOf(*item, QString::fromLatin1(kind.word)))
                out.append(std::move(*event));
        }
    }
}

struct WrittenFiles
{
    int count = 0;
    std::optional<CalendarSyncError> error;
    // The uids this run wrote, also when it ended early.
    QSet<QString> uids;
    // The program's own events the calendar holds that this run did not
    // write: each is stale, or another installation's (a restored folder).
    QList<CalendarEvent> others;
};

// Writes every event into the calendar, then lists the program's own events
// it holds besides. A failure or a cancel ends the run where it is.
WrittenFiles writeAll(CalendarStore& store, const QList<CalendarEvent>& events, const QString& calendarId,
    CalendarProgress& progress)
{
    WrittenFiles written;
    progress.setTotal(int(events.size()));
    for (const CalendarEvent& event : events) {
        if (progress.cancelled()) {
            written.error = CalendarSyncError::cancelled();
            return written;
        }
        const Result<void> saved = store.save(event, calendarId);
        if (!saved) {
            written.error = CalendarSyncError { CalendarSyncError::StoreFailure, saved.error().message };
            return written;
        }
        written.uids.insert(event.uid);
        ++written.count;
        progress.advance();
    }
    for (CalendarEvent& held : store.contents(calendarId, written.uids)) {
        if (CalendarSyncService::isOwnExport(held) && !written.uids.contains(held.uid))
            written.others.append(std::move(held));
    }
    return written;
}

// The program's own events to take out of the calendar: those this store
// wrote before and not again (their items were deleted or removed here, or
// lost their dates or their kind's switch) and those whose items the store
// holds, whose files keep nothing the store lacks. Another installation's
// event whose item is not here (a folder restored on a new machine or into a
// fresh account) is the user's data, which the import brings back: it stays.
Result<QStringList, CalendarSyncError> staleOf(
    const QList<CalendarEvent>& others, const QSet<QString>& writtenBefore, ModelContext& context)
{
    const Result<QSet<QString>, CalendarSyncError> held = ownExportsHeld(others, context);
    if (!held)
        return held.error();
    QStringList stale;
    for (const CalendarEvent& event : others) {
        if (writtenBefore.contains(event.uid) || held->contains(event.uid))
            stale.append(event.uid);
    }
    return stale;
}

struct Removed
{
    QSet<QString> uids;
    std::optional<CalendarSyncError> error;
};

// Takes the stale events out of the calendar, so other tools stop showing
// them; the first failure ends the removal there.
Removed removeAll(CalendarStore& store, const QStringList& uids, const QString& calendarId)
{
    Removed removed;
    for (const QString& uid : uids) {
        const Result<void> gone = store.remove(uid, calendarId);
        if (!gone) {
            removed.error = CalendarSyncError { CalendarSyncError::StoreFailure, gone.error().message };
            return removed;
        }
        removed.uids.insert(uid);
    }
    return removed;
}

} // namespace

template <typename Item>
std::optional<CalendarEvent> CalendarSyncService::eventOf(
    const Item& item, const QString& word, const QTimeZone& zone)
{
    const ExportKind& kind = kindOf(word);
    const std::optional<QDateTime> start = item.startDate() ? item.startDate() : item.targetDate();
    if (!start)
        return std::nullopt;
    // Goals and tasks with no target are all-day; so is any item the program
    // shows as whole days: from a midnight to a later one.
    const std::optional<QDateTime> target = item.targetDate();
    const bool allDay = kind.datedItem
        ? target && *target > *start && isMidnight(*start, zone) && isMidnight(*target, zone)
        : !target;
    // A timed series is written in the zone it was made in, which every
    // device expands it in; whole days stay the days the program shows.
    const RecurrenceFields rule = RecurrenceFields::of(item);
    const QTimeZone seriesZone = allDay ? zone : rule.zoneOr(zone);
    const std::optional<CalendarSeries> series
        = CalendarSeries::of(*start, rule.pattern(), seriesZone, exportWindow(), allDay);
    if (!series)
        return std::nullopt;
    CalendarEvent event;
    event.uid = exportUid(word, item.localId());
    event.title = QString::fromLatin1(kind.titlePrefix) + item.title();
    event.notes = item.desc();
    // Written in the series' zone, so every occurrence keeps its wall time there.
    event.start = series->start.toTimeZone(seriesZone);
    event.end = event.start.addMSecs(start->msecsTo(item.targetDate().value_or(*start)));
    event.allDay = allDay;
    // Goals and tasks have no place.
    if constexpr (CalendarSyncKindRules<itemKindOf<Item>>::hasPlace)
        event.location = item.location();
    event.recurrence = series->rule;
    event.extraStarts = series->extraStarts;
    event.url = QStringLiteral("veyrune://%1/%2").arg(word, upperText(item.localId()));
    return event;
}

template std::optional<CalendarEvent> CalendarSyncService::eventOf(
    const LocalGoal&, const QString&, const QTimeZone&);
template std::optional<CalendarEvent> CalendarSyncService::eventOf(
    const LocalTask&, const QString&, const QTimeZone&);
template std::optional<CalendarEvent> CalendarSyncService::eventOf(
    const LocalEvent&, const QString&, const QTimeZone&);
template std::optional<CalendarEvent> CalendarSyncService::eventOf(
    const LocalAppointment&, const QString&, const QTimeZone&);

CalendarEvent CalendarSyncService::reminderEventOf(const LocalReminder& reminder, const QTimeZone& zone)
{
    CalendarEvent event;
    event.uid = exportUid(QStringLiteral("reminder"), reminder.localId());
    event.title = QString::fromLatin1(ReminderExport.titlePrefix) + reminder.title();
    event.notes = reminder.desc();
    // A moment, where the calendar shows the reminder, and its alarm then or
    // as many minutes before as the reminder warns.
    event.start = reminder.targetDate().toTimeZone(zone);
    event.end = event.start;
    event.location = reminder.location();
    event.alarmBefore = std::max<qint64>(0, reminder.earlyNotificationMinutes().value_or(0)) * 60;
    event.url = QStringLiteral("veyrune://reminder/%1").arg(upperText(reminder.localId()));
    return event;
}

Result<QString, CalendarSyncError> CalendarSyncService::targetCalendar()
{
    CalendarStore& store = m_permissions.store();
    const QString stored = m_defaults.string(TargetCalendarKey, QString());
    if (!stored.isEmpty()) {
        for (const CalendarInfo& calendar : store.calendars()) {
            if (calendar.id == stored)
                return calendar.id;
        }
    }
    const std::optional<CalendarInfo> fallback = store.defaultCalendar();
    if (!fallback)
        return CalendarSyncError { CalendarSyncError::NoCalendar, QStringLiteral("No calendar available") };
    m_defaults.set(TargetCalendarKey, fallback->id);
    return fallback->id;
}

QCoro::Task<CalendarSyncOutcome> CalendarSyncService::exportToCalendar(ModelContext& context,
    const QList<LocalGoal*>& goals, const QList<LocalTask*>& tasks, const QList<LocalEvent*>& events,
    const QList<LocalAppointment*>& appointments, const QList<LocalReminder*>& reminders)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        co_return *refused;
    const std::shared_ptr<CalendarProgress> progress = begin();
    const Result<QString, CalendarSyncError> calendar = targetCalendar();
    if (!calendar)
        co_return finish(calendar.error());
    // The items are read here, on the main thread; only the files are
    // written on the worker. Each kind's switch is read when its turn comes.
    QList<CalendarEvent> outgoing;
    if (enabled(GoalExport.settingKey, true))
        appendKind(goals, GoalExport, outgoing);
    if (enabled(TaskExport.settingKey, true))
        appendKind(tasks, TaskExport, outgoing);
    // An event that came from another calendar is there already: written
    // here too it would stand twice in every tool.
    if (enabled(EventExport.settingKey, true))
        appendKind(events, EventExport, outgoing, importedFromCalendars());
    if (enabled(AppointmentExport.settingKey, true))
        appendKind(appointments, AppointmentExport, outgoing);
    if (enabled(ReminderExport.settingKey, false))
        appendKind(reminders, ReminderExport, outgoing);
    QPointer<CalendarSyncService> self(this);
    CalendarStore& store = m_permissions.store();
    const QString id = *calendar;
    const QSet<QString> before = exportedBefore(context, id);
    // Made before the await: GCC destroys a co_await operand's temporaries twice.
    QFuture<WrittenFiles> writing = QtConcurrent::run([&store, outgoing = std::move(outgoing), id, progress] {
        return writeAll(store, outgoing, id, *progress);
    });
    const WrittenFiles written = co_await writing;
    if (!self)
        co_return CalendarSyncError::cancelled();
    const QSet<QString> kept = before + written.uids;
    if (written.error) {
        rememberExported(context, id, before, kept);
        co_return finish(*written.error);
    }
    const Result<QStringList, CalendarSyncError> stale = staleOf(written.others, before, context);
    if (!stale) {
        rememberExported(context, id, before, kept);
        co_return finish(stale.error());
    }
    QFuture<Removed> removing
        = QtConcurrent::run([&store, uids = *stale, id] { return removeAll(store, uids, id); });
    const Removed removed = co_await removing;
    if (!self)
        co_return CalendarSyncError::cancelled();
    if (removed.error) {
        rememberExported(context, id, before, kept - removed.uids);
        co_return finish(*removed.error);
    }
    // Every earlier file still there was written again or removed.
    rememberExported(context, id, before, written.uids);
    co_return finish(CalendarSyncReport { written.count, {}, {} });
}
