#pragma once

#include <QObject>
#include <QString>

class TimerManager;

// What shows the pomodoro prompt and the break outside the main window: the
// floating toast panel and the full-screen break window. The timer holds it
// weakly; without one, a break is shown inside the main window instead.
class PomodoroPresenter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows the prompt with "Start Break" and "Wait 5 minutes", hidden after `seconds`.
    virtual void showToast(const QString& title, const QString& message, double seconds) = 0;
    // Replaces any break window shown before with one for `timer`.
    virtual void showBreak(TimerManager& timer) = 0;
    virtual void closeBreak() = 0;
};
