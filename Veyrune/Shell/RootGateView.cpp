#include "RootGateView.h"

#include "InAppToastView.h"

#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/Prompter.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QWidget* waitingScreen(QWidget* parent)
{
    auto* screen = new QWidget(parent);
    screen->setObjectName(QStringLiteral("startingSession"));
    screen->setAccessibleName(QStringLiteral("Signing in"));
    QProgressBar* busy = BusyBar::make(QStringLiteral("Signing in"), 200, screen);
    auto* layout = new QVBoxLayout(screen);
    layout->addStretch(1);
    layout->addWidget(busy, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return screen;
}

} // namespace

RootGateView::RootGateView(
    RootGate& gate, UserDefaults& defaults, Prompter& prompter, GateScreens screens, QWidget* parent)
    : QWidget(parent)
    , m_gate(gate)
    , m_prompter(prompter)
    , m_screens(std::move(screens))
    , m_stack(new QStackedLayout(this))
    , m_waiting(waitingScreen(this))
    , m_toast(nullptr)
{
    setObjectName(QStringLiteral("rootGate"));
    m_stack->addWidget(m_waiting);
    m_toast = new InAppToastView(gate, defaults, this);
    connect(&m_gate, &RootGate::authenticatedChanged, this, &RootGateView::follow);
    connect(&m_gate, &RootGate::servicesChanged, this, &RootGateView::follow);
    connect(&m_gate, &RootGate::signOutWarningRequested, this,
        [this](RootGate::UnsyncedReason reason) { askBeforeWipe(reason); });
    connect(&m_gate, &RootGate::signOutFailed, this,
        [this](const QString& message) { tell(QStringLiteral("Signed Out"), message); });
    connect(&m_gate, &RootGate::signInRefused, this,
        [this](const QString& message) { tell(QStringLiteral("Not Signed In"), message); });
    follow();
}

QWidget* RootGateView::current() const
{
    return m_stack->currentWidget();
}

void RootGateView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_gate.appear();
}

void RootGateView::follow()
{
    if (!m_gate.isAuthenticated()) {
        // The main window works on the sign-in's services: it goes before them.
        delete m_main;
        if (!m_signIn) {
            const auto onSignedIn = [gate = &m_gate] { gate->signedIn(); };
            m_signIn = m_screens.signIn(onSignedIn, this);
            m_stack->addWidget(m_signIn);
        }
        m_stack->setCurrentWidget(m_signIn);
    } else {
        if (!m_main && m_gate.syncService() && m_screens.mainWindow) {
            m_main = m_screens.mainWindow(this);
            if (m_main)
                m_stack->addWidget(m_main);
        }
        if (!m_main) {
            m_stack->setCurrentWidget(m_waiting);
            m_toast->raise();
            return;
        }
        m_stack->setCurrentWidget(m_main);
        if (m_signIn)
            m_signIn->deleteLater();
    }
    m_toast->raise();
}

QCoro::Task<void> RootGateView::askBeforeWipe(RootGate::UnsyncedReason reason)
{
    QPointer<RootGateView> self(this);
    const QString text = reason == RootGate::UnsyncedReason::Offline
        ? QStringLiteral(
            "You are offline and have unsynced data. Signing out now will cause data loss. Please "
            "connect to the internet and try again, or tap 'Sign Out Anyway' to continue.")
        : QStringLiteral(
            "Some of your changes could not be sent to the server. Signing out now will cause data "
            "loss. Please try again later, or tap 'Sign Out Anyway' to continue.");
    Prompter::Question question;
    question.title = QStringLiteral("Unsaved Changes");
    question.text = text;
    question.buttons = { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Sign Out Anyway"), Prompter::ButtonRole::Destructive } };
    const int answer = co_await m_prompter.choose(this, question);
    if (self)
        m_gate.answerSignOutWarning(answer == 1);
}

QCoro::Task<void> RootGateView::tell(QString title, QString message)
{
    co_await m_prompter.inform(this, title, message);
}
