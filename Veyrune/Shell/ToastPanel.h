#pragma once

#include "Veyrune/Platform/Notifications/ToastPresenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class AppNotices;
class DockReservation;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class UserDefaults;

// The floating toast: a small panel above every window, placed by the toast
// settings, with the notice's buttons. It never takes the focus by itself,
// so a notice never takes the keys of the window the user types in; only
// takeFocus() (the window's "Go to Notification") moves the keyboard into it.
// A new notice replaces the one shown (and its hide); a persistent one stays
// until one of its buttons closes it. Its buttons ask the rest of the program
// through the app-wide notices.
class ToastPanel : public QObject, public ToastPresenter
{
    Q_OBJECT

public:
    ToastPanel(UserDefaults& defaults, AppNotices& center, QObject* parent = nullptr);
    ~ToastPanel() override;

    void show(const Toast& toast) override;
    void hide();
    // Where the desktop allows it, the toast shows on every desktop.
    void setDesktop(DockReservation* desktop) { m_desktop = desktop; }

    QWidget* panel() const { return m_panel.get(); }
    bool isShown() const;
    const Toast& toast() const { return m_toast; }
    // How long the toast on show has left before it hides by itself; 0 for
    // none, and for a persistent one, which only a button closes.
    int timeLeftMs() const { return m_hide.isActive() ? m_hide.remainingTime() : 0; }

    // Moves the keyboard from where it is into the toast on show, onto its
    // first button; Tab and Shift+Tab go round its buttons. The toast stays
    // while it holds the keyboard; Escape, or the toast going, gives the
    // keyboard back where it was, and its time runs on from where it stopped.
    // False when no toast is shown.
    bool takeFocus();
    bool holdsFocus() const { return m_holdsFocus; }

Q_SIGNALS:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void restyle();
    void place();
    void setFocusable(bool focusable);
    void focusFirstButton();
    enum class Return { toWhereItWas, nowhere };
    void releaseFocus(Return back);

    UserDefaults& m_defaults;
    AppNotices& m_center;
    std::unique_ptr<QWidget> m_panel;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_actions = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_snooze = nullptr;
    QPushButton* m_viewNote = nullptr;
    QToolButton* m_close = nullptr;
    QList<QPushButton*> m_prominent;
    QList<QPushButton*> m_quiet;
    QTimer m_hide;
    DockReservation* m_desktop = nullptr;
    Toast m_toast;
    bool m_holdsFocus = false;
    // The time the toast had left when the keyboard came in.
    int m_pausedMs = 0;
    QPointer<QWidget> m_returnTo;
    QPointer<QWidget> m_returnWindow;
    // This program's window in front when the toast was last shown.
    QPointer<QWidget> m_lastFront;
};
