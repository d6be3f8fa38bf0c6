#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs the latest scheduled work once, `delay` after the last call to
// schedule(); every call restarts the wait. The work runs on the main thread
// and only while the debouncer lives, so it dies with its screen unless
// flush() runs it first (screens flush pending writes when they close).
class Debouncer : public QObject
{
    Q_OBJECT

public:
    explicit Debouncer(std::chrono::milliseconds delay, QObject* parent = nullptr);
    ~Debouncer() override;

    void schedule(std::function<void()> work);
    // Runs pending work now.
    void flush();
    void cancel();
    bool isPending() const { return m_timer.isActive(); }
    std::chrono::milliseconds delay() const { return m_delay; }
    std::chrono::milliseconds remaining() const;

private:
    void fire();

    std::chrono::milliseconds m_delay;
    QTimer m_timer;
    std::function<void()> m_work;
};
