#pragma once

#include <QTimer>

#include <functional>

// The timer's once-a-second beat. The program uses a repeating QTimer; tests
// fire beats by hand, so no test waits for real seconds.
class TickSource
{
public:
    virtual ~TickSource() = default;

    // Replaces any beat that runs; `onTick` is called once per beat until stop().
    virtual void start(std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

class RepeatingTickSource final : public TickSource
{
public:
    explicit RepeatingTickSource(int intervalMs = 1000);

    void start(std::function<void()> onTick) override;
    void stop() override;
    bool isRunning() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    QMetaObject::Connection m_connection;
};
