#pragma once

#include "Veyrune/Sync/StoreSyncing.h"

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Notifications/NotificationServer.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/State/PomodoroPresenter.h"
#include "Veyrune/Timers/State/StartHooks.h"
#include "Veyrune/Timers/State/TickSource.h"
#include "Veyrune/Timers/State/TimerManager.h"

#include <QByteArray>
#include <QMap>
#include <QTemporaryDir>

class AppNotices;

#include "Support/QtPrinters.h"

#include <memory>

// The desktop's notification server as the timer's notifications reach it.
class RecordingServer : public NotificationServer
{
public:
    void notify(const DesktopNotification& notification, Shown shown) override
    {
        this->shown.append(notification);
        shown(uint(this->shown.size()));
    }
    void close(uint serverId) override { closed.append(serverId); }

    QList<DesktopNotification> shown;
    QList<uint> closed;
};

// Beats fired by the test; each moves the pinned clock one second on first.
class ManualTicks : public TickSource
{
public:
    void start(std::function<void()> onTick) override { m_onTick = std::move(onTick); }
    void stop() override { m_onTick = nullptr; }
    bool isRunning() const override { return bool(m_onTick); }

    void fire(int seconds = 1);

private:
    std::function<void()> m_onTick;
};

class FakeLauncher : public AppLauncher
{
public:
    QCoro::Task<bool> launch(LinkedApp app) override;
    // Every app is installed under its path, with the name it was given.
    std::optional<LaunchTarget> target(const LinkedApp& app) const override;
    QList<LinkedApp> launched;
    // Paths that fail to open.
    QStringList failing;
};

class FakeShortcuts : public ShortcutRunner
{
public:
    bool run(const QString& name) override
    {
        ran.append(name);
        return true;
    }
    QStringList ran;
};

class FakeApproval : public StartHookApproval
{
public:
    QCoro::Task<bool> confirm(QString itemTitle, LaunchTarget what) override;
    bool answer = false;
    // "item title: name" of each question.
    QStringList asked;
    QList<LaunchTarget> targets;
};

class FakePresenter : public PomodoroPresenter
{
public:
    void showToast(const QString& title, const QString& message, double seconds) override;
    void showBreak(TimerManager&) override { breakShown = true; }
    void closeBreak() override { breakShown = false; }

    bool breakShown = false;
    QStringList toastTitles;
    double lastToastSeconds = 0;
};

// One timer with a signed-in user, a pinned clock and every outside service
// recorded, over a fresh store and settings or over a screen test's.
class TimerFixture
{
public:
    static inline const QDateTime Start = QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

    TimerFixture();
    TimerFixture(ModelContext& context, UserDefaults& defaults, AppNotices& center);
    ~TimerFixture();

    std::unique_ptr<TimerManager> makeManager();
    void releaseManager() { m_timer.reset(); }
    // Lets work the timer started without waiting (the start hooks) run to its end.
    static void settle();
    TimerManager& timer() { return *m_timer; }
    ManualTicks& ticks() { return *m_ticks; }
    ModelContext& context() { return *m_context; }
    StoreSyncing& syncing() { return m_syncing; }
    SyncBlocks& syncBlocks() { return m_syncing.blocks(); }
    UserDefaults& defaults() { return *m_defaults; }
    AppNotices& notices() { return *m_center; }

    LocalGoal* addGoal(const QString& title, std::optional<QString> status = std::nullopt);
    QList<LocalTimerSession*> storedSessions();

    // The scheduled requests whose identifier starts with `prefix`.
    QList<NotificationRequest> pendingWithPrefix(const QString& prefix) const;
    // How far ahead of now a scheduled request fires, in seconds.
    static qint64 delayOf(const NotificationRequest& request) { return Clock::now().secsTo(*request.fireAt); }

    QUuid userId = QUuid::createUuid();
    bool signedIn = true;
    RecordingServer server;
    NotificationDispatcher dispatcher { server };
    // What the dispatcher showed, in order.
    QList<NotificationRequest> delivered;
    FakeLauncher launcher;
    FakeShortcuts shortcuts;
    FakeApproval approval;
    FakePresenter presenter;

private:
    void start();

    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_ownContainer;
    std::unique_ptr<UserDefaults> m_ownDefaults;
    std::unique_ptr<AppNotices> m_ownNotices;
    ModelContext* m_context = nullptr;
    UserDefaults* m_defaults = nullptr;
    AppNotices* m_center = nullptr;
    StoreSyncing m_syncing;
    std::unique_ptr<StartHooks> m_hooks;
    ManualTicks* m_ticks = nullptr;
    std::unique_ptr<TimerManager> m_timer;
};
