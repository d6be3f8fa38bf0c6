#include "CalendarTabState.h"

#include "CalendarPermissionManager.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/ReminderArming.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

namespace {

const QStringView Tag = u"[CalendarSyncPreferencesView]";

template <typename Model>
QList<Model*> liveOf(ModelContext& context)
{
    FetchDescriptor<Model> live;
    live.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
    const Result<QList<Model*>> fetched = context.fetch(live);
    return fetched ? *fetched : QList<Model*> {};
}

} // namespace

CalendarTabState::CalendarTabState(
    AppEnvironment& env, CalendarPermissionManager& permissions, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_permissions(permissions)
    , m_service(env.defaults, permissions)
{
    connect(&m_service, &CalendarSyncService::changed, this, &CalendarTabState::changed);
    connect(&m_permissions, &CalendarPermissionManager::statusChanged, this, &CalendarTabState::changed);
}

QString CalendarTabState::dashboard() const
{
    return m_env.defaults.string(DashboardKey, QStringLiteral("card"));
}

QString CalendarTabState::calendarView() const
{
    return m_env.defaults.string(CalendarViewKey, QStringLiteral("month"));
}

QCoro::Task<void> CalendarTabState::setDashboard(QString value)
{
    m_env.defaults.set(DashboardKey, value);
    Q_EMIT changed();
    co_await saveColumn(QStringLiteral("default_dashboard"), value);
}

QCoro::Task<void> CalendarTabState::setCalendarView(QString value)
{
    m_env.defaults.set(CalendarViewKey, value);
    Q_EMIT changed();
    co_await saveColumn(QStringLiteral("default_calendar_view"), value);
}

QCoro::Task<void> CalendarTabState::saveColumn(QString column, QString value)
{
    const bool dashboard = column == u"default_dashboard";
    const QString failure = dashboard ? QStringLiteral("Failed to sync default dashboard preference: ")
                                      : QStringLiteral("Failed to sync default calendar view preference: ");
    const std::optional<User> user = m_env.backend.auth().currentUser();
    if (!user) {
        Log::line(Tag, {}, failure + QStringLiteral("No authenticated user"));
        co_return;
    }
    UserUpdatePayload payload { .id = user->id };
    (dashboard ? payload.values.defaultDashboard : payload.values.defaultCalendarView) = value;
    payload.columns = { column };
    const BackendResult<UserRow> saved = co_await m_env.sync.people().updateUserRow(payload);
    if (!saved)
        Log::line(Tag, {}, failure + saved.error().description());
}

QCoro::Task<void> CalendarTabState::loadPreferences()
{
    if (!m_env.backend.auth().currentUser())
        co_return;
    QPointer<CalendarTabState> self(this);
    UserDefaults& defaults = m_env.defaults;
    const BackendResult<std::optional<UserRow>> row = co_await m_env.sync.people().fetchUserRow();
    if (!row) {
        Log::line(Tag, {},
            QStringLiteral("Failed to load preferences from database: ") + row.error().description());
        co_return;
    }
    if (!*row)
        co_return;
    if ((*row)->defaultDashboard)
        defaults.set(DashboardKey, *(*row)->defaultDashboard);
    if ((*row)->defaultCalendarView)
        defaults.set(CalendarViewKey, *(*row)->defaultCalendarView);
    if (self)
        Q_EMIT self->changed();
}

bool CalendarTabState::hasAccess() const
{
    return m_permissions.authorizationStatus() == CalendarPermissionManager::FullAccess;
}

QString CalendarTabState::statusText(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Calendar access not requested");
    case 1:
        return QStringLiteral("Calendar access restricted");
    case 2:
        return QStringLiteral("Calendar access denied");
    case 3:
        return QStringLiteral("Calendar access granted");
    default:
        return QStringLiteral("Unknown status");
    }
}

bool CalendarTabState::requestAccess()
{
    return m_permissions.requestAccess();
}

QList<CalendarInfo> CalendarTabState::offeredCalendars() const
{
    return hasAccess() ? m_permissions.store().calendars() : QList<CalendarInfo> {};
}

std::optional<QString> CalendarTabState::selectedCalendar() const
{
    const QString stored = m_env.defaults.string(CalendarSyncService::TargetCalendarKey, QString());
    for (const CalendarInfo& calendar : offeredCalendars()) {
        if (!stored.isEmpty() && calendar.id == stored)
            return calendar.id;
    }
    return std::nullopt;
}

void CalendarTabState::selectCalendar(const std::optional<QString>& id)
{
    m_env.defaults.set(CalendarSyncService::TargetCalendarKey, id.value_or(QString()));
    Q_EMIT changed();
}

QCoro::Task<CalendarSyncOutcome> CalendarTabState::runExport()
{
    ModelContext& context = m_env.modelContext;
    return m_service.exportToCalendar(context, liveOf<LocalGoal>(context), liveOf<LocalTask>(context),
        StoreRows::fetchAll<LocalEvent>(context), StoreRows::fetchAll<LocalAppointment>(context),
        liveOf<LocalReminder>(context));
}

namespace {

QString quotedNames(const QStringList& names)
{
    constexpr int Shown = 3;
    QStringList quoted;
    for (const QString& name : names.mid(0, Shown))
        quoted.append(QStringLiteral("\u201C%1\u201D").arg(name.left(60)));
    if (names.size() > Shown)
        quoted.append(QStringLiteral("%1 more").arg(names.size() - Shown));
    return quoted.join(QStringLiteral(", "));
}

QString counted(qsizetype count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1StringView(count == 1 ? one : many));
}

// What an import made and what it found there already: "… 3 event(s) from
// the file, 12 already in Veyrune. Skipped: …".
QString importedText(const QString& made, const CalendarSyncReport& report)
{
    QString text = made;
    if (report.alreadyThere > 0)
        text += QStringLiteral(", %1 already in Veyrune").arg(report.alreadyThere);
    return text + CalendarTabState::skippedText(report.skipped);
}

QString failureText(const QString& action, const CalendarSyncError& error)
{
    if (error.code == CalendarSyncError::Cancelled)
        return action + QStringLiteral(" cancelled");
    return action + QStringLiteral(" failed: ") + error.description;
}

} // namespace

QString CalendarTabState::skippedText(const CalendarReadNotes& notes)
{
    QStringList parts;
    const auto named = [&](const QStringList& names, const char* one, const char* many) {
        if (!names.isEmpty())
            parts.append(counted(names.size(), one, many) + QStringLiteral(" (") + quotedNames(names)
                + QLatin1Char(')'));
    };
    const auto plain = [&](int count, const char* one, const char* many) {
        if (count > 0)
            parts.append(counted(count, one, many));
    };
    named(notes.refusedRules, "event repeating more often than hourly",
        "events repeating more often than hourly");
    named(notes.cutSeries, "series cut to its first 1,000 occurrences",
        "series cut to their first 1,000 occurrences");
    if (notes.olderCopies > 0)
        parts.append(counted(notes.olderCopies, "older copy", "older copies") + QStringLiteral(" of ")
            + quotedNames(notes.keptCopies));
    plain(notes.cancelledEvents, "cancelled event", "cancelled events");
    plain(notes.todos, "to-do", "to-dos");
    plain(notes.journals, "journal entry", "journal entries");
    plain(notes.attachments, "attachment", "attachments");
    plain(notes.attendees, "attendee", "attendees");
    plain(notes.cutTexts, "text shortened", "texts shortened");
    named(notes.tooLarge, "file larger than 32 MB", "files larger than 32 MB");
    named(notes.unreadable, "file that could not be read", "files that could not be read");
    named(notes.notRegular, "not a regular file", "not regular files");
    if (parts.isEmpty())
        return {};
    return QStringLiteral(". Skipped: ") + parts.join(QStringLiteral(", "));
}

std::optional<QUuid> CalendarTabState::owner() const
{
    return m_env.backend.auth().currentUserId();
}

void CalendarTabState::armAlarms(const CalendarSyncReport& report)
{
    for (const QUuid& id : report.alarms)
        m_env.reminders.armReminder(ItemKind::event, id);
}

QCoro::Task<QString> CalendarTabState::exportAll()
{
    const CalendarSyncOutcome exported = co_await runExport();
    if (!exported)
        co_return failureText(QStringLiteral("Export"), exported.error());
    co_return QStringLiteral("Successfully exported %1 item(s) to the calendar").arg(exported->count);
}

QCoro::Task<QString> CalendarTabState::importAll()
{
    const CalendarSyncOutcome imported = co_await m_service.importFromCalendar(m_env.modelContext, owner());
    if (!imported)
        co_return failureText(QStringLiteral("Import"), imported.error());
    armAlarms(*imported);
    co_return importedText(
        QStringLiteral("Successfully imported %1 event(s) from the calendar").arg(imported->count),
        *imported);
}

QCoro::Task<QString> CalendarTabState::importFile(QString path)
{
    const CalendarSyncOutcome imported = co_await m_service.importFile(path, m_env.modelContext, owner());
    if (!imported)
        co_return failureText(QStringLiteral("Import"), imported.error());
    armAlarms(*imported);
    co_return importedText(
        QStringLiteral("Successfully imported %1 event(s) from the file").arg(imported->count), *imported);
}

QCoro::Task<QString> CalendarTabState::twoWaySync()
{
    const CalendarSyncOutcome exported = co_await runExport();
    // The import runs whatever the export's outcome, unless the export was cancelled.
    if (!exported && exported.error().code == CalendarSyncError::Cancelled)
        co_return failureText(QStringLiteral("Sync"), exported.error());
    const CalendarSyncOutcome imported = co_await m_service.importFromCalendar(m_env.modelContext, owner());
    if (imported)
        armAlarms(*imported);
    if (exported && imported)
        co_return importedText(QStringLiteral("Two-way sync complete: Exported %1, Imported %2")
                                   .arg(exported->count)
                                   .arg(imported->count),
            *imported);
    co_return failureText(QStringLiteral("Sync"), exported ? imported.error() : exported.error());
}
