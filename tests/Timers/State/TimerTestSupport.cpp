#include "TimerTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Sync/SyncService.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

void RecordingNotifier::add(const TimerNotificationRequest& request)
{
    added.append(request);
    if (request.delaySeconds)
        pending.insert(request.identifier, request);
    else
        deliveredAtOnce.append(request);
}

void RecordingNotifier::removePending(const QStringList& identifiers)
{
    for (const QString& id : identifiers)
        pending.remove(id);
}

void RecordingNotifier::removeDelivered(const QStringList& identifiers)
{
    removedDelivered += identifiers;
}

QList<TimerNotificationRequest> RecordingNotifier::pendingWithPrefix(const QString& prefix) const
{
    QList<TimerNotificationRequest> found;
    for (const TimerNotificationRequest& request : pending) {
        if (request.identifier.startsWith(prefix))
            found.append(request);
    }
    return found;
}

void ManualTicks::fire(int seconds)
{
    for (int i = 0; i < seconds && m_onTick; ++i) {
        Clock::advance(1000);
        m_onTick();
    }
}

QCoro::Task<bool> FakeLauncher::launch(LinkedApp app)
{
    launched.append(app);
    co_return true;
}

QCoro::Task<bool> FakeApproval::confirm(QString itemTitle, QString what)
{
    asked.append(itemTitle + QStringLiteral(": ") + what);
    co_return answer;
}

void FakePresenter::showToast(const QString& title, const QString&, double seconds)
{
    toastTitles.append(title);
    lastToastSeconds = seconds;
}

TimerFixture::TimerFixture()
{
    Clock::setNow(Start);
    SyncService::setSyncBlocked(false);
    auto opened = ModelContainer::open(appSchema(), m_dir.filePath(QStringLiteral("default.store")));
    if (!opened)
        ADD_FAILURE() << opened.error().message.toStdString();
    else
        m_container = std::move(opened).value();
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("settings.json")));
    m_hooks = std::make_unique<StartHooks>(launcher, shortcuts, approval, *m_defaults);
    m_hooks->setLaunchPause(std::chrono::milliseconds(0));
    m_timer = makeManager();
}

TimerFixture::~TimerFixture()
{
    m_timer.reset();
    Clock::reset();
    SyncService::setSyncBlocked(false);
}

std::unique_ptr<TimerManager> TimerFixture::makeManager()
{
    auto ticks = std::make_unique<ManualTicks>();
    m_ticks = ticks.get();
    auto manager = std::make_unique<TimerManager>(TimerManager::Services { context(), *m_defaults,
                                                      NotificationCenter::defaultCenter(), notifier, *m_hooks,
                                                      [this]() -> std::optional<QUuid> {
                                                          return signedIn ? std::optional<QUuid>(userId)
                                                                          : std::nullopt;
                                                      } },
        std::move(ticks));
    manager->setBreakPresenter(&presenter);
    return manager;
}

void TimerFixture::settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

LocalGoal* TimerFixture::addGoal(const QString& title, std::optional<QString> status)
{
    LocalGoal* goal = context().create<LocalGoal>(QUuid::createUuid(), title, std::nullopt);
    goal->setStatus(status);
    goal->setPending(false);
    EXPECT_TRUE(context().save().ok());
    return goal;
}

QList<LocalTimerSession*> TimerFixture::storedSessions()
{
    auto sessions = context().fetch<LocalTimerSession>();
    EXPECT_TRUE(sessions.ok());
    return sessions ? *sessions : QList<LocalTimerSession*>();
}
