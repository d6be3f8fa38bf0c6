#pragma once

#include "ItemApps.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>

class DetailState;
class PersistentModel;
class LaunchApprovals;

// The apps section: an item's linked applications, each with a window
// position and a display, added from the installed applications and opened
// all at once. A change of a reference stamps it (changed now, pending) and
// the item's change time, then saves and syncs. A removed reference leaves
// at once; the kind's `removeReference` (the sync's deleteGoalApp …) takes
// it out and sends its deletion, which waits for the next push when the
// server cannot be reached.
class AppLinksState : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds LaunchPause { 500 };

    AppLinksState(DetailState& state, std::unique_ptr<ItemApps> apps, QObject* parent = nullptr);

    std::function<QCoro::Task<void>(PersistentModel& reference)> removeReference;

    QList<AppRef> apps() { return m_apps->apps(); }
    // The applications are the item's owner's to manage: listed, never
    // arranged, added or removed here.
    bool isViewOnly();

    // An installed application (its desktop entry's name, file and id).
    void add(const QString& name, const QString& desktopFile, const QString& desktopId);
    bool isLayoutMenuOpen(const QUuid& appId) const { return m_openLayoutMenus.contains(appId); }
    void toggleLayoutMenu(const QUuid& appId);
    void closeLayoutMenu(const QUuid& appId);
    // Stores the position and closes the row's menu.
    void setWindowLayout(AppRef app, const QString& rawValue);
    // None for the primary display.
    void setTargetMonitor(AppRef app, std::optional<qint64> index);
    // False (with `failed`) when the server did not take the deletion; the row stays.
    QCoro::Task<bool> remove(QUuid appId);
    // Opens every linked application, `LaunchPause` apart, and moves each
    // window to its position; those of an item someone else shares only once
    // the local user has allowed each. Writes nothing.
    QCoro::Task<void> openAll(LaunchApprovals& approvals);

    // The display menu: "Primary Display", then "Monitor 1" … with " (Primary)"
    // on the screen that is the main one (-1 for none).
    static QStringList displayOptions(int screenCount, int mainScreenIndex);

Q_SIGNALS:
    void changed();
    void failed(QString message);

private:
    void editApp(AppRef app, const std::function<void(AppRef&)>& change);

    DetailState& m_state;
    std::unique_ptr<ItemApps> m_apps;
    QSet<QUuid> m_openLayoutMenus;
};
