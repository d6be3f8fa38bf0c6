#include "CalendarSyncService.h"

#include "CalendarPermissionManager.h"
#include "CalendarSeriesExport.h"
#include "CalendarSyncKindRules.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/RegularFile.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What sets one kind's export apart from the others'.
struct ExportKind
{
    ItemKind kind;
    const char* word;
    const char* titlePrefix;
    // Events and appointments have their own dates; goals and tasks
    // without a target date are all-day.
    bool datedItem;
    const QString& settingKey;
};

const ExportKind GoalExport { ItemKind::goal, "goal", "Goal: ", false, CalendarSyncService::GoalsKey };
const ExportKind TaskExport { ItemKind::task, "task", "Task: ", false, CalendarSyncService::TasksKey };
const ExportKind EventExport { ItemKind::event, "event", "", true, CalendarSyncService::EventsKey };
const ExportKind AppointmentExport { ItemKind::appointment, "appointment", "", true,
    CalendarSyncService::AppointmentsKey };
const ExportKind ReminderExport { ItemKind::reminder, "reminder", "Reminder: ", true,
    CalendarSyncService::RemindersKey };
const ExportKind* const ExportKinds[]
    = { &GoalExport, &TaskExport, &EventExport, &AppointmentExport, &ReminderExport };

const ExportKind* kindNamed(QStringView word)
{
    for (const ExportKind* kind : ExportKinds) {
        if (word == QLatin1StringView(kind->word))
            return kind;
    }
    return nullptr;
}

const ExportKind& kindOf(const QString& word)
{
    const ExportKind* kind = kindNamed(word);
    return kind ? *kind : GoalExport;
}

// The item a calendar event the export wrote stands for: its URL names the
// kind and id ("veyrune://goal/<id>"), and its uid is the one the export
// gives that item.
struct OwnItem
{
    const ExportKind* kind;
    QUuid id;
};

std::optional<OwnItem> ownItemOf(const CalendarEvent& event)
{
    static const QString scheme = QStringLiteral("veyrune://");
    if (!event.url || !event.url->startsWith(scheme))
        return std::nullopt;
    const QStringList parts = event.url->mid(scheme.size()).split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    const ExportKind* kind = kindNamed(parts[0]);
    const QUuid id(parts[1]);
    if (!kind || id.isNull() || event.uid != CalendarSyncService::exportUid(parts[0], id))
        return std::nullopt;
    return OwnItem { kind, id };
}

// The space of the calendar events' ids: a name-based id of the item's
// kind and id in it is the same on every device and at every export.
const QUuid& exportSpace()
{
    static const QUuid space(QStringLiteral("6f1c2b9e-8d4a-5e7b-9c3f-2a1d0e4b7c58"));
    return space;
}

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

// The uids of the events the export wrote whose items the store holds
// (deleted ones too). The import leaves those, which are here already, and
// reads an export whose item is not (a folder restored on a new machine, a
// fresh account) like any other calendar's event.
Result<QSet<QString>, CalendarSyncError> ownExportsHeld(
    const QList<CalendarEvent>& events, ModelContext& context)
{
    QMap<ItemKind, QList<QUuid>> wanted;
    for (const CalendarEvent& event : events) {
        if (const std::optional<OwnItem> own = ownItemOf(event))
            wanted[own->kind->kind].append(own->id);
    }
    QSet<QString> held;
    for (const ExportKind* kind : ExportKinds) {
        const QList<QUuid> ids = wanted.value(kind->kind);
        if (ids.isEmpty())
            continue;
        const std::optional<QString> failure
            = visitFamily(kind->kind, [&](auto family) -> std::optional<QString> {
                  using Model = typename decltype(family)::Item;
                  const auto found = StoreRows::lookUp<Model>(context, ids);
                  if (!found)
                      return found.error().message;
                  for (const QUuid& id : found->keys())
                      held.insert(CalendarSyncService::exportUid(QString::fromLatin1(kind->word), id));
                  return std::nullopt;
              });
        if (failure)
            return CalendarSyncError { CalendarSyncError::StoreFailure, *failure };
    }
    return held;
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

// The uids of the files this store has written into a calendar, kept in the
// store beside its rows: a new machine, or a store wiped for another account,
// starts with none and so removes no file it never wrote.
QString exportedKey(const QString& calendarId)
{
    return QStringLiteral("calendar.sync.exported/") + calendarId;
}

QSet<QString> exportedBefore(ModelContext& context, const QString& calendarId)
{
    const Result<std::optional<QString>> kept = context.storedValue(exportedKey(calendarId));
    if (!kept || !*kept)
        return {};
    const QStringList uids = (*kept)->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return { uids.begin(), uids.end() };
}

void rememberExported(
    ModelContext& context, const QString& calendarId, const QSet<QString>& before, const QSet<QString>& now)
{
    if (now == before)
        return;
    QStringList uids(now.begin(), now.end());
    uids.sort();
    context.setStoredValue(exportedKey(calendarId), uids.join(QLatin1Char('\n')));
    // The files are written whatever happens here: a record that is not
    // kept leaves, at worst, the file of an item removed here where it is,
    // as if another installation had written it.
    saveInBackground(context, u"[CalendarSyncService]", QStringLiteral("the list of exported events"));
}

// An id in capitals, as the exported files name their items: the letters are
// hexadecimal digits, which need no case mapping of the whole of Unicode.
QString upperText(const QUuid& id)
{
    return QString::fromLatin1(id.toByteArray(QUuid::WithoutBraces).toUpper());
}

// The space of the imported events' ids.
const QUuid& importSpace()
{
    static const QUuid space(QStringLiteral("3b7e9d20-41c6-5f8a-b2d4-9e1c0a6f5d73"));
    return space;
}

} // namespace

CalendarSyncService::CalendarSyncService(
    UserDefaults& defaults, CalendarPermissionManager& permissions, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_permissions(permissions)
{ }

// A run still working goes on to its end without a service to tell.
CalendarSyncService::~CalendarSyncService()
{
    cancel();
}

QString CalendarSyncService::exportUid(const QString& kind, const QUuid& itemId)
{
    return upperText(QUuid::createUuidV5(exportSpace(), kind + QLatin1Char('/') + upperText(itemId)));
}

bool CalendarSyncService::isOwnExport(const CalendarEvent& event)
{
    return ownItemOf(event).has_value();
}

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

bool CalendarSyncService::enabled(const QString& key, bool fallback) const
{
    return m_defaults.boolean(key, fallback);
}

std::optional<CalendarSyncError> CalendarSyncService::openingCheck() const
{
    if (!enabled(EnabledKey, false))
        return CalendarSyncError { CalendarSyncError::Disabled, QStringLiteral("Calendar sync is disabled") };
    if (m_permissions.authorizationStatus() != CalendarPermissionManager::FullAccess)
        return CalendarSyncError { CalendarSyncError::NoAccess, QStringLiteral("No calendar access") };
    if (m_permissions.currentStatus() != CalendarPermissionManager::FullAccess)
        return CalendarSyncError { CalendarSyncError::StoreUnavailable,
            QStringLiteral("Event store unavailable") };
    return std::nullopt;
}

std::shared_ptr<CalendarProgress> CalendarSyncService::begin()
{
    // The worker tells of each step; the window hears of it on its own
    // thread, and only when the shown share moves.
    auto shown = std::make_shared<std::atomic<int>>(-1);
    QPointer<CalendarSyncService> self(this);
    auto progress = std::make_shared<CalendarProgress>([self, shown](const CalendarProgress& now) {
        const int total = now.total();
        const int share = total > 0 ? int(qint64(now.done()) * 100 / total) : 0;
        if (shown->exchange(share) != share)
            QMetaObject::invokeMethod(
                qApp,
                [self] {
                    if (self)
                        Q_EMIT self->progressChanged();
                },
                Qt::QueuedConnection);
    });
    m_progress = progress;
    m_syncing = true;
    Q_EMIT changed();
    return progress;
}

std::optional<std::pair<int, int>> CalendarSyncService::progress() const
{
    if (!m_syncing || !m_progress)
        return std::nullopt;
    return std::pair { m_progress->done(), m_progress->total() };
}

void CalendarSyncService::cancel()
{
    if (m_progress)
        m_progress->cancel();
}

CalendarSyncOutcome CalendarSyncService::finish(CalendarSyncOutcome outcome)
{
    m_syncing = false;
    m_progress.reset();
    if (outcome) {
        m_lastSync = Clock::now();
        m_error.reset();
    } else {
        m_error = outcome.error().description;
    }
    Q_EMIT changed();
    return outcome;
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

QUuid CalendarSyncService::importId(const CalendarEvent& occurrence)
{
    QString name = occurrence.uid;
    if (occurrence.occurrenceOf)
        name += QLatin1Char('/') + occurrence.occurrenceOf->toUTC().toString(Qt::ISODate);
    return QUuid::createUuidV5(importSpace(), name);
}

QSet<QUuid> CalendarSyncService::importedFromCalendars() const
{
    QSet<QUuid> ids;
    for (const QVariant& id : m_defaults.array(ImportedKey).value_or(QVariantList {}))
        ids.insert(QUuid(id.toString()));
    return ids;
}

void CalendarSyncService::rememberImported(const QList<QUuid>& ids)
{
    if (ids.isEmpty())
        return;
    QVariantList stored = m_defaults.array(ImportedKey).value_or(QVariantList {});
    for (const QUuid& id : ids)
        stored.append(id.toString(QUuid::WithoutBraces));
    m_defaults.set(ImportedKey, stored);
}

namespace {

// A lead time as the notification settings hold it: one of the fixed ones,
// else weeks, days, hours and minutes.
void setLead(LocalEventNotification& notification, qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const std::pair<qint64, NotificationTiming> fixed[] = { { 0, NotificationTiming::atTime },
        { 10, NotificationTiming::tenMinutes }, { 30, NotificationTiming::thirtyMinutes },
        { 60, NotificationTiming::oneHour }, { 1440, NotificationTiming::oneDay } };
    for (const auto& [lead, timing] : fixed) {
        if (minutes == lead) {
            notification.setTimingRawValue(Timing::rawValue(timing));
            return;
        }
    }
    notification.setTimingRawValue(Timing::rawValue(NotificationTiming::custom));
    notification.setCustomWeeks(minutes / (7 * 1440));
    notification.setCustomDays(minutes % (7 * 1440) / 1440);
    notification.setCustomHours(minutes % 1440 / 60);
    notification.setCustomMinutes(minutes % 60);
}

} // namespace

CalendarSyncOutcome CalendarSyncService::importEvents(
    const CalendarRead& read, ModelContext& context, bool fromCalendars, const std::optional<QUuid>& owner)
{
    CalendarSyncReport report { 0, read.notes, {} };
    if (!enabled(EventsKey, true))
        return report;
    const Result<QSet<QString>, CalendarSyncError> ownHeld = ownExportsHeld(read.events, context);
    if (!ownHeld)
        return ownHeld.error();
    // What this store wrote itself and no longer holds was removed here; the
    // next export takes it out of the calendar.
    QSet<QString> writtenHere;
    if (fromCalendars) {
        for (const CalendarInfo& calendar : m_permissions.store().calendars())
            writtenHere += exportedBefore(context, calendar.id);
    }
    QList<QUuid> made;
    QSet<QUuid> known;
    for (const LocalEvent* event : StoreRows::fetchAll<LocalEvent>(context))
        known.insert(event->localId());
    for (const CalendarEvent& event : read.events) {
        const QUuid id = importId(event);
        // The program's own item, or imported before (and perhaps changed or
        // deleted since): left as it is.
        if (ownHeld->contains(event.uid) || writtenHere.contains(event.uid) || known.contains(id)) {
            ++report.alreadyThere;
            continue;
        }
        known.insert(id);
        auto local = std::make_unique<LocalEvent>(
            id, event.title.value_or(QStringLiteral("Untitled")), event.notes, std::nullopt, std::nullopt);
        local->setStartDate(event.start);
        local->setTargetDate(event.end);
        local->setLocation(event.location);
        context.insert(std::move(local));
        // The file stays the event's home, a restored export of the
        // program's own too: written out again under the new event's id it
        // would stand twice in every tool, beside the file it came from.
        made.append(id);
        ++report.count;
        if (event.alarmBefore && owner) {
            auto notification
                = std::make_unique<LocalEventNotification>(QUuid::createUuidV5(id, QStringLiteral("alarm")),
                    id, *owner, true, NotificationTiming::atTime, false);
            setLead(*notification, *event.alarmBefore);
            notification->setFireAt(event.start.addSecs(-*event.alarmBefore));
            report.alarms.append(notification->localId());
            context.insert(std::move(notification));
        }
    }
    if (const auto stored
        = StoreWrite(context, QStringLiteral("[CalendarSyncService]"), AfterSave::NextSync).save();
        stored.isFailed())
        return CalendarSyncError { CalendarSyncError::StoreFailure, stored.message() };
    if (fromCalendars)
        rememberImported(made);
    return report;
}

QCoro::Task<CalendarSyncOutcome> CalendarSyncService::importRead(
    std::function<CalendarRead(CalendarProgress&)> read, ModelContext& context, bool fromCalendars,
    std::optional<QUuid> owner)
{
    const std::shared_ptr<CalendarProgress> progress = begin();
    QPointer<CalendarSyncService> self(this);
    QFuture<CalendarRead> reading
        = QtConcurrent::run([read = std::move(read), progress] { return read(*progress); });
    const CalendarRead found = co_await reading;
    if (!self)
        co_return CalendarSyncError::cancelled();
    // Nothing is stored unless every file was read.
    if (progress->cancelled())
        co_return finish(CalendarSyncError::cancelled());
    co_return finish(importEvents(found, context, fromCalendars, owner));
}

namespace {

// From 30 calendar days back to 90 ahead, in the local zone: a day across
// a change of clocks is still one day.
std::pair<QDateTime, QDateTime> importWindow()
{
    const QDateTime now = Clock::now().toLocalTime();
    return { now.addDays(-CalendarSyncService::DaysBack), now.addDays(CalendarSyncService::DaysAhead) };
}

} // namespace

QCoro::Task<CalendarSyncOutcome> CalendarSyncService::importFromCalendar(
    ModelContext& context, std::optional<QUuid> owner)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        co_return *refused;
    CalendarStore& store = m_permissions.store();
    QStringList ids;
    for (const CalendarInfo& calendar : store.calendars())
        ids.append(calendar.id);
    const auto window = importWindow();
    std::function<CalendarRead(CalendarProgress&)> read
        = [&store, ids, from = window.first, to = window.second](
              CalendarProgress& progress) { return store.events(from, to, ids, progress); };
    co_return co_await importRead(std::move(read), context, true, owner);
}

QCoro::Task<CalendarSyncOutcome> CalendarSyncService::importFile(
    QString path, ModelContext& context, std::optional<QUuid> owner)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        co_return *refused;
    const QFileInfo info(path);
    const QString tooLarge
        = QStringLiteral("The file is larger than %1 MB").arg(IcsCodec::MaximumFileBytes / (1024 * 1024));
    // A pipe or a device would hold the read for good: only a regular file is opened, without waiting.
    auto file = std::make_shared<QFile>();
    if (auto opened = RegularFile::open(*file, path); !opened)
        co_return CalendarSyncError { CalendarSyncError::StoreFailure,
            opened.error().kind == RegularFile::Failure::Kind::notRegular
                ? QStringLiteral("“%1” is not a regular file").arg(info.fileName())
                : QStringLiteral("“%1” cannot be opened: %2").arg(info.fileName(), opened.error().message) };
    if (file->size() > IcsCodec::MaximumFileBytes)
        co_return CalendarSyncError { CalendarSyncError::StoreFailure, tooLarge };
    const auto window = importWindow();
    std::function<CalendarRead(CalendarProgress&)> read =
        [file, from = window.first, to = window.second, name = info.fileName()](CalendarProgress& progress) {
            progress.setTotal(1);
            // A file that grew past the limit since it was looked at is still read no further.
            CalendarRead found;
            if (const auto bytes = RegularFile::readUpTo(*file, IcsCodec::MaximumFileBytes))
                found = IcsCodec::read(*bytes, from, to, name);
            else if (bytes.error().kind == RegularFile::Failure::Kind::tooLarge)
                found.notes.tooLarge.append(name);
            else
                found.notes.unreadable.append(name);
            progress.advance();
            return found;
        };
    co_return co_await importRead(std::move(read), context, false, owner);
}
