#pragma once

#include "PomodoroToastLook.h"

#include "Veyrune/Sync/TimerPreferencesUpload.h"

#include <QCoro/QCoroTask>
#include <QObject>

class SyncService;
class UserDefaults;

// The nine values of the timers tab.
struct TimerPreferenceValues
{
    bool usePomodoroTimer = false;
    qint64 workDuration = 25; // minutes
    qint64 breakDuration = 5; // minutes
    bool toastEnabled = true;
    PomodoroToastLook toast;

    bool operator==(const TimerPreferenceValues&) const = default;
};

// The timers tab: the pomodoro cycle and the look of its toast, kept in the
// settings (where the timer reads them) and mirrored in the user's
// "user_timer_prefs" row. Every change by the user writes all nine settings
// and uploads the whole row; values loaded from the settings or the server are
// shown, not sent back.
class TimersPreferencesState : public QObject
{
    Q_OBJECT

public:
    TimersPreferencesState(SyncService& sync, UserDefaults& defaults, QObject* parent = nullptr);

    const TimerPreferenceValues& values() const { return m_values; }

    // A change by the user: stored and uploaded.
    void setValues(const TimerPreferenceValues& values);
    void setUsePomodoroTimer(bool use);
    void setWorkDuration(qint64 minutes);
    void setBreakDuration(qint64 minutes);
    void setToastEnabled(bool enabled);
    // Colours as "#" and six upper-case hex digits; a text that is not one becomes the default.
    void setToastBackgroundColor(const QString& hex);
    void setToastTextColor(const QString& hex);
    void setToastPosition(const QString& position);
    void setToastSize(const QString& size);
    void setToastTextSize(const QString& textSize);

    // The tab is shown: the settings now, then the server's row.
    void appear();
    void loadSettings();
    QCoro::Task<void> loadRemotePreferences();

    bool isUploading() const { return m_upload.isUploading(); }

Q_SIGNALS:
    void valuesChanged();
    // An upload ended; empty when it was accepted.
    void uploadFinished(const QString& error);

private:
    void saveSettings();
    void writeSettings();
    void apply(const TimerPreferences& row);
    TimerPreferences row() const;
    void reportUpload(const QString& error);

    SyncService& m_sync;
    UserDefaults& m_defaults;
    TimerPreferenceValues m_values;
    TimerPreferencesUpload m_upload { m_sync, [this] { return row(); } };
};
