#pragma once

#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/State/PomodoroPresenter.h"
#include "Veyrune/Timers/State/StartHooks.h"
#include "Veyrune/Timers/State/TickSource.h"
#include "Veyrune/Timers/State/TimerManager.h"
#include "Veyrune/Timers/State/TimerNotifier.h"

#include <QByteArray>
#include <QMap>
#include <QTemporaryDir>

#include "Support/QtPrinters.h"

#include <memory>

// What the timer asked of the notification service.
class RecordingNotifier : public TimerNotifier
{
public:
    void requestAuthorization() override { ++authorizationRequests; }
    void setCategories(const QList<TimerNotificationCategory>& list) override { categories = list; }
    void add(const TimerNotificationRequest& request) override;
    void removePending(const QStringList& identifiers) override;
    void removeDelivered(const QStringList& identifiers) override;

    // Requests added with a delay and not removed since.
    QMap<QString, TimerNotificationRequest> pending;
    QList<TimerNotificationRequest> deliveredAtOnce;
    QList<TimerNotificationRequest> added;
    QStringList removedDelivered;
    QList<TimerNotificationCategory> categories;
    int authorizationRequests = 0;

    QList<TimerNotificationRequest> pendingWithPrefix(const QString& prefix) const;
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
    QList<LinkedApp> launched;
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
    QCoro::Task<bool> confirm(QString itemTitle, QString what) override;
    bool answer = false;
    QStringList asked;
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

// One timer over a fresh store and settings, with a signed-in user, a pinned
// clock and every outside service recorded.
class TimerFixture
{
public:
    static inline const QDateTime Start = QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

    TimerFixture();
    ~TimerFixture();

    std::unique_ptr<TimerManager> makeManager();
    void releaseManager() { m_timer.reset(); }
    // Lets work the timer started without waiting (the start hooks) run to its end.
    static void settle();
    TimerManager& timer() { return *m_timer; }
    ManualTicks& ticks() { return *m_ticks; }
    ModelContext& context() { return m_container->mainContext(); }
    UserDefaults& defaults() { return *m_defaults; }

    LocalGoal* addGoal(const QString& title, std::optional<QString> status = std::nullopt);
    QList<LocalTimerSession*> storedSessions();

    QUuid userId = QUuid::createUuid();
    bool signedIn = true;
    RecordingNotifier notifier;
    FakeLauncher launcher;
    FakeShortcuts shortcuts;
    FakeApproval approval;
    FakePresenter presenter;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<StartHooks> m_hooks;
    ManualTicks* m_ticks = nullptr;
    std::unique_ptr<TimerManager> m_timer;
};
