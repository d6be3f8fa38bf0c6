#pragma once

#include <functional>
#include <memory>

// A shared flag that asks running work to stop. Copies share one flag, so the
// owner of a task keeps one copy and hands the others to the calls it makes.
// Main thread only.
class CancellationToken
{
public:
    using Callback = std::function<void()>;

    CancellationToken();

    void cancel();
    bool isCancelled() const;

    // Runs callback once when cancel() is called (at once if already cancelled);
    // returns an id for removeCallback().
    int onCancel(Callback callback);
    void removeCallback(int id);

private:
    struct State;
    std::shared_ptr<State> d;
};
