#include "TimerTestSupport.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Sync/SyncService.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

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
    co_return !failing.contains(app.path);
}

std::optional<LaunchTarget> FakeLauncher::target(const LinkedApp& app) const
{
    return LaunchTarget { app.path, app.name, {}, app.path };
}

QCoro::Task<bool> FakeApproval::confirm(QString itemTitle, LaunchTarget what)
{
    asked.append(itemTitle + QStringLiteral(": ") + what.name);
    targets.append(what);
    co_return answer;
}

void FakePresenter::showToast(const QString& title, const QString&, double seconds)
{
    toastTitles.append(title);
    lastToastSeconds = seconds;
}

TimerFixture::TimerFixture()
{
    auto opened = ModelContainer::open(appSchema(), m_dir.filePath(QStringLiteral("default.store")));
    if (!opened)
        ADD_FAILURE() << opened.error().message.toStdString();
    else
        m_ownContainer = std::move(opened).value();
    m_ownDefaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("settings.json")));
    m_context = &m_ownContainer->mainContext();
    m_defaults = m_ownDefaults.get();
    m_ownNotices = std::make_unique<AppNotices>();
    m_center = m_ownNotices.get();
    start();
}

TimerFixture::TimerFixture(ModelContext& context, UserDefaults& defaults, AppNotices& center)
    : m_context(&context)
    , m_defaults(&defaults)
    , m_center(&center)
{
    start();
}

void TimerFixture::start()
{
    QObject::connect(&dispatcher, &NotificationDispatcher::delivered, &dispatcher,
        [this](const NotificationRequest& request) { delivered.append(request); });
    Clock::setNow(Start);
    m_hooks = std::make_unique<StartHooks>(launcher, shortcuts, approval, *m_defaults);
    m_hooks->setLaunchPause(std::chrono::milliseconds(0));
    m_timer = makeManager();
}

TimerFixture::~TimerFixture()
{
    m_timer.reset();
    Clock::reset();
}

std::unique_ptr<TimerManager> TimerFixture::makeManager()
{
    auto ticks = std::make_unique<ManualTicks>();
    m_ticks = ticks.get();
    auto manager = std::make_unique<TimerManager>(
        TimerManager::Services { context(), m_syncing.blocks(), *m_defaults, *m_center, dispatcher, *m_hooks,
            [this]() -> std::optional<QUuid> {
                return signedIn ? std::optional<QUuid>(userId) : std::nullopt;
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

QList<NotificationRequest> TimerFixture::pendingWithPrefix(const QString& prefix) const
{
    QList<NotificationRequest> found;
    for (const NotificationRequest& request : dispatcher.pendingRequests()) {
        if (request.identifier.startsWith(prefix))
            found.append(request);
    }
    return found;
}

QList<LocalTimerSession*> TimerFixture::storedSessions()
{
    auto sessions = context().fetch<LocalTimerSession>();
    EXPECT_TRUE(sessions.ok());
    return sessions ? *sessions : QList<LocalTimerSession*>();
}
