#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

class BackendClient;
class UserDefaults;

// Whether the signed-in user is an administrator (the backend's answer,
// asked once per sign-in) and whether that administrator wants the
// administrator controls ("admin.modeEnabled", a setting of the device).
// The controls show only when both are true; the backend checks the rights
// again for everything an administrator does. Main thread only.
class AdminModeManager : public QObject
{
    Q_OBJECT

public:
    static inline const QString ModeEnabledKey = QStringLiteral("admin.modeEnabled");

    AdminModeManager(BackendClient& backend, UserDefaults& defaults, QObject* parent = nullptr);

    bool isActualAdmin() const { return m_isActualAdmin; }
    bool adminModeEnabled() const;
    void setAdminModeEnabled(bool enabled);
    bool showsAdminControls() const { return m_isActualAdmin && adminModeEnabled(); }

    // Asks the backend once after launch or a sign-out; later calls, and
    // calls while the first waits, return at once.
    QCoro::Task<void> loadAdminStatus();
    // At sign-out: the next user's status is asked afresh, and an answer
    // still on its way for the old user is dropped.
    void clearAdminStatus();

Q_SIGNALS:
    void isActualAdminChanged(bool admin);

private:
    void setActualAdmin(bool admin);

    BackendClient& m_backend;
    UserDefaults& m_defaults;
    bool m_isActualAdmin = false;
    bool m_isLoadingAdminStatus = false;
    bool m_hasLoadedAdminStatus = false;
    // Moves on at every clear, so a load can tell it outlived its user.
    quint64 m_generation = 0;
};
