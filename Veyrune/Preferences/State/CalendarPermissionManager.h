#pragma once

#include "Veyrune/Platform/Calendar/CalendarStore.h"

#include <QObject>

#include <memory>

// The one owner of the program's calendar store and of whether the program
// may use it: 3 ("full access") while the calendars' folder exists and can
// be written, else 0 ("not requested"). The status is read when the manager
// is made and again after each request, and announced when it changes.
class CalendarPermissionManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int NotDetermined = 0;
    static constexpr int FullAccess = 3;

    explicit CalendarPermissionManager(std::unique_ptr<CalendarStore> store, QObject* parent = nullptr);
    ~CalendarPermissionManager() override;

    // Over the desktop's calendars' folder, for the whole run.
    static CalendarPermissionManager& shared();

    int authorizationStatus() const { return m_status; }
    // The status as the store says it now, without announcing it.
    int currentStatus() const;
    CalendarStore& store() const { return *m_store; }

    // Makes the folder where it can; true when it can be written.
    bool requestAccess();

Q_SIGNALS:
    void statusChanged();

private:
    std::unique_ptr<CalendarStore> m_store;
    int m_status = NotDetermined;
};
