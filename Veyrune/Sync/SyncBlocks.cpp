#include "SyncBlocks.h"

#include <utility>

SyncBlocks::Hold::Hold(SyncBlocks& blocks, SyncBlockReason reason)
    : m_blocks(&blocks)
    , m_reason(reason)
{
    ++m_blocks->m_holds[int(reason)];
}

SyncBlocks::Hold::Hold(Hold&& other) noexcept
    : m_blocks(std::exchange(other.m_blocks, nullptr))
    , m_reason(other.m_reason)
{ }

SyncBlocks::Hold& SyncBlocks::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        release();
        m_blocks = std::exchange(other.m_blocks, nullptr);
        m_reason = other.m_reason;
    }
    return *this;
}

SyncBlocks::Hold::~Hold()
{
    release();
}

void SyncBlocks::Hold::release()
{
    if (SyncBlocks* blocks = std::exchange(m_blocks, nullptr))
        --blocks->m_holds[int(m_reason)];
}

SyncBlocks::Hold SyncBlocks::hold(SyncBlockReason reason)
{
    return Hold(*this, reason);
}

bool SyncBlocks::isBlocked() const
{
    for (const int holds : m_holds) {
        if (holds > 0)
            return true;
    }
    return false;
}

bool SyncBlocks::holds(SyncBlockReason reason) const
{
    return m_holds[int(reason)] > 0;
}

QList<SyncBlockReason> SyncBlocks::reasons() const
{
    QList<SyncBlockReason> held;
    for (int reason = 0; reason < ReasonCount; ++reason) {
        if (m_holds[reason] > 0)
            held.append(SyncBlockReason(reason));
    }
    return held;
}
