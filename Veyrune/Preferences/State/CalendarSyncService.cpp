#include "CalendarSyncService.h"

#include "CalendarPermissionManager.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QFile>
#include <QFileInfo>

#include <type_traits>

namespace {

// What sets one kind's export apart from the others'.
struct ExportKind
{
    const char* word;
    const char* titlePrefix;
    // Goals and tasks without a target date are all-day; events and
    // appointments are always timed.
    bool datedItem;
    const QString& settingKey;
};

const ExportKind GoalExport { "goal", "Goal: ", false, CalendarSyncService::GoalsKey };
const ExportKind TaskExport { "task", "Task: ", false, CalendarSyncService::TasksKey };
const ExportKind EventExport { "event", "", true, CalendarSyncService::EventsKey };
const ExportKind AppointmentExport { "appointment", "", true, CalendarSyncService::AppointmentsKey };

const ExportKind& kindOf(const QString& word)
{
    for (const ExportKind* kind : { &GoalExport, &TaskExport, &EventExport, &AppointmentExport }) {
        if (word == QLatin1StringView(kind->word))
            return *kind;
    }
    return GoalExport;
}

// The space of the calendar events' ids: a name-based id of the item's
// kind and id in it is the same on every device and at every export.
const QUuid& exportSpace()
{
    static const QUuid space(QStringLiteral("6f1c2b9e-8d4a-5e7b-9c3f-2a1d0e4b7c58"));
    return space;
}

std::optional<CalendarRecurrence::Frequency> frequencyOf(const QString& unit)
{
    const QString word = unit.toLower();
    if (word == u"day")
        return CalendarRecurrence::Frequency::daily;
    if (word == u"week")
        return CalendarRecurrence::Frequency::weekly;
    if (word == u"month")
        return CalendarRecurrence::Frequency::monthly;
    if (word == u"year")
        return CalendarRecurrence::Frequency::yearly;
    return std::nullopt;
}

// At least 1: a stored count of 0 or below would write an interval of 0,
// which calendar tools refuse or read as never.
int atLeastOne(qint64 value)
{
    return int(std::clamp<qint64>(value, 1, 32767));
}

template <typename Item>
std::optional<CalendarRecurrence> recurrenceOf(const Item& item)
{
    if (!item.repeatsEnabled().value_or(false) || !item.repeatsPer())
        return std::nullopt;
    const std::optional<CalendarRecurrence::Frequency> frequency = frequencyOf(*item.repeatsPer());
    if (!frequency)
        return std::nullopt;
    CalendarRecurrence rule;
    rule.frequency = *frequency;
    rule.interval = atLeastOne(item.repeatsCount().value_or(1));
    const std::optional<QString> end = item.repeatsEndType();
    if (end == u"on_date")
        rule.until = item.repeatsEndDate();
    else if (end == u"after_occurrences" && item.repeatsEndOccurrences())
        rule.count = atLeastOne(*item.repeatsEndOccurrences());
    return rule;
}

template <typename Item>
Result<int, CalendarSyncError> exportKind(
    const QList<Item*>& items, const ExportKind& kind, const QString& calendarId, CalendarStore& store)
{
    int saved = 0;
    for (const Item* item : items) {
        // A deleted item stays out of the calendar.
        if (item->deletedAt())
            continue;
        const std::optional<CalendarEvent> event
            = CalendarSyncService::eventOf(*item, QString::fromLatin1(kind.word));
        if (!event)
            continue;
        const Result<void> written = store.save(*event, calendarId);
        if (!written)
            return CalendarSyncError { CalendarSyncError::StoreFailure, written.error().message };
        ++saved;
    }
    return saved;
}

} // namespace

CalendarSyncService::CalendarSyncService(
    UserDefaults& defaults, CalendarPermissionManager& permissions, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_permissions(permissions)
{ }

QString CalendarSyncService::exportUid(const QString& kind, const QUuid& itemId)
{
    return QUuid::createUuidV5(
        exportSpace(), kind + QLatin1Char('/') + itemId.toString(QUuid::WithoutBraces).toUpper())
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

bool CalendarSyncService::isOwnExport(const CalendarEvent& event)
{
    static const QString scheme = QStringLiteral("veyrune://");
    if (!event.url || !event.url->startsWith(scheme))
        return false;
    const QStringList parts = event.url->mid(scheme.size()).split(QLatin1Char('/'));
    if (parts.size() != 2)
        return false;
    const QUuid id(parts[1]);
    return !id.isNull() && event.uid == exportUid(parts[0], id);
}

template <typename Item>
std::optional<CalendarEvent> CalendarSyncService::eventOf(const Item& item, const QString& word)
{
    const ExportKind& kind = kindOf(word);
    const std::optional<QDateTime> start = item.startDate() ? item.startDate() : item.targetDate();
    if (!start)
        return std::nullopt;
    CalendarEvent event;
    event.uid = exportUid(word, item.localId());
    event.title = QString::fromLatin1(kind.titlePrefix) + item.title();
    event.notes = item.desc();
    event.start = *start;
    event.end = item.targetDate().value_or(*start);
    event.allDay = !kind.datedItem && !item.targetDate();
    // Goals and tasks have no place.
    if constexpr (std::is_same_v<Item, LocalEvent> || std::is_same_v<Item, LocalAppointment>)
        event.location = item.location();
    event.recurrence = recurrenceOf(item);
    event.url = QStringLiteral("veyrune://%1/%2")
                    .arg(word, item.localId().toString(QUuid::WithoutBraces).toUpper());
    return event;
}

template std::optional<CalendarEvent> CalendarSyncService::eventOf(const LocalGoal&, const QString&);
template std::optional<CalendarEvent> CalendarSyncService::eventOf(const LocalTask&, const QString&);
template std::optional<CalendarEvent> CalendarSyncService::eventOf(const LocalEvent&, const QString&);
template std::optional<CalendarEvent> CalendarSyncService::eventOf(const LocalAppointment&, const QString&);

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

void CalendarSyncService::begin()
{
    m_syncing = true;
    Q_EMIT changed();
}

CalendarSyncOutcome CalendarSyncService::finish(CalendarSyncOutcome outcome)
{
    m_syncing = false;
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

CalendarSyncOutcome CalendarSyncService::exportToCalendar(const QList<LocalGoal*>& goals,
    const QList<LocalTask*>& tasks, const QList<LocalEvent*>& events,
    const QList<LocalAppointment*>& appointments)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        return *refused;
    begin();
    const Result<QString, CalendarSyncError> calendar = targetCalendar();
    if (!calendar)
        return finish(calendar.error());
    CalendarStore& store = m_permissions.store();
    int written = 0;
    // Each kind's switch is read when its turn comes; a failure ends the
    // run there and keeps what was written before it.
    const auto run = [&](const auto& items, const ExportKind& kind) -> std::optional<CalendarSyncError> {
        if (!enabled(kind.settingKey, true))
            return std::nullopt;
        const Result<int, CalendarSyncError> count = exportKind(items, kind, *calendar, store);
        if (!count)
            return count.error();
        written += *count;
        return std::nullopt;
    };
    if (auto failed = run(goals, GoalExport))
        return finish(*failed);
    if (auto failed = run(tasks, TaskExport))
        return finish(*failed);
    if (auto failed = run(events, EventExport))
        return finish(*failed);
    if (auto failed = run(appointments, AppointmentExport))
        return finish(*failed);
    return finish(written);
}

CalendarSyncOutcome CalendarSyncService::importEvents(
    const QList<CalendarEvent>& events, ModelContext& context)
{
    int created = 0;
    for (const CalendarEvent& event : events) {
        if (!enabled(EventsKey, true) || isOwnExport(event))
            continue;
        auto local = std::make_unique<LocalEvent>(QUuid::createUuid(),
            event.title.value_or(QStringLiteral("Untitled")), event.notes, std::nullopt, std::nullopt);
        local->setStartDate(event.start);
        local->setTargetDate(event.end);
        local->setLocation(event.location);
        context.insert(std::move(local));
        ++created;
    }
    const Result<void> saved = context.save();
    if (!saved)
        return CalendarSyncError { CalendarSyncError::StoreFailure, saved.error().message };
    return created;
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

CalendarSyncOutcome CalendarSyncService::importFromCalendar(ModelContext& context)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        return *refused;
    begin();
    CalendarStore& store = m_permissions.store();
    QStringList ids;
    for (const CalendarInfo& calendar : store.calendars())
        ids.append(calendar.id);
    const auto [from, to] = importWindow();
    return finish(importEvents(store.events(from, to, ids), context));
}

CalendarSyncOutcome CalendarSyncService::importFile(const QString& path, ModelContext& context)
{
    if (const std::optional<CalendarSyncError> refused = openingCheck())
        return *refused;
    const QFileInfo info(path);
    if (info.size() > MaximumFileBytes)
        return CalendarSyncError { CalendarSyncError::StoreFailure,
            QStringLiteral("The file is larger than %1 MB").arg(MaximumFileBytes / (1024 * 1024)) };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CalendarSyncError { CalendarSyncError::StoreFailure, file.errorString() };
    begin();
    const auto [from, to] = importWindow();
    return finish(importEvents(IcsCodec::occurrences(file.readAll(), from, to), context));
}
