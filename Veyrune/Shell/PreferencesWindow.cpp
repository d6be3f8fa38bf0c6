#include "PreferencesWindow.h"

#include "Veyrune/Feedback/FeatureRequestView.h"
#include "Veyrune/Feedback/FeedbackPreferencesView.h"

#include "Veyrune/Account/ConnectionsPreferencesView.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/Notifications/NotificationsPreferencesView.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Timers/TimersPreferencesView.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Signing out wipes this computer's copy of the data, so it is never the
// answer to a stray Return: the button is no default, and it asks first.
QCoro::Task<void> askThenSignOut(Prompter& prompter, NotificationCenter& center, QDialog* window)
{
    QPointer<QDialog> alive(window);
    const bool confirmed = co_await prompter.confirm(window, QStringLiteral("Sign Out?"),
        QStringLiteral("Your items are removed from this computer when you sign out. Everything that "
                       "has been synced stays in your account and comes back when you sign in again."),
        QStringLiteral("Sign Out"), Prompter::ButtonRole::Destructive);
    if (!confirmed || !alive)
        co_return;
    alive->close();
    center.post(AppNotification::RequestSignOut);
}

QWidget* accountTab(BackendClient& backend, NotificationCenter& center, Prompter& prompter, QDialog* window)
{
    auto* tab = new QWidget(window);
    tab->setObjectName(QStringLiteral("accountPreferences"));
    auto* layout = new QVBoxLayout(tab);
    const auto user = backend.auth().currentUser();
    auto* who = new QLabel(
        user ? QStringLiteral("Signed in as %1").arg(user->email) : QStringLiteral("Not signed in"), tab);
    who->setObjectName(QStringLiteral("signedInAs"));
    who->setTextFormat(Qt::PlainText);
    layout->addWidget(who);
    if (user) {
        auto* signOut = new QPushButton(QStringLiteral("Sign &Out..."), tab);
        signOut->setObjectName(QStringLiteral("preferencesSignOut"));
        signOut->setAutoDefault(false);
        QObject::connect(signOut, &QPushButton::clicked, window,
            [&prompter, &center, window] { askThenSignOut(prompter, center, window); });
        layout->addWidget(signOut, 0, Qt::AlignLeft);
    }
    layout->addStretch(1);
    return tab;
}

} // namespace

PreferencesWindow::PreferencesWindow(AppEnvironment* env, BackendClient& backend, NotificationCenter& center,
    AdminModeManager& admin, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("preferencesWindow"));
    setWindowTitle(QStringLiteral("Preferences"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 520);
    QTabWidget* tabs = m_tabs;
    tabs->setObjectName(QStringLiteral("preferencesTabs"));
    tabs->addTab(accountTab(backend, center, prompter, this), QStringLiteral("Account"));
    if (env) {
        tabs->addTab(new ConnectionsPreferencesView(*env, tabs), QStringLiteral("Connections"));
        tabs->addTab(new NotificationsPreferencesView(*env, tabs), QStringLiteral("Notifications"));
        tabs->addTab(new TimersPreferencesView(*env, tabs), QStringLiteral("Timers"));
        tabs->addTab(new FeatureRequestView(*env, admin, tabs), QStringLiteral("Request a Feature"));
        tabs->addTab(new FeedbackPreferencesView(*env, tabs), QStringLiteral("Support"));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

void PreferencesWindow::showTab(const QString& title)
{
    for (int index = 0; index < m_tabs->count(); ++index) {
        if (m_tabs->tabText(index) == title)
            m_tabs->setCurrentIndex(index);
    }
}
