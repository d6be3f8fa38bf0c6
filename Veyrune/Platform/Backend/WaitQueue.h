#pragma once

#include "CancellationToken.h"

#include <coroutine>
#include <deque>
#include <memory>

// Coroutines waiting for something another coroutine hands out: a free request
// slot, the end of a shared token refresh, a browser sign-in's callback.
// `co_await queue.wait(token)` yields true when woken and false when the token
// was cancelled first. Waiters are woken in arrival order, on the main thread.
class WaitQueue
{
    struct Entry
    {
        std::coroutine_handle<> handle;
        bool finished = false;
        bool woken = false;
    };

public:
    class Awaiter
    {
    public:
        Awaiter(WaitQueue& queue, CancellationToken token);
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> handle);
        bool await_resume();

    private:
        WaitQueue& m_queue;
        CancellationToken m_token;
        std::shared_ptr<Entry> m_entry;
        int m_cancelId = 0;
    };

    WaitQueue() = default;
    WaitQueue(const WaitQueue&) = delete;
    WaitQueue& operator=(const WaitQueue&) = delete;

    [[nodiscard]] Awaiter wait(CancellationToken token = {});

    // Wakes the longest waiting coroutine; false when nobody waits.
    bool wakeOne();
    void wakeAll();
    bool isEmpty() const { return m_entries.empty(); }

private:
    void forget(const std::shared_ptr<Entry>& entry);

    std::deque<std::shared_ptr<Entry>> m_entries;
};
