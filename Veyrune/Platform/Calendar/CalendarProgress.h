#pragma once

#include <atomic>
#include <functional>

// How far a calendar run has come and whether it was asked to stop: written
// by the thread doing the work, read and cancelled from any other. `onChange`
// is called with the progress on the working thread after each step.
class CalendarProgress
{
public:
    explicit CalendarProgress(std::function<void(const CalendarProgress&)> onChange = {})
        : m_onChange(std::move(onChange))
    { }

    void setTotal(int total);
    void advance(int steps = 1);
    int total() const { return m_total.load(); }
    int done() const { return m_done.load(); }

    void cancel() { m_cancelled.store(true); }
    bool cancelled() const { return m_cancelled.load(); }

private:
    std::function<void(const CalendarProgress&)> m_onChange;
    std::atomic<int> m_total { 0 };
    std::atomic<int> m_done { 0 };
    std::atomic<bool> m_cancelled { false };
};
