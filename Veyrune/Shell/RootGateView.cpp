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
        [this](RootGate::UnsyncedReason reason, const QString& unsent) { askBeforeWipe(reason, unsent); });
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
            if (m_main) {
                m_stack->addWidget(m_main);
                // At the place the stack shows it, before it shows: its lists are laid out at the size
                // they show at, not first at a widget's default size and again when the stack follows.
                m_main->setGeometry(rect());
            }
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

Prompter::Question RootGateView::signOutQuestion(RootGate::UnsyncedReason reason, const QString& unsent)
{
    Prompter::Question question;
    question.title = QStringLiteral("Unsaved Changes");
    question.text = RootGate::signOutQuestion(reason, unsent);
    question.buttons = { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Try Again"), Prompter::ButtonRole::Accept },
        { QStringLiteral("Sign Out Anyway"), Prompter::ButtonRole::Destructive } };
    return question;
}

QCoro::Task<void> RootGateView::askBeforeWipe(RootGate::UnsyncedReason reason, QString unsent)
{
    QPointer<RootGateView> self(this);
    const int answer = co_await m_prompter.choose(this, signOutQuestion(reason, unsent));
    if (!self)
        co_return;
    static constexpr RootGate::SignOutAnswer answers[] = { RootGate::SignOutAnswer::Cancel,
        RootGate::SignOutAnswer::TryAgain, RootGate::SignOutAnswer::SignOutAnyway };
    m_gate.answerSignOutWarning(
        answer >= 0 && answer < 3 ? answers[answer] : RootGate::SignOutAnswer::Cancel);
}

QCoro::Task<void> RootGateView::tell(QString title, QString message)
{
    co_await m_prompter.inform(this, title, message);
}
