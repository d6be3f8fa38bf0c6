#pragma once

#include <atomic>
#include <cstddef>

// The bytes the connection gate holds for its connections at once (bodies
// being gathered, answers waiting for their reader), within a limit: the
// workers no longer bound them, so this does.
class ByteBudget
{
public:
    explicit ByteBudget(std::size_t limit)
        : m_limit(limit)
    { }

    // False, taking nothing, when `bytes` more would pass the limit.
    bool take(std::size_t bytes)
    {
        std::size_t held = m_held.load();
        do {
            if (bytes > m_limit - held)
                return false;
        } while (!m_held.compare_exchange_weak(held, held + bytes));
        return true;
    }
    void giveBack(std::size_t bytes) { m_held -= bytes; }
    bool hasRoomFor(std::size_t bytes) const { return bytes <= m_limit - m_held.load(); }
    std::size_t held() const { return m_held.load(); }

private:
    const std::size_t m_limit;
    std::atomic<std::size_t> m_held = 0;
};
