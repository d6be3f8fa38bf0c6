#include "StoreSyncing.h"

std::shared_ptr<StoreSyncing::Run> StoreSyncing::start()
{
    m_running = std::make_shared<Run>();
    return m_running;
}

void StoreSyncing::finish(const std::shared_ptr<Run>& run)
{
    if (m_running == run)
        m_running.reset();
}
