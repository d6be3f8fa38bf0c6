#pragma once

#include "Veyrune/Timers/State/PomodoroPresenter.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class AppNotices;
class DockReservation;
class PomodoroToast;
class ThemeManager;
class UserDefaults;

// The pomodoro's windows outside the main window: the floating toast panel
// (it never takes the focus and stays above other windows, placed by the toast
// settings, hidden after its seconds) and the full-screen break window, which
// closes when the break ends or the timer stops.
class PomodoroWindows : public PomodoroPresenter
{
    Q_OBJECT

public:
    PomodoroWindows(
        ThemeManager& theme, UserDefaults& defaults, AppNotices& center, QObject* parent = nullptr);
    ~PomodoroWindows() override;

    void showToast(const QString& title, const QString& message, double seconds) override;
    void showBreak(TimerManager& timer) override;
    void closeBreak() override;

    // Where the desktop allows it, the toast and the break window show on every desktop.
    void setDesktop(DockReservation* desktop) { m_desktop = desktop; }

    QWidget* toastPanel() const { return m_toastPanel.get(); }
    QWidget* breakWindow() const { return m_breakWindow; }

private:
    void placeToast();

    ThemeManager& m_theme;
    UserDefaults& m_defaults;
    std::unique_ptr<QWidget> m_toastPanel;
    PomodoroToast* m_toast;
    QTimer m_hideToast;
    QPointer<QWidget> m_breakWindow;
    DockReservation* m_desktop = nullptr;
};
