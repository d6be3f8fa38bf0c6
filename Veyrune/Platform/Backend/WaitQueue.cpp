#include "WaitQueue.h"

#include <algorithm>

WaitQueue::Awaiter::Awaiter(WaitQueue& queue, CancellationToken token)
    : m_queue(queue)
    , m_token(std::move(token))
    , m_entry(std::make_shared<Entry>())
{ }

bool WaitQueue::Awaiter::await_ready() const
{
    return m_token.isCancelled();
}

void WaitQueue::Awaiter::await_suspend(std::coroutine_handle<> handle)
{
    m_entry->handle = handle;
    m_queue.m_entries.push_back(m_entry);
    m_cancelId = m_token.onCancel([queue = &m_queue, entry = m_entry] {
        if (entry->finished)
            return;
        entry->finished = true;
        queue->forget(entry);
        entry->handle.resume();
    });
}

bool WaitQueue::Awaiter::await_resume()
{
    if (m_cancelId != 0)
        m_token.removeCallback(m_cancelId);
    return m_entry->woken;
}

WaitQueue::Awaiter WaitQueue::wait(CancellationToken token)
{
    return Awaiter(*this, std::move(token));
}

bool WaitQueue::wakeOne()
{
    while (!m_entries.empty()) {
        const std::shared_ptr<Entry> entry = m_entries.front();
        m_entries.pop_front();
        if (entry->finished)
            continue;
        entry->finished = true;
        entry->woken = true;
        entry->handle.resume();
        return true;
    }
    return false;
}

void WaitQueue::wakeAll()
{
    // Only those waiting now: a woken coroutine may wait here again at once.
    auto waiting = std::move(m_entries);
    m_entries.clear();
    for (const auto& entry : waiting) {
        if (entry->finished)
            continue;
        entry->finished = true;
        entry->woken = true;
        entry->handle.resume();
    }
}

void WaitQueue::forget(const std::shared_ptr<Entry>& entry)
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
}
