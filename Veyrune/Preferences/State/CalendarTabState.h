#pragma once

#include "CalendarSyncService.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

struct AppEnvironment;

// The Calendar tab's rules: the two defaults the main window and the
// calendar open on (kept here and in the user's "users" row), the calendar
// access, the target calendar, and the export, import and two-way sync with
// the message each ends with. The timeline's and the sync's switches are
// plain settings the view binds. Main thread only.
class CalendarTabState : public QObject
{
    Q_OBJECT

public:
    static inline const QString DashboardKey = QStringLiteral("calendar.defaultDashboard");
    static inline const QString CalendarViewKey = QStringLiteral("calendar.defaultView");

    CalendarTabState(AppEnvironment& env, CalendarPermissionManager& permissions, QObject* parent = nullptr);

    CalendarSyncService& service() { return m_service; }
    const CalendarSyncService& service() const { return m_service; }
    CalendarPermissionManager& permissions() const { return m_permissions; }

    QString dashboard() const;
    QString calendarView() const;
    // Stored at once, then sent to the user's row; a failed send is logged
    // and the setting keeps its new value.
    QCoro::Task<void> setDashboard(QString value);
    QCoro::Task<void> setCalendarView(QString value);
    // The user's row settles both defaults; a column it leaves empty keeps
    // the setting here.
    QCoro::Task<void> loadPreferences();

    bool hasAccess() const;
    // "Calendar access granted" and the other words of the status.
    static QString statusText(int status);
    // False when the folder could not be made: the view offers to open it.
    bool requestAccess();

    // The calendars the target can be; none without access.
    QList<CalendarInfo> offeredCalendars() const;
    // The stored target when it is offered; none stands for the default calendar.
    std::optional<QString> selectedCalendar() const;
    void selectCalendar(const std::optional<QString>& id);

    // Each ends with the message the "Sync Complete" box shows.
    QCoro::Task<QString> exportAll();
    QCoro::Task<QString> importAll();
    QCoro::Task<QString> twoWaySync();
    QCoro::Task<QString> importFile(QString path);
    // Ends the run going on; an import then stores nothing.
    void cancel() { m_service.cancel(); }

    // What a run left out, as the result names it: " Skipped: 2 to-dos, …"
    // or nothing.
    static QString skippedText(const CalendarReadNotes& notes);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<CalendarSyncOutcome> runExport();
    std::optional<QUuid> owner() const;
    void armAlarms(const CalendarSyncReport& report);
    QCoro::Task<void> saveColumn(QString column, QString value);

    AppEnvironment& m_env;
    CalendarPermissionManager& m_permissions;
    CalendarSyncService m_service;
};
