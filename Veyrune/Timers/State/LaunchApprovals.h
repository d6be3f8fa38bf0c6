#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>

class StartHookApproval;
class UserDefaults;

// Which applications and shortcuts of items someone else shares the local
// user has allowed to run on this computer. Each is asked once; the answer is
// kept per user in the settings, for the timer's start hooks and for
// launching an item's resources alike.
class LaunchApprovals : public QObject
{
    Q_OBJECT

public:
    static inline const QString SettingsKey = QStringLiteral("preferences.confirmedStartHooks");

    LaunchApprovals(StartHookApproval& approval, UserDefaults& defaults, QObject* parent = nullptr);

    static QString appKey(const QString& path);
    static QString shortcutKey(const QString& name);

    // Always for the user's own item; otherwise once the user has allowed
    // `key` (asked now, naming `what`, when it was not yet).
    QCoro::Task<bool> allowed(bool ownItem, QString itemTitle, QUuid userId, QString key, QString what);

private:
    bool isApproved(const QUuid& userId, const QString& key) const;
    void approve(const QUuid& userId, const QString& key);

    StartHookApproval& m_approval;
    UserDefaults& m_defaults;
};
