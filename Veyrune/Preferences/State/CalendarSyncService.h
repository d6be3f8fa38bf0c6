#pragma once

#include "Veyrune/Platform/Calendar/CalendarEvent.h"
#include "Veyrune/Platform/Calendar/CalendarProgress.h"
#include "Veyrune/Platform/Calendar/CalendarRead.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <memory>
#include <optional>

class CalendarPermissionManager;
class CalendarStore;
class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalReminder;
class LocalTask;
class ModelContext;
class UserDefaults;

// Why a calendar run ended: one of the service's own ("CalendarSync", codes
// 1 to 5) or the store's (code 0), with the text the user reads.
struct CalendarSyncError
{
    static inline const QString Domain = QStringLiteral("CalendarSync");
    enum Code {
        StoreFailure = 0,
        Disabled = 1,
        NoAccess = 2,
        StoreUnavailable = 3,
        NoCalendar = 4,
        Cancelled = 5,
    };

    int code = StoreFailure;
    QString description;

    // A run the user stopped.
    static CalendarSyncError cancelled() { return { Cancelled, QStringLiteral("Cancelled") }; }
};

// What a run did: how many calendar events were written or local events
// made, and what the files held that the run left out or cut.
struct CalendarSyncReport
{
    int count = 0;
    CalendarReadNotes skipped;
    // The notifications an import made of the events' alarms, to arm.
    QList<QUuid> alarms;
    // Events an import found in the store already: imported before, or
    // written by the export from an item the store holds.
    int alreadyThere = 0;
};

using CalendarSyncOutcome = Result<CalendarSyncReport, CalendarSyncError>;

// The link with the desktop's calendars, on demand only: the export writes
// goals, tasks, events and appointments as calendar events into one target
// calendar; the import makes a local event of every calendar event from 30
// days back to 90 days ahead. Each exported item's calendar event keeps one
// id, derived from the item's kind and id, so exporting again replaces the
// earlier copy and the import knows the program's own events: it leaves
// those whose items the store holds and brings back the others (a folder
// restored on a new machine); an imported event's id comes from its file's
// uid and occurrence, so importing again makes nothing twice. The store keeps
// the ids of the events the export wrote into each calendar: the export
// removes its own earlier events whose items are deleted, removed here or no
// longer go out, and never another installation's whose items this store
// lacks, and the import leaves those this store wrote. Files are read
// and written on a worker thread, with progress and Cancel; the import
// stores nothing until every file was read. Settings are read at each use.
// Main thread only.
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
    // The local events made from the calendars' events (not from chosen
    // files), which the export leaves where they came from.
    static inline const QString ImportedKey = QStringLiteral("calendar.sync.importedEventIds");
    static constexpr int DaysBack = 30;
    static constexpr int DaysAhead = 90;

    CalendarSyncService(
        UserDefaults& defaults, CalendarPermissionManager& permissions, QObject* parent = nullptr);
    ~CalendarSyncService() override;

    bool isSyncing() const { return m_syncing; }
    const std::optional<QDateTime>& lastSyncDate() const { return m_lastSync; }
    const std::optional<QString>& syncError() const { return m_error; }
    // While a run reads or writes files: how many of how many are done.
    std::optional<std::pair<int, int>> progress() const;
    // Ends the run at its next file; an import then stores nothing.
    void cancel();

    // `context` is the store the items are in, which also keeps what the
    // export wrote into each calendar.
    QCoro::Task<CalendarSyncOutcome> exportToCalendar(ModelContext& context, const QList<LocalGoal*>& goals,
        const QList<LocalTask*>& tasks, const QList<LocalEvent*>& events,
        const QList<LocalAppointment*>& appointments, const QList<LocalReminder*>& reminders = {});
    // An event's alarm becomes its notification for `owner`, the signed-in
    // user; signed out, alarms are left out.
    QCoro::Task<CalendarSyncOutcome> importFromCalendar(
        ModelContext& context, std::optional<QUuid> owner = std::nullopt);
    // The events of a chosen iCalendar file, in the same window.
    QCoro::Task<CalendarSyncOutcome> importFile(
        QString path, ModelContext& context, std::optional<QUuid> owner = std::nullopt);

    // The calendar event an item goes out as, in the zone the program shows
    // it in; none without any date, or when its rule gives no occurrence.
    // `kind` is "goal", "task", "event" or "appointment".
    template <typename Item>
    static std::optional<CalendarEvent> eventOf(
        const Item& item, const QString& kind, const QTimeZone& zone = QTimeZone::systemTimeZone());
    // A reminder goes out as a moment with its alarm.
    static CalendarEvent reminderEventOf(
        const LocalReminder& reminder, const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The id of an item's calendar event, the same at every export.
    static QString exportUid(const QString& kind, const QUuid& itemId);
    // Whether a calendar event is one the export wrote.
    static bool isOwnExport(const CalendarEvent& event);
    // The id of the local event an occurrence of a file's event becomes.
    static QUuid importId(const CalendarEvent& occurrence);

Q_SIGNALS:
    void changed();
    void progressChanged();

private:
    std::optional<CalendarSyncError> openingCheck() const;
    Result<QString, CalendarSyncError> targetCalendar();
    CalendarSyncOutcome importEvents(const CalendarRead& read, ModelContext& context, bool fromCalendars,
        const std::optional<QUuid>& owner);
    QCoro::Task<CalendarSyncOutcome> importRead(std::function<CalendarRead(CalendarProgress&)> read,
        ModelContext& context, bool fromCalendars, std::optional<QUuid> owner);
    QSet<QUuid> importedFromCalendars() const;
    void rememberImported(const QList<QUuid>& ids);
    std::shared_ptr<CalendarProgress> begin();
    CalendarSyncOutcome finish(CalendarSyncOutcome outcome);
    bool enabled(const QString& key, bool fallback) const;

    UserDefaults& m_defaults;
    CalendarPermissionManager& m_permissions;
    bool m_syncing = false;
    std::shared_ptr<CalendarProgress> m_progress;
    std::optional<QDateTime> m_lastSync;
    std::optional<QString> m_error;
};
