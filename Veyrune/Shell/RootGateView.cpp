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
    connect(&m_gate, &RootGate::signedOutByServer, this,
        [this](const QString& title, const QString& message) { tell(title, message); });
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
    using Reason = RootGate::UnsyncedReason;
    Prompter::Question question;
    question.title = QStringLiteral("Unsaved Changes");
    question.text = RootGate::signOutQuestion(reason, unsent);
    switch (reason) {
    case Reason::SessionEnded:
        question.title = RootGate::sessionEndedTitle(AuthClient::SessionEnd::elsewhere);
        question.buttons = { { QStringLiteral("Keep Them"), Prompter::ButtonRole::Reject },
            { QStringLiteral("Sign Out Anyway"), Prompter::ButtonRole::Destructive } };
        break;
    case Reason::AccountDeleted:
        question.title = RootGate::sessionEndedTitle(AuthClient::SessionEnd::accountDeleted);
        question.buttons = { { QStringLiteral("Remove Them"), Prompter::ButtonRole::Accept } };
        break;
    case Reason::AnotherAccount:
        question.buttons = { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
            { QStringLiteral("Remove Them and Sign In"), Prompter::ButtonRole::Destructive } };
        break;
    case Reason::Offline:
    case Reason::NotSent:
        question.buttons = { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
            { QStringLiteral("Try Again"), Prompter::ButtonRole::Accept },
            { QStringLiteral("Sign Out Anyway"), Prompter::ButtonRole::Destructive } };
        break;
    }
    return question;
}

QList<RootGate::SignOutAnswer> RootGateView::signOutAnswers(RootGate::UnsyncedReason reason)
{
    using Answer = RootGate::SignOutAnswer;
    switch (reason) {
    case RootGate::UnsyncedReason::SessionEnded:
    case RootGate::UnsyncedReason::AnotherAccount:
        return { Answer::Cancel, Answer::SignOutAnyway };
    case RootGate::UnsyncedReason::AccountDeleted:
        return { Answer::SignOutAnyway };
    case RootGate::UnsyncedReason::Offline:
    case RootGate::UnsyncedReason::NotSent:
        break;
    }
    return { Answer::Cancel, Answer::TryAgain, Answer::SignOutAnyway };
}

QCoro::Task<void> RootGateView::askBeforeWipe(RootGate::UnsyncedReason reason, QString unsent)
{
    QPointer<RootGateView> self(this);
    const int answer = co_await m_prompter.choose(this, signOutQuestion(reason, unsent));
    if (!self)
        co_return;
    const QList<RootGate::SignOutAnswer> answers = signOutAnswers(reason);
    m_gate.answerSignOutWarning(
        answer >= 0 && answer < answers.size() ? answers[answer] : RootGate::SignOutAnswer::Cancel);
}

QCoro::Task<void> RootGateView::tell(QString title, QString message)
{
    co_await m_prompter.inform(this, title, message);
}
