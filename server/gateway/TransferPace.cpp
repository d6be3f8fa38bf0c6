#include "TransferPace.h"

#include <algorithm>

TransferProgress::TransferProgress(const TransferPace& pace, Clock::time_point start, std::uint64_t left)
    : m_pace(pace)
    , m_windowEnd(start + pace.grace)
    , m_left(left)
{ }

void TransferProgress::moved(std::size_t bytes)
{
    m_moved += bytes;
    m_left -= std::min<std::uint64_t>(m_left, bytes);
}

bool TransferProgress::fellBehind(Clock::time_point now)
{
    if (now < m_windowEnd)
        return false;
    if (m_moved < m_required)
        return true;
    m_required = std::min<std::uint64_t>(m_pace.bytesPerWindow(), m_left);
    m_moved = 0;
    m_windowEnd = now + m_pace.window;
    return false;
}
