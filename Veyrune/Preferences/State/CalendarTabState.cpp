#include "CalendarTabState.h"

#include "CalendarPermissionManager.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/StoreRows.h"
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

CalendarSyncOutcome CalendarTabState::runExport()
{
    ModelContext& context = m_env.modelContext;
    return m_service.exportToCalendar(liveOf<LocalGoal>(context), liveOf<LocalTask>(context),
        StoreRows::fetchAll<LocalEvent>(context), StoreRows::fetchAll<LocalAppointment>(context));
}

QString CalendarTabState::exportAll()
{
    const CalendarSyncOutcome exported = runExport();
    if (!exported)
        return QStringLiteral("Export failed: ") + exported.error().description;
    return QStringLiteral("Successfully exported %1 item(s) to the calendar").arg(*exported);
}

QString CalendarTabState::importAll()
{
    const CalendarSyncOutcome imported = m_service.importFromCalendar(m_env.modelContext);
    if (!imported)
        return QStringLiteral("Import failed: ") + imported.error().description;
    return QStringLiteral("Successfully imported %1 event(s) from the calendar").arg(*imported);
}

QString CalendarTabState::importFile(const QString& path)
{
    const CalendarSyncOutcome imported = m_service.importFile(path, m_env.modelContext);
    if (!imported)
        return QStringLiteral("Import failed: ") + imported.error().description;
    return QStringLiteral("Successfully imported %1 event(s) from the file").arg(*imported);
}

QString CalendarTabState::twoWaySync()
{
    const CalendarSyncOutcome exported = runExport();
    // The import runs whatever the export's outcome.
    const CalendarSyncOutcome imported = m_service.importFromCalendar(m_env.modelContext);
    if (exported && imported)
        return QStringLiteral("Two-way sync complete: Exported %1, Imported %2")
            .arg(*exported)
            .arg(*imported);
    return QStringLiteral("Sync failed: ")
        + (exported ? imported.error().description : exported.error().description);
}
