#pragma once

#include "Veyrune/Platform/Calendar/CalendarEvent.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>

#include <optional>

class CalendarPermissionManager;
class CalendarStore;
class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalTask;
class ModelContext;
class UserDefaults;

// Why a calendar run ended: one of the service's own ("CalendarSync", codes
// 1 to 4) or the store's (code 0), with the text the user reads.
struct CalendarSyncError
{
    static inline const QString Domain = QStringLiteral("CalendarSync");
    enum Code { StoreFailure = 0, Disabled = 1, NoAccess = 2, StoreUnavailable = 3, NoCalendar = 4 };

    int code = StoreFailure;
    QString description;
};

// A run's outcome: how many calendar events were written or local events
// made, or the error that ended it.
using CalendarSyncOutcome = Result<int, CalendarSyncError>;

// The link with the desktop's calendars, on demand only: the export writes
// goals, tasks, events and appointments as calendar events into one target
// calendar; the import makes a local event of every calendar event from 30
// days back to 90 days ahead. Each exported item's calendar event keeps one
// id, derived from the item's kind and id, so exporting again replaces the
// earlier copy and the import knows the program's own events and leaves
// them. Settings are read at each use. Main thread only.
class CalendarSyncService : public QObject
{
    Q_OBJECT

public:
    static inline const QString EnabledKey = QStringLiteral("calendar.sync.enabled");
    static inline const QString GoalsKey = QStringLiteral("calendar.sync.syncGoals");
    static inline const QString TasksKey = QStringLiteral("calendar.sync.syncTasks");
    static inline const QString EventsKey = QStringLiteral("calendar.sync.syncEvents");
    static inline const QString AppointmentsKey = QStringLiteral("calendar.sync.syncAppointments");
    static inline const QString RemindersKey = QStringLiteral("calendar.sync.syncReminders");
    static inline const QString TargetCalendarKey = QStringLiteral("calendar.sync.targetCalendarId");
    static inline const QString TwoWayKey = QStringLiteral("calendar.sync.twoWay");
    static constexpr int DaysBack = 30;
    static constexpr int DaysAhead = 90;
    // A chosen file larger than this is refused before it is read.
    static constexpr qint64 MaximumFileBytes = 32 * 1024 * 1024;

    CalendarSyncService(
        UserDefaults& defaults, CalendarPermissionManager& permissions, QObject* parent = nullptr);

    bool isSyncing() const { return m_syncing; }
    const std::optional<QDateTime>& lastSyncDate() const { return m_lastSync; }
    const std::optional<QString>& syncError() const { return m_error; }

    CalendarSyncOutcome exportToCalendar(const QList<LocalGoal*>& goals, const QList<LocalTask*>& tasks,
        const QList<LocalEvent*>& events, const QList<LocalAppointment*>& appointments);
    CalendarSyncOutcome importFromCalendar(ModelContext& context);
    // The events of a chosen iCalendar file, in the same window.
    CalendarSyncOutcome importFile(const QString& path, ModelContext& context);

    // The calendar event an item goes out as; none without any date.
    // `kind` is "goal", "task", "event" or "appointment".
    template <typename Item>
    static std::optional<CalendarEvent> eventOf(const Item& item, const QString& kind);
    // The id of an item's calendar event, the same at every export.
    static QString exportUid(const QString& kind, const QUuid& itemId);
    // Whether a calendar event is one the export wrote.
    static bool isOwnExport(const CalendarEvent& event);

Q_SIGNALS:
    void changed();

private:
    std::optional<CalendarSyncError> openingCheck() const;
    Result<QString, CalendarSyncError> targetCalendar();
    CalendarSyncOutcome importEvents(const QList<CalendarEvent>& events, ModelContext& context);
    void begin();
    CalendarSyncOutcome finish(CalendarSyncOutcome outcome);
    bool enabled(const QString& key, bool fallback) const;

    UserDefaults& m_defaults;
    CalendarPermissionManager& m_permissions;
    bool m_syncing = false;
    std::optional<QDateTime> m_lastSync;
    std::optional<QString> m_error;
};
