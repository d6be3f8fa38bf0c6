#include "PreferencesWindow.h"

#include "Veyrune/Feedback/FeatureRequestView.h"
#include "Veyrune/Feedback/FeedbackPreferencesView.h"

#include "Veyrune/Account/ConnectionsPreferencesView.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Timers/TimersPreferencesView.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QWidget* accountTab(BackendClient& backend, NotificationCenter& center, QDialog* window)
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
        auto* signOut = new QPushButton(QStringLiteral("Sign &Out"), tab);
        signOut->setObjectName(QStringLiteral("preferencesSignOut"));
        QObject::connect(signOut, &QPushButton::clicked, window, [&center, window] {
            window->close();
            center.post(AppNotification::RequestSignOut);
        });
        layout->addWidget(signOut, 0, Qt::AlignLeft);
    }
    layout->addStretch(1);
    return tab;
}

} // namespace

PreferencesWindow::PreferencesWindow(AppEnvironment* env, BackendClient& backend, NotificationCenter& center,
    AdminModeManager& admin, QWidget* parent)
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
    tabs->addTab(accountTab(backend, center, this), QStringLiteral("Account"));
    if (env) {
        tabs->addTab(new ConnectionsPreferencesView(*env, tabs), QStringLiteral("Connections"));
        tabs->addTab(new TimersPreferencesView(*env, tabs), QStringLiteral("Timers"));
        tabs->addTab(new FeatureRequestView(*env, admin, tabs), QStringLiteral("Request a Feature"));
        tabs->addTab(new FeedbackPreferencesView(*env, tabs), QStringLiteral("Support"));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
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
