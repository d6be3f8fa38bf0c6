#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

class MainWindowSettings;
class SyncService;

// The full-window cover: after a sign-in it counts down while the first sync
// fetches the user's items and gives way as soon as that sync completes; it
// also covers the window while a sign-out is at work. Main thread only.
class WindowCover : public QObject
{
    Q_OBJECT

public:
    static constexpr int CountdownSeconds = 20;

    struct Shown
    {
        bool signingOut = false;
        int secondsLeft = 0;
    };

    WindowCover(SyncService& sync, const MainWindowSettings& settings, QObject* parent = nullptr);

    // None while the window is free.
    std::optional<Shown> shown() const;
    int secondsLeft() const { return m_countdown; }
    // A user signed in: counts down until the first sync completes.
    QCoro::Task<void> countDownFirstSync();

Q_SIGNALS:
    void changed();

private:
    void hideCountdown();

    SyncService& m_sync;
    const MainWindowSettings& m_settings;
    bool m_showLoading = false;
    int m_countdown = CountdownSeconds;
};
