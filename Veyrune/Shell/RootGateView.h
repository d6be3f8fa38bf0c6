#pragma once

#include "GateScreens.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/Theme/Prompter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class InAppToastView;
class Prompter;
class QStackedLayout;
class UserDefaults;

// The main window's content: what the root gate decides (the sign-in screen,
// a moment of waiting, the main window), the in-window toast over it, and the
// sign-out's questions.
class RootGateView : public QWidget
{
    Q_OBJECT

public:
    RootGateView(RootGate& gate, UserDefaults& defaults, Prompter& prompter, GateScreens screens,
        QWidget* parent = nullptr);

    // The screen on show: the sign-in screen, the waiting one or the main window.
    QWidget* current() const;

    // The question asked before a sign-out wipes what is unsent: Cancel,
    // Try Again and Sign Out Anyway, in that order. After a session the
    // server ended: Keep Them and Sign Out Anyway (a deleted account's: Remove
    // Them alone); before another account's sign-in: Cancel and Remove Them
    // and Sign In.
    static Prompter::Question signOutQuestion(RootGate::UnsyncedReason reason, const QString& unsent);
    // The gate's answer for each of that question's buttons, in their order.
    static QList<RootGate::SignOutAnswer> signOutAnswers(RootGate::UnsyncedReason reason);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();
    QCoro::Task<void> askBeforeWipe(RootGate::UnsyncedReason reason, QString unsent);
    // What the gate reports about the local data: a wipe that failed, a sign-in it undid.
    QCoro::Task<void> tell(QString title, QString message);

    RootGate& m_gate;
    Prompter& m_prompter;
    GateScreens m_screens;
    QStackedLayout* m_stack;
    QWidget* m_waiting;
    QPointer<QWidget> m_signIn;
    QPointer<QWidget> m_main;
    InAppToastView* m_toast;
};
