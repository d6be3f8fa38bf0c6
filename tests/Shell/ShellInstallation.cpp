#include "ShellInstallation.h"

#include "Support/OfflineSession.h"
#include "Support/RunToEnd.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/SharedStore.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/SessionStore.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Shell/RootGateView.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {
const QUrl NowhereUrl(QStringLiteral("http://127.0.0.1:9"));
} // namespace

ShellInstallation::ShellInstallation(
    QUrl backendUrl, std::shared_ptr<SessionStore> sessions, NotificationServer* server)
    : m_sessions(std::move(sessions))
    , m_server(server ? server : &m_silent)
{
    auto opened = SharedStore::open(m_dir.filePath(QStringLiteral("default.store")));
    if (!opened)
        ADD_FAILURE() << opened.error().message.toStdString();
    else
        m_store = std::move(opened).value();
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("settings.json")));
    m_backend = std::make_unique<BackendClient>(
        backendUrl.isEmpty() ? NowhereUrl : backendUrl, qEnvironmentVariable("VEYRUNE_ANON_KEY"), m_sessions);
}

ShellInstallation::~ShellInstallation()
{
    stop();
}

VeyruneApp& ShellInstallation::start()
{
    runToEnd(m_backend->auth().restoreSession());
    m_program = std::make_unique<VeyruneApp>(VeyruneApp::Installation { *m_store, *m_defaults, *m_backend,
        m_center, *m_server, speaker, m_registry, prompter, imageCacheFolder(),
        m_screenArea ? ScreenArea([area = *m_screenArea](const QWidget&) { return area; }) : ScreenArea() });
    m_program->showMainWindow();
    return *m_program;
}

void ShellInstallation::stop()
{
    m_program.reset();
}

void ShellInstallation::signInOffline(const QUuid& userId)
{
    runToEnd(m_sessions->save(offlineSession(userId)));
}

ModelContext& ShellInstallation::context()
{
    return m_store->mainContext();
}

QString ShellInstallation::storePath() const
{
    return m_store->path();
}

QWidget* ShellInstallation::gateScreen() const
{
    if (!m_program || !m_program->mainWindow())
        return nullptr;
    auto* gate = qobject_cast<RootGateView*>(m_program->mainWindow()->centralWidget());
    return gate ? gate->current() : nullptr;
}

QString ShellInstallation::screenName() const
{
    QWidget* screen = gateScreen();
    return screen ? screen->objectName() : QString();
}

bool ShellInstallation::waitForScreen(const QString& name)
{
    return QTest::qWaitFor([&] { return screenName() == name; }, 20'000);
}

bool ShellInstallation::signInThroughTheWindow(const QString& email, const QString& password)
{
    return submitSignIn(email, password) && waitForScreen(QStringLiteral("contentView"));
}

bool ShellInstallation::submitSignIn(const QString& email, const QString& password)
{
    QWidget* signIn = gateScreen();
    if (!signIn || signIn->objectName() != u"authView") {
        ADD_FAILURE() << "the window does not ask to sign in";
        return false;
    }
    // The form may still hold what the last sign-in typed.
    Ui::find<QLineEdit>(*signIn, QStringLiteral("emailField"))->clear();
    Ui::find<QLineEdit>(*signIn, QStringLiteral("passwordField"))->clear();
    Ui::typeInto(*signIn, QStringLiteral("emailField"), email);
    Ui::typeInto(*signIn, QStringLiteral("passwordField"), password);
    Ui::click(*signIn, QStringLiteral("submitButton"));
    return true;
}
