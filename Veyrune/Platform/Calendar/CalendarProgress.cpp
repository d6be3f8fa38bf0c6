#include "CalendarProgress.h"

void CalendarProgress::setTotal(int total)
{
    m_total.store(total);
    if (m_onChange)
        m_onChange(*this);
}

void CalendarProgress::advance(int steps)
{
    m_done.fetch_add(steps);
    if (m_onChange)
        m_onChange(*this);
}
