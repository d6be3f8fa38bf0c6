#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// How slowly a request body may come in, or an answer be taken, before the
// connection is cut: anything goes for a grace period, and after it every
// window must move a minimum of bytes (or what is left). Slow links stay
// well above that; a client that trickles a byte now and then does not.
struct TransferPace
{
    std::chrono::milliseconds grace { 20'000 };
    std::chrono::milliseconds window { 10'000 };
    std::size_t bytesPerSecond = 500;

    std::size_t bytesPerWindow() const { return bytesPerSecond * std::size_t(window.count()) / 1000; }
};

// One transfer held to a TransferPace.
class TransferProgress
{
public:
    using Clock = std::chrono::steady_clock;

    // `left`: the bytes the transfer still has to move, or UINT64_MAX when
    // that is not known yet (a chunked body).
    TransferProgress(const TransferPace& pace, Clock::time_point start, std::uint64_t left);

    void moved(std::size_t bytes);
    // True when the window that ended by `now` moved too little; a window
    // that moved enough makes way for the next.
    bool fellBehind(Clock::time_point now);

private:
    TransferPace m_pace;
    Clock::time_point m_windowEnd;
    std::uint64_t m_left;
    std::uint64_t m_required = 0; // the grace asks for nothing
    std::uint64_t m_moved = 0;
};
