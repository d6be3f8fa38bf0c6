#include "UiEnvironment.h"

#include "OfflineSession.h"
#include "RunToEnd.h"
#include "UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/StoreAccount.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/ApplicationAccessible.h"
#include "Veyrune/Theme/State/ImageCache.h"
#include "Veyrune/Theme/State/SchemePalette.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/VeyruneStyle.h"
#include "Veyrune/Timers/State/CloudTimeCache.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

namespace {
// Nothing listens there: an offline installation unless a test asks for the backend.
const QUrl NowhereUrl(QStringLiteral("http://127.0.0.1:9"));
} // namespace

UiEnvironment::UiEnvironment(QUrl backendUrl)
{
    // Screens are tested and pictured in the look the program gives them.
    if (!qobject_cast<VeyruneStyle*>(QApplication::style()))
        VeyruneStyle::install();
    ApplicationAccessible::install();
    useColorScheme(ColorScheme::Light);
    auto opened = ModelContainer::open(appSchema(), m_dir.filePath(QStringLiteral("default.store")));
    if (!opened)
        ADD_FAILURE() << "the fixture store does not open: " << opened.error().message.toStdString();
    m_container = std::move(opened).value();
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("settings.json")));
    m_images = std::make_unique<ServedImageCache>(
        m_dir.filePath(QStringLiteral("cache/images")), !backendUrl.isEmpty());
    m_theme = std::make_unique<ThemeManager>(*m_defaults, *m_images);
    m_sessions = std::make_shared<MemorySessionStore>();
    m_backend = std::make_unique<BackendClient>(
        backendUrl.isEmpty() ? NowhereUrl : backendUrl, qEnvironmentVariable("VEYRUNE_ANON_KEY"), m_sessions);
    m_registry = std::make_unique<SyncRegistry>();
    m_sync = std::make_unique<SyncService>(context(), m_syncing, *m_defaults, *m_backend, *m_registry);
    m_notices = std::make_unique<AppNotices>();
    m_localNotifications = std::make_unique<NotificationDispatcher>(m_notificationServer);
    m_timeCache = std::make_unique<CloudTimeCache>(*m_backend);
    rebuildEnvironment();
}

UiEnvironment::~UiEnvironment() = default;

ModelContext& UiEnvironment::context()
{
    return m_container->mainContext();
}

namespace {

const QString accountPassword = QStringLiteral("correct horse battery");

} // namespace

QUuid UiEnvironment::signInNewAccount()
{
    m_accountEmail = QStringLiteral("ui-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    const auto signedUp = runToEnd(m_backend->auth().signUp(m_accountEmail, accountPassword));
    if (!signedUp || !signedUp->session)
        ADD_FAILURE() << "no account on the local backend: "
                      << (signedUp ? "no session" : signedUp.error().description().toStdString());
    return claimed(signedUp ? signedUp->user.id : QUuid());
}

QUuid UiEnvironment::signInAccountOf(const UiEnvironment& other)
{
    m_accountEmail = other.m_accountEmail;
    const auto signedIn = runToEnd(m_backend->auth().signIn(m_accountEmail, accountPassword));
    if (!signedIn)
        ADD_FAILURE() << "the account does not sign in again: "
                      << signedIn.error().description().toStdString();
    return claimed(signedIn ? signedIn->user.id : QUuid());
}

// As the program's sign-in does: a store that records no account yet is the
// signed-in one's from now on.
QUuid UiEnvironment::claimed(const QUuid& user)
{
    if (!user.isNull() && !StoreAccount::isRecorded(context()) && !StoreAccount::record(context(), user))
        ADD_FAILURE() << "the store's account is not recorded";
    return user;
}

void UiEnvironment::markSent()
{
    for (const EntityDescription* entity : container().schema().entities()) {
        if (const Result<QList<ChangeRecord>> records = context().recordedChanges(*entity))
            context().acceptChanges(*entity, *records);
    }
}

ThemeManager& UiEnvironment::restartTheme()
{
    m_theme = std::make_unique<ThemeManager>(*m_defaults, *m_images);
    rebuildEnvironment();
    return *m_theme;
}

void UiEnvironment::signInOffline(const QUuid& userId)
{
    runToEnd(m_sessions->save(offlineSession(userId)));
    runToEnd(m_backend->auth().restoreSession());
}

void UiEnvironment::rebuildEnvironment()
{
    m_env = std::make_unique<AppEnvironment>(
        AppEnvironment { context(), *m_sync, *m_backend, *m_defaults, *m_notices, *m_localNotifications,
            *m_theme, *m_images, timers, prompter, reminders, *m_timeCache, appLauncher, shortcuts });
}

void UiEnvironment::useColorScheme(ColorScheme scheme)
{
    QApplication::setPalette(schemePalette(scheme, QApplication::style()->standardPalette()));
}

PinnedClock::PinnedClock(const QDateTime& now)
{
    Clock::setNow(now);
}

PinnedClock::~PinnedClock()
{
    Clock::reset();
}

QDateTime UiTest::now()
{
    return QDateTime(QDate(2026, 3, 2), QTime(9, 30), QTimeZone("Europe/Berlin"));
}
